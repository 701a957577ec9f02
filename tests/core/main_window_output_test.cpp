// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <vector>

#include "file_dialog.h"
#include "format_chooser.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "preview_window.h"

namespace {

// A window with a 400 x 300 picture, both axes set (X 0 .. 10 from (50, 250)
// to (350, 250), Y 0 .. 20 from (50, 250) to (50, 50)) and sampling on with
// one sample in series 1: a new picture must reset all that, a refused one
// must keep it.
class MainWindowOutputTest : public MainWindowTest {
protected:
    // The stub reads dialogAnswer when the dialog is asked for, so a test sets it just before the
    // click.
    MainWindowOutputTest() {
        previousDialog_ = setFileDialogFunction([this](const FileDialogCall& call) {
            dialogCalls.push_back(call);
            return dialogAnswer;
        });
    }
    // The stub points into this object and has to go before the members do; the window itself
    // lives on until the base destructor.
    ~MainWindowOutputTest() override { setFileDialogFunction(previousDialog_); }

    // Runs after the constructors, so the stub is in place before the window opens. The
    // preparation uses ASSERT_TRUE, which a constructor cannot.
    void SetUp() override { openPrepared(); }

    // A fresh window as described above.
    void openPrepared() {
        // A test may prepare again midway: this replaces the window and with it all samples, axes
        // and mode.
        open();
        ASSERT_TRUE(window().loadPictureFile(pictureFile("first.bmp", {400, 300}, Qt::yellow)));
        typeInto(d().text2, "10");
        typeInto(d().text4, "20");
        setAxes({50, 250}, {350, 250}, {50, 250}, {50, 50});
        click(d().command5);
        // With these axes the sample is X = (110 - 50) / 300 * 10 = 2 and Y = (250 - 200) / 200 *
        // 20 = 5.
        clickPicture({110, 200});
        // Later checks count messages from zero.
        messages.clear();
    }
    void expectFirstPictureKept() {
        EXPECT_EQ(d().picture2->picture().size(), QSize(400, 300));
        EXPECT_EQ(state().sampleCount[0], 1);
        EXPECT_EQ(state().points.axisPointX[2], 350);
        // A null override cursor shows that no wait cursor was left behind.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Valid only if sampling was on before the load: samples and axis points are reset, but the
    // mode is expected to stay "D".
    void expectNewPicture(QSize size) {
        EXPECT_EQ(d().picture1->picture().size(), size);
        EXPECT_EQ(d().picture2->picture().size(), size);
        EXPECT_EQ(state().sampleCount[0], 0);
        EXPECT_EQ(state().points.axisPointX[2], 0);
        EXPECT_EQ(state().interactionMode, "D") << "sampling goes on";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // The text of the preview that "S&ave" opens; the preview is cancelled.
    QString savePreviewText() {
        QString text;
        // Registered before the click, because the preview opens and is closed while that click is
        // still being handled; text is filled by the time it returns.
        ModalAnswers answers({{"PreviewWindow", [&](QWidget* w) {
                                   auto* preview = static_cast<PreviewWindow*>(w);
                                   EXPECT_EQ(preview->parentWidget(), &window());
                                   text = preview->outputText();
                                   QTest::mouseClick(preview->command1, Qt::LeftButton);
                               }}});
        click(d().command11);
        EXPECT_TRUE(answers.done());
        return text;
    }

    // Opens the chooser by a click on `label` and lets `choose` act on it.
    int chooseBy(ClickLabel* label, const std::function<void(FormatChooser*)>& choose) {
        // Stays -1 if the chooser never appears.
        int shown = -1;
        ModalAnswers answers({{"FormatChooser", [&](QWidget* w) {
                                   auto* chooser = static_cast<FormatChooser*>(w);
                                   // Read before choose acts, so the result is the format the
                                   // chooser opened with, not the one picked in it.
                                   shown = chooser->option1Group->checkedId();
                                   choose(chooser);
                               }}});
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(answers.done());
        return shown;
    }

    FileDialogAnswer dialogAnswer;
    std::vector<FileDialogCall> dialogCalls;

private:
    FileDialogFunction previousDialog_;
};

// Any picture Qt reads loads, whatever its name; anything else is reported as
// from the command line, and the picture, the state and the mode stay.
TEST_F(MainWindowOutputTest, BmpFileCommandLoadsWhateverPictureTheDialogChose) {
    // Name and format are separate so that they can disagree: png_named.bmp holds PNG data.
    const auto saved = [this](const QString& name, const char* format) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::green);
        EXPECT_TRUE(picture.save(tempPath(name), format));
    };
    saved("graph.png", "PNG");
    saved("photo.JPG", "JPEG");
    saved("png_named.bmp", "PNG");
    saved("no_extension", "BMP");
    for (const char* bmp : {"lower.bmp", "UPPER.BMP", "Mixed.Bmp"}) {
        saved(bmp, "BMP");
    }
    ASSERT_FALSE(file("notes.txt", "not a picture\n").isEmpty());
    struct Row {
        QString name;
        bool loads;
    };
    // The last two rows fail in different ways: notes.txt exists but is no picture, missing.png is
    // never created.
    const std::vector<Row> rows = {
        {"lower.bmp", true},     {"UPPER.BMP", true},  {"Mixed.Bmp", true},
        {"graph.png", true},     {"photo.JPG", true},  {"no_extension", true},
        {"png_named.bmp", true}, {"notes.txt", false}, {"missing.png", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // Each row needs the first picture back, or a load in one row would spoil the check for a
        // kept picture in a later one.
        openPrepared();
        dialogAnswer = {true, tempPath(row.name).toStdString(), 0};
        dialogCalls.clear();
        click(d().command2);
        ASSERT_EQ(dialogCalls.size(), 1u);
        if (row.loads) {
            expectNewPicture({200, 100});
            const QColor shown = pixel(10, 10);  // JPEG is lossy
            EXPECT_TRUE(shown.green() > 240 && shown.red() < 16 && shown.blue() < 16)
                << shown.name().toStdString();
            EXPECT_TRUE(messages.empty());
        } else {
            expectFirstPictureKept();
            EXPECT_EQ(state().interactionMode, "D") << "the mode stays";
            // Fatal, because the next check reads messages[0].
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.startsWith(
                QString("The picture file \"%1\" cannot be read.\n").arg(tempPath(row.name))))
                << messages[0].text.toStdString();
        }
    }
    // The list is cleared for each row, so this is the call made for the last one.
    const FileDialogCall& call = dialogCalls.back();
    EXPECT_TRUE(call.isOpenDialog);
    EXPECT_EQ(call.owner, &window());
    EXPECT_EQ(call.flags, 0x2006u);
    EXPECT_EQ(call.defaultExtension, "");
    ASSERT_EQ(call.filters.size(), 3u);
    // The descriptions carry a leading blank here; the real dialog shows them without it.
    EXPECT_EQ(call.filters[0].description, " picture files");
    EXPECT_EQ(call.filters[1].description, " bmp file(*.bmp)");
    EXPECT_EQ(call.filters[1].pattern, "*.bmp");
    EXPECT_EQ(call.filters[2].description, " all files(*.*)");
    EXPECT_EQ(call.filters[2].pattern, "*.*");
    // Every format Qt reads here, the documents the program draws, and
    // nothing else.
    QStringList expected;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        expected << "*." + QString::fromLatin1(format);
    }
    expected << "*.pdf" << "*.svg";
    // Qt's plugins may already offer pdf or svg. The first occurrence is kept, and the order
    // matters in the comparison below.
    expected.removeDuplicates();
    const QStringList patterns = QString::fromStdString(call.filters[0].pattern).split(';');
    EXPECT_EQ(patterns, expected);
    // The expected list comes from Qt's own plugins, so an absent plugin would shorten both sides
    // alike; naming the common formats catches that.
    for (const char* common : {"*.bmp", "*.png", "*.jpg", "*.jpeg", "*.gif", "*.tif", "*.tiff",
                               "*.webp", "*.pdf", "*.svg"}) {
        EXPECT_TRUE(patterns.contains(common)) << common;
    }
}

