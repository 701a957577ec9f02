// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QListWidget;

// The page and resolution the user chose.
struct PageChoice {
    int page = 0;  // 0-based
    int dpi = 0;   // 0 when the document has no resolution to choose
};

// The modal page chooser of a document of several pages: the pages as
// thumbnails, drawn one after the other once the window shows, and, for a
// PDF, the resolution (150, 300 or 600 dpi). Enter, a double click or "Open"
// opens the chosen page; Escape or "Cancel" opens nothing.
class PageChooser : public QDialog {
    Q_OBJECT
public:
    // `thumbnail` draws page n no larger than kThumbnailSize on its longer side.
    PageChooser(QWidget* parent, const QString& fileName, int pageCount, bool withResolution,
                int dpi, std::function<QImage(int page)> thumbnail);

    [[nodiscard]] PageChoice choice() const;
    [[nodiscard]] int thumbnailsDrawn() const { return drawn_; }

    static constexpr int kThumbnailSize = 160;

private:
    void drawNextThumbnail();

    QListWidget* pages_;
    QComboBox* resolution_ = nullptr;
    std::function<QImage(int)> thumbnail_;
    int drawn_ = 0;
};

// Runs the chooser; nullopt when it is cancelled.
[[nodiscard]] std::optional<PageChoice> choosePage(QWidget* parent, const QString& fileName,
                                                   int pageCount, bool withResolution, int dpi,
                                                   std::function<QImage(int page)> thumbnail);

// Asks for the password of an encrypted file; `reason` says why it is asked
// (first time, or a password that was not right). nullopt when cancelled.
[[nodiscard]] std::optional<QString> askPassword(QWidget* parent, const QString& fileName,
                                                 const QString& reason);
