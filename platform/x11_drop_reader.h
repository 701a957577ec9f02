// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "dropped_picture.h"

// Takes drops from other programs under X11 without waiting for them on the
// event loop. The toolkit asks the dragging program for the dropped data and
// waits for its answer (about 5 s for one that has stopped answering) with
// the window frozen. Here the drop message itself is taken: a file named
// during the drag is handed over at once, and picture data is asked for on
// a connection of its own on another thread, within a time limit, decoded
// there, and handed over on the event loop. A window that goes meanwhile
// ends the wait: nothing is handed over then.
class X11DropReader : public QAbstractNativeEventFilter {
public:
    using Delivery = std::function<void(DroppedPicture)>;

    // nullptr unless the program runs on X11. `deliver` is called on the
    // event loop while `context` lives.
    [[nodiscard]] static std::unique_ptr<X11DropReader> create(QObject* context, Delivery deliver);
    ~X11DropReader() override;
    X11DropReader(const X11DropReader&) = delete;
    X11DropReader& operator=(const X11DropReader&) = delete;

    // What the drag now over the window is taken as when it drops: the local
    // file it names, or else picture data in `type` (empty: none the reader
    // can ask for; the toolkit's own drop then goes on as usual).
    void expect(std::optional<std::filesystem::path> file, QString type);
    // The drag left the window or was refused.
    void forget();

    // The longest wait for the dragging program's data.
    static constexpr int kAnswerMilliseconds = 5000;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Read;
    X11DropReader(QObject* context, Delivery deliver);
    QPointer<QObject> context_;
    Delivery deliver_;
    std::optional<std::filesystem::path> file_;
    QString type_;
    bool expecting_ = false;
    std::unique_ptr<Read> read_;
};
