// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QWidget;

// The short messages the picture area shows over the picture, and the one
// owner of the area's accessible description while any of them shows.
// Each poster (the zoom box, the snap note, the guidance of the main window)
// holds a channel; a new post on a channel replaces what it showed. A post
// lives until it is withdrawn or, given a lifetime, until that has passed.
//
// While a message shows, the area's accessible description is the text of
// the most important one (the newest among equals), and each new text is
// announced to assistive technology; when the last goes, the description
// set before the first came is given back. Nothing else may set the area's
// description while a message shows: one poster's end can then never bring
// back another's stale text.
//
// Messages placed in the corner are drawn by the MessageOverlay, one box
// each; a message placed beside something is drawn by its poster's own
// overlay, which asks shows() before drawing it.
class AreaMessages : public QObject {
    Q_OBJECT
public:
    // Ordered from least to most important.
    enum class Priority { Passing, Instruction, Note };
    enum class Place { Corner, Beside };

    explicit AreaMessages(QWidget& area);
    ~AreaMessages() override;

    // A new channel for one poster.
    [[nodiscard]] int addChannel(Place place);
    // Shows `text` on `channel` for `lifetimeMs` milliseconds (0: until withdrawn).
    void post(int channel, const QString& text, Priority priority, int lifetimeMs = 0);
    void withdraw(int channel);
    [[nodiscard]] bool shows(int channel) const;
    // The texts of the corner messages that show, most important first.
    [[nodiscard]] std::vector<QString> cornerTexts() const;
    [[nodiscard]] bool cornerEmpty() const { return cornerShown_ == 0; }

signals:
    // What `channel` shows changed: posted, replaced, withdrawn or timed out.
    void changed(int channel, Place place);

private:
    struct Channel;
    [[nodiscard]] std::vector<const Channel*> byImportance(bool cornerOnly) const;
    void describe();
    void end(Channel& channel);

    QWidget& area_;
    std::vector<std::unique_ptr<Channel>> channels_;
    long long posts_ = 0;  // counts posts, so that the newest is known
    int cornerShown_ = 0;
    int shown_ = 0;
    QString ownDescription_;  // the area's description before the first message
};
