// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "file_dialog.h"
#include "main_window_fixture.h"
#include "preview_window.h"
#include "resident_memory.h"

// A long session through the real window: twenty pictures loaded from the
// dialog, seven full series digitized (3500 clicks), and the output made ten
// times (the table built and shown in the preview). Afterwards the process
// holds what the start-up held plus the one picture on screen, within a
// margin of a fifth: nothing of the earlier pictures, previews and redraws
// stays behind. (Leaks and invalid accesses of the same run are the
// sanitizer build's to find: it runs this test under LeakSanitizer.)
//
// Runs in a process of its own (see CMakeLists.txt), so that the start-up
// figure is not raised by other tests.

namespace {

class MemoryRun : public MainWindowTest {
protected:
    ~MemoryRun() override { setFileDialogFunction(previousDialog_); }

    // The picture dialog answers with `path`.
    void answerDialogWith(const QString& path) {
        const std::string chosen = QFile::encodeName(path).toStdString();
        const FileDialogFunction previous = setFileDialogFunction([chosen](const FileDialogCall&) {
            return FileDialogAnswer{true, chosen, 0};
        });
        if (!previousDialogSet_) {
            previousDialog_ = previous;
            previousDialogSet_ = true;
        }
    }

    // Presses S&ave and, once the preview is up with the table, closes it;
    // returns the number of lines the preview held.
    int outputOnce() {
        int lines = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
            if (preview != nullptr && preview->isVisible()) {
                lines = preview->text1->document()->blockCount();
                preview->reject();
            }
        });
        closer.start(1);
        click(d().command11);
        return lines;
    }

private:
    FileDialogFunction previousDialog_;
    bool previousDialogSet_ = false;
};

TEST_F(MemoryRun, ALongSessionKeepsNothingBehind) {
    open();
    QApplication::processEvents();
    const long long atStart = residentBytes();

    const QSize pictureSize(800, 600);
    const QColor colours[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::lightGray};
    for (int i = 0; i < 20; ++i) {
        answerDialogWith(pictureFile(QString("picture%1.bmp").arg(i), pictureSize, colours[i % 4]));
        click(d().command2);
        ASSERT_EQ(d().picture2->picture().size(), pictureSize) << "picture " << i;
    }
    ASSERT_TRUE(messages.empty());

    setAxes({50, 550}, {750, 550}, {50, 550}, {50, 50});
    click(d().command5);
    for (int s = 0; s < kSeriesCount; ++s) {
        click(d().option1[s]);
        for (int i = 0; i < kMaxSamples; ++i) {
            clickPicture({50 + (i * 7 + s) % 700 + 0.5, 550 - (i * 13 + s * 50) % 500 + 0.25});
        }
        ASSERT_EQ(state().sampleCount[s], kMaxSamples) << "series " << s + 1;
        // The limit: one more click and a redo change nothing.
        const SamplePixels full = state().samplePixels;
        clickPicture({400, 300});
        click(d().command8);
        EXPECT_EQ(state().sampleCount[s], kMaxSamples) << "series " << s + 1;
        EXPECT_EQ(state().samplePixels, full);
    }

    // Title, names line absent (no names), 500 rows, and the empty last line
    // the box shows after the final line end.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(outputOnce(), 1 + kMaxSamples + 1) << "output " << i;
    }
    EXPECT_TRUE(messages.empty());
    QApplication::processEvents();

    const long long atEnd = residentBytes();
    if (!kResidentMemoryIsMeaningful) {
        GTEST_SKIP() << "resident memory is not ours to judge under AddressSanitizer";
    }
    ASSERT_GT(atStart, 0);
    const long long picture = d().picture1->picture().sizeInBytes();
    // What the work legitimately holds at the end: the area's layers, made
    // with the first picture (an empty area has none), and the undo history
    // of every step on the last picture.
    const auto layers = static_cast<long long>(d().picture1->layerBytes());
    const auto history = static_cast<long long>(window().history().byteSize());
    const long long bound = (atStart + picture + layers + history) * 6 / 5;
    EXPECT_LE(atEnd, bound) << "at start " << atStart << " bytes, picture " << picture
                            << " bytes, layers " << layers << " bytes, history " << history
                            << " bytes, after the run " << atEnd << " bytes";
    std::printf("resident memory: %lld kB at start, %lld kB after the run (bound %lld kB)\n",
                atStart / 1024, atEnd / 1024, bound / 1024);
}

