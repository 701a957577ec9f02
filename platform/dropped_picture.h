// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>

class QMimeData;

// What a drag carries that can become the picture. A local file comes first:
// it is read as a file named on the command line would be, and it is named by
// the bytes of its path, so a name that is not valid UTF-8 survives. Picture
// data dragged out of another program (image/png, image/bmp, ...) counts only
// when no local file comes with it.
struct DroppedPicture {
    std::optional<std::filesystem::path> file;  // the first local file of the drag
    bool imageOffered = false;                  // picture data offered and no local file
    QImage image;                               // the offered picture; null when it cannot be read
    QString error;                              // why it cannot be read, as for a picture file
};

// Whether a drag carrying `data` offers a local file or picture data, so that
// the window can accept it before the drop. Reads no picture.
[[nodiscard]] bool offersPicture(const QMimeData& data);

// What a drop of `data` would be asked for, known while it is dragged: its
// first local file, else the type of picture data to ask for (empty when
// there is no such type: the picture then comes in the toolkit's own form).
struct DragOffer {
    std::optional<std::filesystem::path> file;
    QString pictureType;
};
[[nodiscard]] DragOffer dragOffer(const QMimeData& data);

// The picture a drop of `data` hands over; neither member set when it offers
// nothing that can become one.
[[nodiscard]] DroppedPicture droppedPicture(const QMimeData& data);
