// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <fstream>
#include <functional>
#include <memory>

#include "main_window_fixture.h"
#include "picture_reader.h"

namespace {

// Drags go to the window as the platform delivers them, over Picture1 unless
// told otherwise, so the drop finds its way from the control under the
// pointer to the window.
class PictureDropTest : public MainWindowTest {
protected:
    static constexpr Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    void SetUp() override { openWithWork(); }

    // Enters with `data` at `at` (window coordinates); returns the action the
    // window accepted, IgnoreAction when it refused the drag (and then leaves).
    Qt::DropAction enter(const QMimeData& data, QPoint at = {400, 300},
                         Qt::DropActions actions = kActions) {
        QDragEnterEvent event(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window().windowHandle(), &event);
        if (!event.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window().windowHandle(), &leave);
            return Qt::IgnoreAction;
        }
        return event.dropAction();
    }

    // A whole drag and drop of `data`; returns whether the drop was taken.
    bool drop(const QMimeData& data, QPoint at = {400, 300}) {
        const Qt::DropAction action = enter(data, at);
        if (action == Qt::IgnoreAction) {
            return false;
        }
        // As the platform sends it: a move after an accepted enter comes accepted.
        QDragMoveEvent move(at, kActions, &data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(action);
        move.accept();
        QApplication::sendEvent(window().windowHandle(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent event(at, kActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window().windowHandle(), &event);
        // The picture is read once the drop has returned to the dragging program.
        QApplication::processEvents();
        return event.isAccepted();
    }

    // File URLs as a file manager puts them on a drag: the path's bytes,
    // percent-encoded.
    static std::unique_ptr<QMimeData> files(const std::vector<QByteArray>& paths) {
        QList<QUrl> urls;
        for (const QByteArray& path : paths) {
            urls << QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
        }
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }

    static QByteArray pictureBytes(QSize size, QColor colour, const char* format) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, format));
        return bytes;
    }

    // A file whose name is `name` as raw bytes in the temporary folder.
    QByteArray rawFile(const QByteArray& name, const QByteArray& bytes) const {
        const QByteArray path = QFile::encodeName(tempPath("")) + "/" + name;
        std::ofstream out(path.toStdString(), std::ios::binary);
        out.write(bytes.constData(), bytes.size());
        EXPECT_TRUE(out.good());
        return path;
    }

    void expectNewPicture(QSize size, QColor colour) {
        EXPECT_EQ(d().picture2->picture().size(), size);
        // The middle of the picture, where the view shows it (a large one fitted).
        const ViewPoint middle =
            areaAt(d().picture1->view(), {size.width() / 2.0, size.height() / 2.0});
        EXPECT_EQ(pixel(middle.x, middle.y), colour);
        EXPECT_EQ(state().sampleCount, (std::array<int, kSeriesCount>{}));
        EXPECT_EQ(state().currentSeries, 0);
        EXPECT_EQ(state().interactionMode, "D") << "sampling goes on";
        EXPECT_TRUE(messages.empty());
    }
    void expectWorkKept() {
        EXPECT_EQ(d().picture2->picture().size(), QSize(400, 300));
        EXPECT_EQ(state().sampleCount[0], 2);
        EXPECT_EQ(state().sampleCount[2], 1);
        EXPECT_EQ(state().currentSeries, 2);
        EXPECT_EQ(state().interactionMode, "D");
    }
};

