#pragma once

#include <QImage>
#include <QString>

// The picture the clipboard offers. `offered` is false when it offers none;
// `image` is null when one is offered but cannot be read. The clipboard is not
// changed.
struct ClipboardPicture {
    bool offered = false;
    QImage image;
};
[[nodiscard]] ClipboardPicture clipboardPicture();

// Puts `text` on the clipboard as plain text, line ends and tabs as they stand.
void putTextOnClipboard(const QString& text);
