// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include "picture_reader.h"

class QMimeData;

// A picture that another program offers as data, on the clipboard or in a
// drop, read with the limit and the reasons of a picture file.
struct OfferedPicture {
    PictureReadResult read;
    // Whether the picture's bytes came: false when the offering program sent
    // nothing (as one that does not answer sends nothing).
    bool arrived = true;
};

// The one type a picture offered in `types` is asked for in: PNG where
// offered, else the first that a reader is installed for (every question to
// another program may wait for its answer); empty when there is none.
[[nodiscard]] QString offeredPictureType(const QStringList& types);

// The picture `data`, which offers `types`, holds, asked for in the type
// above. Without such a type it is taken in the toolkit's own form (a picture put there by this
// process, an X pixmap), held to the same limit. An allocation that fails on
// the way gives the reason, as for a file.
[[nodiscard]] OfferedPicture offeredPicture(const QMimeData& data, const QStringList& types);