TEST_F(PictureDropTest, ADroppedFileLoadsAsFromTheCommandLine) {
    struct Case {
        const char* what;
        QByteArray name;
        const char* format;
        QPoint at;
    };
    const Case cases[] = {
        {"a BMP on the picture", "graph.bmp", "BMP", {400, 300}},
        {"a PNG on a button", "graph.png", "PNG", {890, 56}},
        {"a PNG named .bmp", "png_inside.bmp", "PNG", {400, 300}},
        {"a Latin-1 name", "caf\xe9.bmp", "BMP", {400, 300}},
        {"a blank and a percent sign", "100% sure.bmp", "BMP", {400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWithWork();
        const QByteArray path = rawFile(c.name, pictureBytes({120, 90}, Qt::green, c.format));
        EXPECT_TRUE(drop(*files({path}), c.at));
        expectNewPicture({120, 90}, Qt::green);
    }
}

// A file manager deletes a file whose drag was taken as a move.
TEST_F(PictureDropTest, AFileIsTakenAsACopyNeverMoved) {
    const QByteArray path = rawFile("kept.bmp", pictureBytes({60, 40}, Qt::cyan, "BMP"));
    const std::unique_ptr<QMimeData> data = files({path});
    struct Case {
        Qt::DropActions offered;
        Qt::DropAction taken;
    };
    for (const Case c : {Case{Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
                         Case{Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
                         Case{Qt::MoveAction, Qt::IgnoreAction}}) {
        SCOPED_TRACE(int(c.offered));
        EXPECT_EQ(enter(*data, {400, 300}, c.offered), c.taken);
        if (c.taken != Qt::IgnoreAction) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(window().windowHandle(), &leave);
        }
    }
    expectWorkKept();
}

TEST_F(PictureDropTest, OfSeveralFilesTheFirstIsTaken) {
    const QByteArray first = rawFile("first.png", pictureBytes({60, 40}, Qt::cyan, "PNG"));
    const QByteArray second = rawFile("second.bmp", pictureBytes({80, 50}, Qt::red, "BMP"));
    EXPECT_TRUE(drop(*files({first, second})));
    expectNewPicture({60, 40}, Qt::cyan);
}

TEST_F(PictureDropTest, DroppedPictureDataLoadsAsFromTheClipboard) {
    QImage image(70, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QMimeData qtImage;  // what Qt makes of a picture dragged from another program
    qtImage.setImageData(image);
    QMimeData png;  // the type as a program puts it on its own drag
    png.setData("image/png", pictureBytes({70, 30}, Qt::blue, "PNG"));
    for (const QMimeData* data : {&qtImage, &png}) {
        SCOPED_TRACE(data->formats().join(' ').toStdString());
        openWithWork();
        EXPECT_TRUE(drop(*data));
        expectNewPicture({70, 30}, Qt::blue);
    }
}

// A file comes with its name: it wins over picture data in the same drag.
TEST_F(PictureDropTest, AFileWinsOverPictureDataInTheSameDrag) {
    const QByteArray path = rawFile("named.bmp", pictureBytes({50, 50}, Qt::green, "BMP"));
    std::unique_ptr<QMimeData> data = files({path});
    QImage image(70, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    EXPECT_TRUE(drop(*data));
    expectNewPicture({50, 50}, Qt::green);
}

TEST_F(PictureDropTest, WhatCannotBecomeAPictureIsRefusedOrReported) {
    // Refused at the door: nothing the window could take.
    QMimeData text;
    text.setText("/tmp/graph.bmp");
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/graph.png")});
    QMimeData nothing;
    for (const QMimeData* data : {&text, &remote, &nothing}) {
        SCOPED_TRACE(data->formats().join(' ').toStdString());
        EXPECT_EQ(enter(*data), Qt::IgnoreAction);
    }
    expectWorkKept();
    EXPECT_TRUE(messages.empty());

    // Taken, then reported as a load from the command line or the clipboard is.
    const QByteArray notes = rawFile("notes.txt", "not a picture\n");
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
        QString message;
    };
    Case cases[] = {
        {"a text file", files({notes}),
         QString("The picture file \"%1\" cannot be read.\n").arg(QFile::decodeName(notes))},
        {"a missing file", files({QFile::encodeName(tempPath("gone.png"))}),
         QString("The picture file \"%1\" cannot be read.\n").arg(tempPath("gone.png"))},
        {"damaged picture data", std::make_unique<QMimeData>(),
         "The dropped picture cannot be read."},
    };
    cases[2].data->setData("image/png", "\x89PNG but nothing more");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        EXPECT_TRUE(drop(*c.data));
        expectWorkKept();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].title, "VARDELK");
    }
    // The window goes on: sampling continues where it was.
    clickPicture({200, 100});
    EXPECT_EQ(state().sampleCount[2], 2);
}

// A picture comes with one limit and one reason however it comes: from a
// file, from the clipboard or dropped as data. 6000 x 6000 pixels need more
// than Qt's own default allocation limit (128 MB), which the clipboard and
// the drop went by while a file had the program's limit.
TEST_F(PictureDropTest, OneLimitAndOneReasonForAFileTheClipboardAndADrop) {
    const QByteArray png = pictureBytes({6000, 6000}, Qt::darkBlue, "PNG");
    const QByteArray path = rawFile("large.png", png);
    const auto fromFile = [&] { window().loadPictureFile(QFile::decodeName(path)); };
    const auto fromClipboard = [&] {
        // As the X11 clipboard shows another program's picture.
        auto* data = new QMimeData;
        data->setData("application/x-qt-image", {});
        data->setData("image/png", png);
        QApplication::clipboard()->setMimeData(data);
        click(d().command1);
    };
    const auto fromDrop = [&] {
        QMimeData data;
        data.setData("image/png", png);
        EXPECT_TRUE(drop(data));
    };
    struct Path {
        const char* what;
        std::function<void()> load;
        QString refusal;
    };
    const Path paths[] = {
        {"file", fromFile, "The picture file \"" + QFile::decodeName(path) + "\" cannot be read."},
        {"clipboard", fromClipboard, "The picture on the clipboard cannot be read."},
        {"drop", fromDrop, "The dropped picture cannot be read."},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        openWithWork();
        // As in a process that has read no picture file yet.
        QImageReader::setAllocationLimit(128);
        p.load();
        expectNewPicture({6000, 6000}, Qt::darkBlue);

        openWithWork();
        setPictureMemoryLimit(100);
        p.load();
        setPictureMemoryLimit(0);
        expectWorkKept();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  p.refusal + "\nThe picture needs 138 MB; at most 100 MB can be held.");
    }
}

}  // namespace
