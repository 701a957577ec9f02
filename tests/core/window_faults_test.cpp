// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

#include <string>
#include <vector>

#include "file_dialog.h"
#include "main_window_fixture.h"
#include "output_text.h"
#include "resident_memory.h"

// The main window on input it cannot serve: pictures that cannot be read,
// many command-line arguments, axis values at the edge of the double range
// and axes without a result, pointer positions off the picture, and a long
// stream of pointer moves. Nothing may crash, and nothing of the digitizing
// state may be lost.

namespace {

// A window with work in it, and a name for series 3.
class WindowFaultsTest : public MainWindowTest {
protected:
    void SetUp() override {
        openWithWork();
        typeInto(d().text6, "third");
    }
};

// The open dialog accepts a name that exists when the user chooses it; by the
// time the picture is read it may be gone.
TEST_F(WindowFaultsTest, AFileThatVanishesAfterTheDialogIsReportedWhereTheUserActed) {
    const QString path = pictureFile("vanishing.bmp", {100, 100}, Qt::blue);
    const FileDialogFunction previous = setFileDialogFunction([path](const FileDialogCall&) {
        QFile::remove(path);
        return FileDialogAnswer{true, QFile::encodeName(path).toStdString(), 0};
    });
    const DigitizingState before = state();
    click(d().command2);
    setFileDialogFunction(previous);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(path));
    EXPECT_EQ(state().sampleCount, before.sampleCount);
    EXPECT_EQ(state().currentSeries, 2);
    EXPECT_EQ(d().picture2->picture().size(), QSize(400, 300));
}