// The dialog the user sees: the picture filter first and selected, and a PNG
// typed into it loads.
TEST_F(MainWindowOutputTest, BmpFileCommandInTheRealDialog) {
    // An empty function takes the stub away, so the click opens the real dialog.
    setFileDialogFunction({});
    QImage png(90, 70, QImage::Format_RGB32);
    png.fill(Qt::magenta);
    ASSERT_TRUE(png.save(tempPath("plot.png"), "PNG"));
    QStringList filters;
    QString selected;
    const QString workingFolder = QDir::currentPath();  // the dialog leaves it where it ends
    ModalAnswers answers(
        {{"QFileDialog", [&](QWidget* w) {
              auto* dialog = static_cast<QFileDialog*>(w);
              filters = dialog->nameFilters();
              selected = dialog->selectedNameFilter();
              dialog->setDirectory(tempPath(""));
              // fileNameEdit is the object name Qt gives the name box in its own dialog; a native
              // dialog would have no such child.
              dialog->findChild<QLineEdit*>("fileNameEdit")->setText(tempPath("plot.png"));
              // accept() is protected in QFileDialog, so it is called through the meta-object.
              QMetaObject::invokeMethod(dialog, "accept");
          }}});
    click(d().command2);
    // Put back before the assertions, since a fatal one would leave the process in a temporary
    // folder about to be deleted.
    QDir::setCurrent(workingFolder);
    EXPECT_TRUE(answers.done());
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("picture files (*.")) << filters[0].toStdString();
    // The blanks on both sides make sure *.png is an entry of its own and not the tail of another
    // pattern.
    EXPECT_TRUE(filters[0].contains(" *.png ")) << filters[0].toStdString();
    EXPECT_EQ(filters[1], "bmp file(*.bmp) (*.bmp)");
    // The pattern *.* has become *, which also matches names without a dot.
    EXPECT_EQ(filters[2], "all files(*.*) (*)");
    EXPECT_EQ(selected, "picture files");
    expectNewPicture({90, 70});
    EXPECT_EQ(pixel(5, 5), QColor(Qt::magenta));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowOutputTest, BmpFileCommandCancelledFailedOrUnreadable) {
    QFile damaged(tempPath("damaged.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The data opens with the BMP signature, but no usable header follows.
    damaged.write("BM not really a picture");
    damaged.close();
    // The first answer is a cancelled dialog, the second a failed one. x.bmp does not exist, so
    // trying to load it would raise a message; the empty list shows that no load was tried.
    const std::vector<FileDialogAnswer> answers = {{false, "", 0},
                                                   {true, tempPath("x.bmp").toStdString(), 0xFFFF}};
    for (const FileDialogAnswer& answer : answers) {
        dialogAnswer = answer;
        click(d().command2);
        expectFirstPictureKept();
        EXPECT_TRUE(messages.empty());
    }
    dialogAnswer = {true, tempPath("damaged.bmp").toStdString(), 0};
    click(d().command2);
    expectFirstPictureKept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(tempPath("damaged.bmp")))
        << messages[0].text.toStdString();
}

TEST_F(MainWindowOutputTest, ClipBoardCommand) {
    QImage picture(150, 90, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    QApplication::clipboard()->setImage(picture);
    click(d().command1);
    expectNewPicture({150, 90});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage()) << "the clipboard keeps it";

    openPrepared();
    // A clipboard without a picture is passed over silently, unlike the broken picture below.
    QApplication::clipboard()->setText("just text");
    click(d().command1);
    expectFirstPictureKept();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), "just text");

    auto* broken = new QMimeData;
    // Under this type QMimeData reports an image although the bytes are none, so the command goes
    // ahead and has to report the failure.
    broken->setData("application/x-qt-image", "not a picture");
    // The clipboard takes ownership of the object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(broken);
    click(d().command1);
    expectFirstPictureKept();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("clipboard")) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].title, "VARDELK");
}

