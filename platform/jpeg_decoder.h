// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Decodes the JPEG file held whole in `file` through the TurboJPEG interface
// of the library Qt's own reader decodes with, in the same way (accurate
// inverse DCT, smooth upsampling of the colour planes), straight into the
// form the picture boxes draw: the pixels are those of Qt's reader, without
// its conversion row by row. Colour (YCbCr) and grey pictures only; nullopt
// for every other file, and for one with anything the library warns about,
// which are Qt's reader's to read as it does.
[[nodiscard]] std::optional<QImage> decodeJpeg(const QByteArray& file);
