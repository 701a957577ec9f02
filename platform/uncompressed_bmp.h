// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Reads an uncompressed BMP file held whole in `file`, converting its rows
// with Qt's own converters: 1, 4 and 8 bits with a palette (the 12- and
// 40-byte headers), 24 bits, and 32 bits either plain or as bit fields in the
// usual byte order with or without alpha (the 40-, 108- and 124-byte
// headers); rows bottom-up or top-down. The picture comes back in the form
// the picture boxes draw (RGB32, or ARGB32_Premultiplied for alpha) with the
// pixels that Qt's reader gives for the same file. Every other file, a BMP of
// another kind and one whose pixel data is cut short alike give nullopt:
// those are Qt's reader's to read (or refuse).
[[nodiscard]] std::optional<QImage> readUncompressedBmp(const QByteArray& file);