TEST_F(MainWindowOutputTest, SaveShowsTheTableWithTheChosenPatterns) {
    // The second sample: X = (140 - 50) / 300 * 10 = 3 and Y = (250 - 150) / 200 * 20 = 10.
    clickPicture({140, 150});
    typeInto(d().text5, "Run 1");
    typeInto(d().text6, "A");
    ASSERT_EQ(state().settings.XDataForm, 3) << "the first run's formats";
    ASSERT_EQ(state().settings.YDataForm, 8);
    EXPECT_EQ(chooseBy(d().label1,
                       [](FormatChooser* c) {
                           QTest::mouseClick(c->option1[2], Qt::LeftButton);
                           QTest::mouseClick(c->command1, Qt::LeftButton);
                       }),
              3);
    EXPECT_EQ(state().settings.XDataForm, 2);
    EXPECT_EQ(d().label1->text(), "0.000");
    movePointer({110, 200});
    EXPECT_EQ(d().label1->text(), "2.000") << "the readout takes the pattern";

    const QString text = savePreviewText();
    // Date and time change from run to run, so only the shape of the title line is checked.
    const QRegularExpression title(
        "^% made by VARDELK \\(VARDELK developers\\) ver1.11  "
        "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d \r\n");
    EXPECT_TRUE(title.match(text).hasMatch()) << text.toStdString();
    // Everything after the title line is compared exactly. X has the newly chosen three decimals,
    // while Y keeps format 8, which writes 5 as 5.00E0 and 10 as 1.00E1.
    EXPECT_EQ(text.section("\r\n", 1).toStdString(),
              "% Run 1\r\n"
              "% \tA\t\r\n"
              "2.000\t5.00E0\t\r\n"
              "3.000\t1.00E1\t\r\n");
    // Saving ends sampling even though the preview was cancelled.
    EXPECT_EQ(state().interactionMode, "") << "sampling stopped";
    EXPECT_EQ(d().command5->text(), "&Start");
}

