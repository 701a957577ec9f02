// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>

// A picture read from a file, or why it could not be read.
struct PictureReadResult {
    QImage image;   // null when the file could not be read
    QString error;  // a short reason in plain words when image is null
    // Instead of both: the whole file when it is a document whose page or
    // size is chosen before it is drawn (picture_document.h).
    QByteArray document = {};
};

// Reads the picture in `path` in any format Qt knows (the content decides,
// not the extension). The path is the file system's bytes, as a command line
// or a drop gives it; it need not be valid UTF-8. The format and the
// picture's size are decided from the file's first bytes before anything
// else is read, and only as much of the file is read as its decoder takes: a
// file far larger than memory, or one whose header declares more than may
// be held, is refused at once; a document, which is held whole, may be no
// larger than a picture may take. A file rewritten while it is read shows it
// in its change time and is read again, so it gives either the picture as
// it was or a refusal, never damaged pixels. A missing or unreadable file
// (with the system's reason), a damaged header, a BMP whose pixel data is
// shorter than its header declares, a picture larger than the memory it may
// take and an allocation that fails on the way all give a null image with
// the reason.
[[nodiscard]] PictureReadResult readPictureFile(const std::filesystem::path& path);
// The same for a name held as text, encoded as the file system encodes names.
[[nodiscard]] PictureReadResult readPictureFile(const QString& path);

// The decoding step of readPictureFile on the bytes of a whole file (picture
// data from the clipboard or a drop), with the same limit and the same
// reasons. Uncompressed BMP files are converted straight to the form the
// picture boxes draw; documents (PDF, SVG, TIFF of several pages) are handed
// back whole; JPEG and 8-bit RGB PNG pictures are decoded by decoders of the
// program's own (jpeg_decoder.h, png_decoder.h), to what Qt's reader gives;
// everything else goes through Qt's image reader, turned upright as its EXIF
// orientation says.
[[nodiscard]] PictureReadResult decodePicture(const QByteArray& bytes);

// The most memory one picture may take, in MiB: half of the machine's
// physical memory unless set otherwise. Qt's reader is held to it too.
[[nodiscard]] int pictureMemoryLimit();
// Why a picture of `size` exceeds that limit; nullopt when it does not or
// its size is not known.
[[nodiscard]] std::optional<QString> pictureTooLarge(QSize size);
// The reason given when an allocation failed while a picture was read.
[[nodiscard]] QString notEnoughMemory();
// Sets that limit for a process that must stay smaller (a fuzzing run);
// 0 brings back the machine's figure.
void setPictureMemoryLimit(int mebibytes);

// A file path as text for a message: bytes that are not valid in the
// system's encoding show as replacement characters.
[[nodiscard]] QString displayedPath(const std::filesystem::path& path);

// For BMP data: the number of bytes the header says the file holds at least
// (pixel data offset plus the pixel data). 0 when `header` is not the start
// of a BMP file or declares nothing that can be checked.
[[nodiscard]] qint64 declaredBmpLength(const QByteArray& header);
