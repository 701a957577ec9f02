// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

// The bytes of `image` written as a file in `format` ("PNG", "BMP", ...).
inline QByteArray encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return data;
}

// `file` as Qt's own reader of `format` ("png", "bmp", ...) reads it: what
// the program's own readers are held to.
inline QImage readByQt(const QByteArray& file, const char* format) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}