// A screenshot of a large desktop, or a picture copied from an image editor.
TEST_F(WindowFaultsTest, AHugeClipboardPictureIsTakenAndGivenBackWithTheNextPicture) {
    const long long before = residentBytes();
    QImage huge(8000, 6000, QImage::Format_RGB32);
    huge.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(huge);
    huge = QImage();
    click(d().command1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(d().picture2->picture().size(), QSize(8000, 6000));
    EXPECT_EQ(pixel(10, 10), QColor(Qt::darkGreen));
    EXPECT_EQ(state().sampleCount, (std::array<int, kSeriesCount>{}));
    clickPicture({600, 400});
    EXPECT_EQ(state().sampleCount[0], 1) << "sampling goes on in the new picture";
    EXPECT_TRUE(isRed(pixel(604, 400)));

    QApplication::clipboard()->clear();
    ASSERT_TRUE(window().loadPictureFile(pictureFile("small.bmp", {400, 300}, Qt::white)));
    if (kResidentMemoryIsMeaningful) {
        EXPECT_LT(residentBytes() - before, 32 << 20) << "the 192 MB of the huge picture are freed";
    }
}

// Another program may offer a picture format and then hand over bytes that
// are no picture; or it may offer only text.
TEST_F(WindowFaultsTest, AClipboardPictureThatCannotBeTakenChangesNothing) {
    struct Case {
        const char* what;
        const char* format;
        QByteArray bytes;
        std::size_t messages;
    };
    const Case cases[] = {
        {"a picture offered, garbage handed over", "application/x-qt-image", "not a picture", 1},
        {"only text", "text/plain", "1\t2\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* data = new QMimeData;
        data->setData(c.format, c.bytes);
        QApplication::clipboard()->setMimeData(data);
        const DigitizingState before = state();
        const QImage shown = d().picture1->composedImage();
        messages.clear();
        click(d().command1);
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_EQ(state().sampleCount, before.sampleCount);
        EXPECT_EQ(state().points.axisPointX, before.points.axisPointX);
        EXPECT_EQ(state().currentSeries, 2);
        EXPECT_EQ(d().picture1->composedImage(), shown);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    QApplication::clipboard()->clear();
}

TEST_F(WindowFaultsTest, APngNamedBmpIsLoadedByItsContent) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    EXPECT_TRUE(window().loadPictureFile(file("really-a-png.bmp", png)));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(d().picture2->picture().size(), QSize(200, 100));
    EXPECT_EQ(pixel(10, 10), QColor(Qt::cyan));
    EXPECT_EQ(state().sampleCount, (std::array<int, kSeriesCount>{})) << "reset as for any picture";
}

TEST_F(MainWindowTest, StartsWithTwentyAndWithTwentyFiveArguments) {
    const QString picture = pictureFile("graph.bmp", {120, 80}, Qt::green);
    for (const int count : {20, 25}) {
        SCOPED_TRACE(count);
        std::vector<std::string> arguments = {"vardelk", QFile::encodeName(picture).toStdString()};
        for (int n = 2; n <= count; ++n) {
            arguments.push_back("arg" + std::to_string(n));
        }
        std::vector<const char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(a.c_str());
        }
        argv.push_back(nullptr);
        const StartupData start = prepareStart(count + 1, argv.data());
        EXPECT_EQ(start.commandArgs[20], "arg20") << "the 20th is kept, later ones dropped";
        messages.clear();
        open(start);
        EXPECT_EQ(d().picture1->picture().size(), QSize(120, 80)) << "the first is loaded";
        EXPECT_TRUE(messages.empty());
    }
}

// X from (100, 400) to (500, 400), Y from (100, 400) to (100, 100), values
// typed into the boxes; patterns "0.00E-0" and "0.0".
class AxisFaultsTest : public MainWindowTest {
protected:
    void SetUp() override {
        StartupData start = firstStart();
        start.settings = {0, 10, 0, 30, 8, 4, 0, 0};
        open(start);
        setAxes({100, 400}, {500, 400}, {100, 400}, {100, 100});
        messages.clear();
    }

    // Types `text` into an axis box and leaves it, as the user does.
    void enter(TextBox* box, const QString& text) {
        typeInto(box, text);
        d().text5->setFocus();
        QApplication::processEvents();
    }

    // The readout at (300, 250), halfway along both axes.
    std::pair<QString, QString> readout() {
        d().label1->setText("before");
        d().label2->setText("before");
        movePointer({300, 250});
        return {d().label1->text(), d().label2->text()};
    }

    // The data row that one sample at (300, 250) in series 1 gets.
    std::string outputRow() {
        DigitizingState s = state();
        s.sampleCount[0] = 1;
        s.samplePixels[1][0] = 300;
        s.samplePixels[1][1] = 250;
        const std::string text = buildOutputText(s, {2024, 5, 17, 14, 3, 9});
        const std::size_t end = text.rfind("\r\n");
        const std::size_t start = text.rfind("\r\n", end - 1) + 2;
        return text.substr(start, end - start);
    }
};

TEST_F(AxisFaultsTest, ValuesAtTheEdgeOfTheDoubleRange) {
    struct Case {
        const char* xMin;
        const char* xMax;
        const char* xMinShown;  // the boxes' texts once left
        const char* xMaxShown;
        const char* x;  // the X readout and output cell
    };
    const Case cases[] = {
        {"0", "1E308", "0", "1.00E308", "5.00E307"},
        {"-1E308", "0", "-1.00E308", "0", "-5.00E307"},
        {"1E308", "1E308", "1.00E308", "1.00E308", "1.00E308"},
        {"-1e308", "-1D308", "-1.00E308", "-1.00E308", "-1.00E308"},
        // The difference of the two values is beyond the double range.
        {"-1E308", "1E308", "-1.00E308", "1.00E308", ""},
        // Beyond the double range when typed: the value is the largest
        // double, and the box keeps showing it once left.
        {"1E309", "2", "1.80E308", "2", "8.99E307"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xMin) + " to " + c.xMax);
        enter(d().text1, c.xMin);
        enter(d().text2, c.xMax);
        EXPECT_EQ(d().text1->text(), c.xMinShown);
        EXPECT_EQ(d().text2->text(), c.xMaxShown);
        EXPECT_EQ(readout(), std::make_pair(QString(c.x), QString("15.0")));
        EXPECT_EQ(outputRow(), std::string(c.x) + "\t15.0\t");
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(AxisFaultsTest, ALogAxisWithAnEndBelowZeroReadsAndWritesEmpty) {
    enter(d().text1, "1");
    enter(d().text2, "-5");
    click(d().check2);
    ASSERT_EQ(messages.size(), 1u) << "the log-axis warning";
    EXPECT_EQ(readout(), std::make_pair(QString(""), QString("15.0")));
    EXPECT_EQ(outputRow(), "\t15.0\t");
    // Coinciding reference points: the readout leaves the labels alone, the
    // output cell is empty.
    click(d().command4);
    clickPicture({100, 400});
    clickPicture({100, 400});
    EXPECT_EQ(readout(), std::make_pair(QString("before"), QString("before")));
    EXPECT_EQ(outputRow(), "\t\t");
}

// Positions the picture area can deliver: fractions on a high-density screen,
// negative ones and ones past the edge while a button is held and the pointer
// is dragged out of the area, and clicks beside a picture smaller than the area.
TEST_F(AxisFaultsTest, PointerPositionsOffThePictureAreTakenAsTheyCome) {
    ASSERT_TRUE(window().loadPictureFile(pictureFile("small.bmp", {200, 150}, Qt::white)));
    setAxes({100, 400}, {500, 400}, {100, 400}, {100, 100});
    const QSize area = d().picture1->size();
    const std::vector<QPointF> positions = {
        {0.25, 0.75},
        {-100, 400},                                // X -5
        {300.5, -1100},                             // Y 150
        {area.width() - 0.5, area.height() - 0.5},  // the last pixel of the area
        {area.width() + 250.0, 399.875},            // past the right edge
        {450, 140},                                 // beside the small picture
    };
    click(d().command5);
    for (const QPointF& p : positions) {
        movePointer(p);
        clickPicture(p);
    }
    ASSERT_EQ(state().sampleCount[0], int(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(state().samplePixels[i + 1][0], positions[i].x()) << i;
        EXPECT_EQ(state().samplePixels[i + 1][1], positions[i].y()) << i;
    }
    EXPECT_TRUE(isRed(pixel(454, 140))) << "drawn beside the picture";
    movePointer({-100, 400});
    EXPECT_EQ(d().label1->text(), "-5.00E0");
    movePointer({300.5, -1100});
    EXPECT_EQ(d().label1->text(), "5.01E0");
    EXPECT_EQ(d().label2->text(), "150.0");
}

TEST_F(AxisFaultsTest, ThousandsOfPointerMovesLeaveMemoryAsItWas) {
    auto sweep = [this](int moves) {
        for (int i = 0; i < moves; ++i) {
            movePointer({(i % 800) + 0.5, (i / 800 % 600) + 0.25});
        }
    };
    sweep(2000);  // caches, fonts and label layouts are made on the first moves
    const long long before = residentBytes();
    sweep(50000);
    const long long after = residentBytes();
    EXPECT_EQ(d().label1->text().isEmpty(), false);
    if (!kResidentMemoryIsMeaningful) {
        GTEST_SKIP() << "resident memory is not ours to judge under AddressSanitizer";
    }
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 1 << 20) << "grew from " << before << " to " << after << " bytes";
}

}  // namespace
