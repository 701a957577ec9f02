// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "main_window_fixture.h"
#include "picture_read_ahead.h"
#include "speaking_language.h"

namespace {

// A BMP header that declares `width` x `height` pixels of 24 bits, followed
// by only 16 bytes of pixel data.
QByteArray bmpHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros
    // also sets the fields not written below, among them the compression, where 0 means
    // uncompressed.
    QByteArray data(54 + 16, '\0');
    data[0] = 'B';
    data[1] = 'M';
    // BMP fields are little-endian on every host. The size written here is the real one, 70 bytes,
    // so only the declared dimensions disagree with the file.
    qToLittleEndian(std::uint32_t(data.size()), data.data() + 2);
    qToLittleEndian(std::uint32_t{54}, data.data() + 10);
    qToLittleEndian(std::uint32_t{40}, data.data() + 14);
    qToLittleEndian(width, data.data() + 18);
    qToLittleEndian(height, data.data() + 22);
    qToLittleEndian(std::uint16_t{1}, data.data() + 26);
    qToLittleEndian(std::uint16_t{24}, data.data() + 28);
    return data;
}

// A window with work in it: everything a failed load must leave alone.
class PictureLoadingTest : public MainWindowTest {
protected:
    void SetUp() override { openWithWork(); }

    // `before` and `shown` must be taken just before the load. The fixed values (series index 2,
    // mode "D", a 400 x 300 picture) are what openWithWork() leaves behind, so a change there has
    // to be followed here.
    void expectUnchanged(const DigitizingState& before, const QImage& shown) {
        EXPECT_EQ(state().sampleCount, before.sampleCount);
        EXPECT_EQ(state().samplePixels, before.samplePixels);
        EXPECT_EQ(state().seriesName, before.seriesName);
        EXPECT_EQ(state().points.axisPointX, before.points.axisPointX);
        EXPECT_EQ(state().points.axisPointY, before.points.axisPointY);
        EXPECT_EQ(state().currentSeries, 2);
        EXPECT_EQ(state().seriesSaveFlag, before.seriesSaveFlag);
        EXPECT_EQ(state().interactionMode, "D");
        EXPECT_EQ(d().picture1->composedImage(), shown) << "picture and marks stay";
        EXPECT_EQ(d().picture2->picture().size(), QSize(400, 300));
        // Qt keeps override cursors on a stack, so a failing load has to restore the one it set,
        // just as a successful load does.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "busy pointer gone";
    }

    // A valid BMP of `size` without its last `cut` bytes.
    QString bmpCut(const QString& name, QSize size, qint64 cut) {
        // A cut of 0 gives the intact file, which the test of a successful load uses.
        const QString path = pictureFile(name, size, Qt::red);
        QFile file(path);
        EXPECT_TRUE(file.resize(file.size() - cut));
        return path;
    }
};

TEST_F(PictureLoadingTest, AnUnreadableFileKeepsThePictureAndTheStateAndSaysWhy) {
    typeInto(d().text6, "third");
    ASSERT_TRUE(QDir(tempPath("")).mkdir("folder.bmp"));
    // Nothing writes to this pipe, so a plain blocking open for reading would wait for ever. The
    // load has to refuse it without hanging.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tempPath("pipe.bmp")).constData(), 0600), 0);
    struct Case {
        const char* what;
        QString path;
    };
    // At 24 bits a row of 300 pixels takes 900 bytes, a multiple of 4 that needs no padding. The
    // "header cut" case thus loses all 180000 bytes of pixels and 24 of the 54 header bytes, and
    // "pixel data cut short" loses half the rows. The huge picture declares 30 000 000 000 bytes
    // of pixels in a file of 70.
    const Case cases[] = {
        {"missing file", tempPath("missing.bmp")},
        {"text named .bmp", file("notes.bmp", "not a picture\n")},
        {"zero bytes", file("empty.bmp", {})},
        {"a folder", tempPath("folder.bmp")},
        {"a FIFO", tempPath("pipe.bmp")},
        {"100 000 x 100 000 pixels declared", file("huge.bmp", bmpHeaderOnly(100000, 100000))},
        {"header cut", bmpCut("header.bmp", {300, 200}, 300 * 200 * 3 + 24)},
        {"pixel data cut short", bmpCut("short.bmp", {300, 200}, 300 * 100 * 3)},
        {"one byte short", bmpCut("byte.bmp", {300, 200}, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DigitizingState before = state();
        const QImage shown = d().picture1->composedImage();
        // Without this the messages of earlier cases would add up and the check for exactly one
        // would fail from the second case on.
        messages.clear();
        EXPECT_FALSE(window().loadPictureFile(c.path));
        expectUnchanged(before, shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(c.path)) << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].text.count('\n'), 1) << "file and reason on two lines";
        EXPECT_EQ(messages[0].title, "VARDELK");
        EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    }

    // The window goes on: sampling continues where it was.
    clickPicture({200, 100});
    // One sample was there before, so a single click makes two. The probe below is at the circle's
    // right edge, 200 + 4, away from the line that arrives from the earlier sample on the left.
    EXPECT_EQ(state().sampleCount[2], 2);
    EXPECT_TRUE(isRed(pixel(204, 100)));
}

