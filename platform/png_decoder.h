// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Decodes the PNG file held whole in `file` as Qt's own reader does, only
// faster: the picture data inflated in one go by libdeflate straight into
// the memory of the picture, then its rows unfiltered into the form Qt's
// reader gives an 8-bit RGB picture (RGB32). The picture's texts, colour
// space, resolution and offset are those Qt's reader reads from the same
// chunks, around a picture of one pixel. Only 8-bit RGB pictures, not
// interlaced, without a transparent colour; nullopt for every other file,
// and for one whose picture data is not exactly what its header says (a
// checksum that does not match, data short or too long, an unknown filter,
// chunks out of order), which are Qt's reader's to read or refuse as it
// does. `file` is used as room to gather the picture data in.
[[nodiscard]] std::optional<QImage> decodePng(QByteArray file);
