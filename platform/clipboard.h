// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

// The picture the clipboard offers. `answered` is false when the program that
// holds the clipboard did not answer within the toolkit's wait (about 5 s):
// it is asked once for its formats and, when it offers a picture, once for
// the picture in one of them (PNG where offered); `offered` is false when it
// offers no picture; `image` is null when one is offered but cannot be read,
// and `error` then says why, as for a picture file (the same limit holds).
// The clipboard is not changed.
struct ClipboardPicture {
    bool answered = true;
    bool offered = false;
    QImage image;
    QString error;
};
[[nodiscard]] ClipboardPicture clipboardPicture();

// Puts `text` on the clipboard as plain text, line ends and tabs as they stand.
void putTextOnClipboard(const QString& text);