TEST_F(PictureLoadingTest, ANewPictureResetsTheStateButKeepsModeNamesAndValues) {
    typeInto(d().text6, "third");
    const QString path = bmpCut("second.bmp", {300, 200}, 0);
    ASSERT_TRUE(window().loadPictureFile(path));
    EXPECT_EQ(d().picture2->picture().size(), QSize(300, 200));
    EXPECT_EQ(pixel(10, 10), QColor(Qt::red)) << "the new picture at the corner";
    EXPECT_EQ(pixel(120 - 4, 120), QColor(Qt::red)) << "old marks are gone";
    EXPECT_EQ(state().currentSeries, 0);
    EXPECT_EQ(state().sampleCount, (std::array<int, kSeriesCount>{}));
    EXPECT_EQ(state().points.axisPointX[1], 0);
    EXPECT_EQ(state().seriesSaveFlag, (std::array<int, kSeriesCount>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state().interactionMode, "D");
    EXPECT_EQ(state().seriesName[2], "third");
    // The box follows the selection back to series 1, which has no name, while "third" stays
    // stored with series 3.
    EXPECT_EQ(d().text6->text(), "") << "series 1's name";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.empty());
}

// The reset selects series 1; only a change of the selection runs the series
// selection and its redraw, which puts the cleared reference points at the
// corner.
TEST_F(MainWindowTest, ANewPictureIsRedrawnOnlyWhenTheResetChangesTheSeries) {
    struct Case {
        int current;
        bool redrawn;
    };
    for (const Case c : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.current);
        open();
        click(d().option1[c.current]);
        // The name goes to the selected series. With index 0 the box still shows it after the
        // load; with index 3 the box changes to series 1's empty name and "kept" survives only in
        // the state.
        typeInto(d().text6, "kept");
        ASSERT_TRUE(window().loadPictureFile(pictureFile("new.bmp", {400, 300}, Qt::white)));
        // The cleared reference points are at (0, 0), so of their circle only the lower right
        // quarter is inside the area, and its outline meets the left edge near y 4.
        EXPECT_EQ(isBlue(pixel(0, 3)), c.redrawn) << "reference circle at the corner";
        EXPECT_EQ(darkPixels({0, 10, 30, 12}) > 0, c.redrawn) << "the text Xmin below it";
        EXPECT_EQ(state().currentSeries, 0);
        EXPECT_TRUE(d().option1[0]->isChecked());
        EXPECT_EQ(d().label4->text(), "Name of Data No.1");
        EXPECT_EQ(d().text6->text(), c.redrawn ? "" : "kept");
        EXPECT_EQ(state().seriesName[c.current], "kept");
    }
}