// A picture of 4000 x 3000 pixels, from every source (file, clipboard, drop) and in every common
// form, costs at most 4 bytes a pixel over the idle window, plus 5 MiB for
// what decoding leaves behind: the boxes share one copy of the pixels in the
// form they draw, and the bytes of the file are gone.
TEST_F(MemoryRun, APictureIsHeldOnceWhateverItsFormAndSource) {
    if (!kResidentMemoryIsMeaningful) {
        GTEST_SKIP() << "resident memory is not ours to judge under AddressSanitizer";
    }
    const QSize size(4000, 3000);
    // A graph-like picture: lines on a white ground, some of it translucent.
    const auto drawn = [size](QImage::Format format) {
        QImage picture(size, format);
        picture.fill(format == QImage::Format_ARGB32 ? QColor(255, 255, 255, 128) : Qt::white);
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::blue, 3));
        for (int x = 0; x < size.width(); x += 97) {
            painter.drawLine(x, 0, size.width() - x, size.height());
        }
        return picture;
    };
    // A palette picture of `colours` colours: Qt writes it with 4 or 8 bits.
    const auto paletted = [&](int colours) {
        QImage picture = drawn(QImage::Format_RGB32);
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i) {
            table.append(qRgb(i * 255 / colours, 255 - i * 255 / colours, 128));
        }
        return picture.convertToFormat(QImage::Format_Indexed8, table);
    };
    const auto saved = [&](const char* name, const QImage& picture, const char* type) {
        const QString path = tempPath(name);
        EXPECT_TRUE(picture.save(path, type));
        return path;
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> load;
    };
    QString path;
    const auto fromFile = [&] { ASSERT_TRUE(window().loadPictureFile(path)); };
    const auto fromClipboard = [&] { click(d().command1); };
    std::unique_ptr<QMimeData> dragged;
    // As the platform delivers a drag and drop to the window.
    const auto fromDrop = [&] {
        const QPoint at(400, 300);
        const Qt::DropActions actions = Qt::CopyAction;
        QDragEnterEvent enter(at, actions, dragged.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window().windowHandle(), &enter);
        QDragMoveEvent move(at, actions, dragged.get(), Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(Qt::CopyAction);
        move.accept();
        QApplication::sendEvent(window().windowHandle(), &move);
        QDropEvent drop(at, actions, dragged.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window().windowHandle(), &drop);
        // The picture is taken once the drop has returned.
        QApplication::processEvents();
    };
    const auto draggedPicture = [&](QImage::Format format) {
        dragged = std::make_unique<QMimeData>();
        dragged->setImageData(drawn(format));
    };
    const Case cases[] = {
        {"24-bit BMP file", [&] { path = saved("rgb.bmp", drawn(QImage::Format_RGB32), "BMP"); },
         fromFile},
        {"8-bit BMP file", [&] { path = saved("256.bmp", paletted(256), "BMP"); }, fromFile},
        {"4-bit BMP file", [&] { path = saved("16.bmp", paletted(16), "BMP"); }, fromFile},
        {"PNG file with alpha",
         [&] { path = saved("rgba.png", drawn(QImage::Format_ARGB32), "PNG"); }, fromFile},
        {"JPEG file", [&] { path = saved("photo.jpg", drawn(QImage::Format_RGB32), "JPEG"); },
         fromFile},
        {"clipboard picture",
         [&] { QGuiApplication::clipboard()->setImage(drawn(QImage::Format_RGB32)); },
         fromClipboard},
        {"clipboard picture with alpha",
         [&] { QGuiApplication::clipboard()->setImage(drawn(QImage::Format_ARGB32)); },
         fromClipboard},
        {"dropped picture", [&] { draggedPicture(QImage::Format_RGB32); }, fromDrop},
        {"dropped picture with alpha", [&] { draggedPicture(QImage::Format_ARGB32); }, fromDrop},
    };
    const long long allowed = 4LL * size.width() * size.height() + 5 * 1024 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.prepare();
        QApplication::processEvents();
        const long long idle = residentBytes();
        c.load();
        QApplication::processEvents();
        // The reduced copies the fitted view draws from, all made.
        (void)d().picture1->composedImage();
        const long long loaded = residentBytes();
        ASSERT_EQ(d().picture2->picture().size(), size);
        EXPECT_TRUE(messages.empty());
        // Beside the picture, only the reduced copies the fitted view draws from.
        EXPECT_LE(loaded - idle, allowed + d().picture1->layerBytes());
        std::printf("%s: %lld kB over idle (allowed %lld kB)\n", c.what, (loaded - idle) / 1024,
                    allowed / 1024);
        QGuiApplication::clipboard()->clear();
        dragged.reset();
    }
}

}  // namespace
