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

// The most bytes of the start of a file that the two functions below look at
// for the headers and the palette.
inline constexpr qsizetype kUncompressedBmpHeadBytes = 14 + 124 + 12 + 256 * 4;

// For a file that begins with `head`: the length it must have for all its
// pixels when the fast path covers it, else 0.
[[nodiscard]] qint64 uncompressedBmpLength(const QByteArray& head);

// The fast path on a file being read: the file begins with `head` and its
// rows are read from `descriptor` by their position as they are converted, so
// that the file's bytes are read once and never held whole. nullopt when the
// fast path does not cover it or its rows cannot all be read (a read failed,
// or the file is shorter than its header declares).
[[nodiscard]] std::optional<QImage> readUncompressedBmp(const QByteArray& head, int descriptor);