// Far over Qt's own default limit of 128 MB a picture: an 8000 x 6000 BMP
// and a 600 dpi scan of an A4 page as PNG.
TEST_F(MainWindowTest, PicturesOfAnySizeThatFitInMemoryLoad) {
    open();
    struct Case {
        const char* name;
        QSize size;
        const char* format;
    };
    for (const Case& c :
         {Case{"large.bmp", {8000, 6000}, "BMP"}, Case{"scan.png", {4960, 7016}, "PNG"}}) {
        SCOPED_TRACE(c.name);
        const QString path = tempPath(c.name);
        {
            // At 4 bytes a pixel the pictures take 192 000 000 and 139 197 440 bytes, both over
            // the limit. The inner block frees the test's own copy before the window loads the
            // file.
            QImage picture(c.size, QImage::Format_RGB32);
            picture.fill(Qt::white);
            // A single odd pixel in the last corner shows that the picture was read to its end and
            // not scaled.
            picture.setPixel(c.size.width() - 1, c.size.height() - 1, qRgb(10, 20, 30));
            ASSERT_TRUE(picture.save(path, c.format));
        }
        messages.clear();
        EXPECT_TRUE(window().loadPictureFile(path));
        // googletest evaluates the streamed text only on failure, so messages[0] is not touched
        // while the list is empty.
        EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
        const QImage& held = d().picture2->picture();
        EXPECT_EQ(held.size(), c.size);
        EXPECT_EQ(held.pixel(c.size.width() - 1, c.size.height() - 1), qRgb(10, 20, 30));
        // QImage shares its pixels between copies until one is written to. constBits() does not
        // detach, so equal pointers prove that the two boxes share one buffer.
        EXPECT_EQ(held.constBits(), d().picture1->picture().constBits()) << "one copy for both";
    }
}

class StartupPictureTest : public MainWindowTest {};

TEST_F(StartupPictureTest, TheFirstArgumentIsLoadedWhateverItsName) {
    // The extension names no picture format, so the load has to go by the file's content.
    const QString path = pictureFile("graph.picture", {200, 100}, Qt::green);
    StartupData start = firstStart();
    start.commandArgs[1] = QFile::encodeName(path).toStdString();
    open(start);
    EXPECT_EQ(d().picture1->picture().size(), QSize(200, 100));
    EXPECT_EQ(pixel(5, 5), QColor(Qt::green));
    EXPECT_TRUE(messages.empty());
}

// The picture named at start read while the window is built (as main.cpp
// does) opens as the window's own reading would: the same picture from the
// same version of its file, its reading taken once. A file that cannot be
// read is refused with the window's own message, in the language the
// program speaks by then.
TEST_F(StartupPictureTest, APictureReadAheadOpensAsTheWindowReadsIt) {
    const QString good = pictureFile("graph.picture", {200, 100}, Qt::green);
    const QString gone = tempPath("gone.bmp");
    for (const QString& named : {good, gone}) {
        SCOPED_TRACE(named.toStdString());
        StartupData start = firstStart();
        start.commandArgs[1] = QFile::encodeName(named).toStdString();
        struct Seen {
            QSize size;
            QColor corner;
            std::optional<FileVersion> version;
            QStringList messages;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen;
        // The first pass, where the window reads the file itself, is the reference for the second.
        for (const bool ahead : {false, true}) {
            std::optional<PictureReadAhead> readAhead;
            if (ahead) {
                readAhead.emplace(std::filesystem::path(start.commandArgs[1]));
            }
            // The language is set after the read-ahead was created, so a reason put into words
            // during that reading would come out in the earlier language. The check for "does not
            // exist" below would catch the English text.
            const Language german(QStringLiteral("de"));
            messages.clear();
            open(start, readAhead ? &*readAhead : nullptr);
            Seen now{d().picture1->picture().size(),
                     pixel(5, 5),
                     window().document().source.version,
                     {}};
            for (const auto& message : messages) {
                now.messages.append(message.text);
            }
            seen.push_back(now);
            if (readAhead) {
                // The window has already taken the reading while opening, so a second take() for
                // the same path must come back empty, for the missing file too.
                EXPECT_FALSE(readAhead->take(std::filesystem::path(start.commandArgs[1])))
                    << "taken once";
            }
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[1].messages.size(), named == gone ? 1 : 0);
        EXPECT_FALSE(seen[1].messages.join(QString()).contains(QStringLiteral("does not exist")));
    }
}

TEST_F(StartupPictureTest, AMissingFirstArgumentKeepsTheInstructionPicture) {
    StartupData start = firstStart();
    start.commandArgs[1] = QFile::encodeName(tempPath("gone.bmp")).toStdString();
    open(start);
    // 800 x 600 is the size of the instruction picture, which stays in place when the named file
    // cannot be loaded.
    EXPECT_EQ(d().picture1->picture().size(), QSize(800, 600));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("gone.bmp"));
}

}  // namespace
