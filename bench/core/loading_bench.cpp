// SPDX-License-Identifier: MIT
// Loading a 4000 x 3000 picture file up to the form the picture boxes hold,
// beside Qt's image reader alone on the same file, in each common format.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "paintable_picture.h"
#include "picture_reader.h"

namespace {

enum class Kind { Bmp24, Bmp8, Png, PngAlpha, Jpeg };

// A graph-like picture: a grid, curves and some noise on a white ground.
QImage drawnPicture(bool alpha) {
    QImage picture(4000, 3000, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    picture.fill(alpha ? QColor(255, 255, 255, 200) : QColor(Qt::white));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::lightGray, 1));
    for (int x = 0; x < picture.width(); x += 50) {
        painter.drawLine(x, 0, x, picture.height());
    }
    for (int y = 0; y < picture.height(); y += 50) {
        painter.drawLine(0, y, picture.width(), y);
    }
    painter.setPen(QPen(Qt::blue, 4));
    for (int i = 0; i < 12; ++i) {
        painter.drawEllipse(QPoint(2000, 1500), 150 * i, 100 * i);
    }
    painter.end();
    for (qint64 i = 0; i < 200000; ++i) {
        picture.setPixel(int(i * 7919 % picture.width()), int(i * 104729 % picture.height()),
                         qRgba(int(i % 256), int(i / 3 % 256), int(i / 7 % 256), 255));
    }
    return picture;
}

// The file of `kind`, written once per run.
QString pictureFile(Kind kind) {
    static QTemporaryDir folder;
    static std::map<Kind, QString> made;
    if (const auto known = made.find(kind); known != made.end()) {
        return known->second;
    }
    QImage picture = drawnPicture(kind == Kind::PngAlpha);
    const char* format = kind == Kind::Jpeg ? "JPEG" : kind <= Kind::Bmp8 ? "BMP" : "PNG";
    if (kind == Kind::Bmp8) {
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    }
    const QString path = folder.filePath(QString("picture%1").arg(int(kind)));
    picture.save(path, format);
    return made[kind] = path;
}

void loadPicture(benchmark::State& state, Kind kind) {
    const QString path = pictureFile(kind);
    for (auto _ : state) {
        PictureReadResult read = readPictureFile(path);
        QImage shown = paintablePicture(std::move(read.image));
        benchmark::DoNotOptimize(shown.constBits());
    }
}

// Qt's reader on its own, and the conversion to the form the boxes draw
// where its result lacks it (a palette, alpha): what the boxes would have
// to do with it before drawing it.
void readWithQt(benchmark::State& state, Kind kind) {
    const QString path = pictureFile(kind);
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = paintablePicture(reader.read());
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK_CAPTURE(loadPicture, Bmp24, Kind::Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWithQt, Bmp24, Kind::Bmp24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadPicture, Bmp8, Kind::Bmp8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWithQt, Bmp8, Kind::Bmp8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadPicture, Png, Kind::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWithQt, Png, Kind::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadPicture, PngAlpha, Kind::PngAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWithQt, PngAlpha, Kind::PngAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadPicture, Jpeg, Kind::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readWithQt, Jpeg, Kind::Jpeg)->Unit(benchmark::kMillisecond);

}  // namespace