TEST_F(MainWindowOutputTest, SaveRefusedByTheCheckOpensNoPreview) {
    typeInto(d().text4, "0");  // Y from 0 to 0
    bool previewShown = false;
    // If a preview did open, rejecting it lets the click return, so the test fails on the flag
    // instead of hanging.
    ModalAnswers guard({{"PreviewWindow", [&](QWidget* w) {
                             previewShown = true;
                             static_cast<QDialog*>(w)->reject();
                         }}});
    click(d().command11);
    EXPECT_FALSE(previewShown);
    ASSERT_EQ(messages.size(), 1u);
    // The text says that the maximum and minimum of the Y axis are the same.
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Ｙ軸の最大値と最小値が同じです"));
    EXPECT_EQ(messages[0].title, "VARDELK");
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages[0].icon, MessageIcon::None);
    // A refused save ends sampling too.
    EXPECT_EQ(state().interactionMode, "");
}

TEST_F(MainWindowOutputTest, LabelsOpenTheChooserOfTheirAxis) {
    // Y: a double-click on "0.000E-0" chooses and closes in one gesture.
    EXPECT_EQ(chooseBy(d().label2,
                       [](FormatChooser* c) { QTest::mouseDClick(c->option1[7], Qt::LeftButton); }),
              8);
    EXPECT_EQ(state().settings.YDataForm, 7);
    EXPECT_EQ(d().label2->text(), "0.000E-0");
    // X: closed at once, the format stays and the label shows its pattern again.
    movePointer({110, 200});
    // The readout has to differ from the bare pattern first, or finding "0.00" after the chooser
    // closes would prove nothing.
    ASSERT_EQ(d().label1->text(), "2.00");
    EXPECT_EQ(chooseBy(d().label1, [](FormatChooser* c) { QTest::keyClick(c, Qt::Key_Escape); }),
              3);
    EXPECT_EQ(state().settings.XDataForm, 3);
    EXPECT_EQ(d().label1->text(), "0.00");
    // FULL leaves the label empty.
    chooseBy(d().label1,
             [](FormatChooser* c) { QTest::mouseDClick(c->option1[0], Qt::LeftButton); });
    EXPECT_EQ(state().settings.XDataForm, 0);
    EXPECT_EQ(d().label1->text(), "");
    // Y opens on its own index, not the last one chosen for X.
    EXPECT_EQ(chooseBy(d().label2, [](FormatChooser* c) { QTest::keyClick(c, Qt::Key_Return); }),
              7);
}

}  // namespace
