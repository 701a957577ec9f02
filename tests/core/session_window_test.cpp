// SPDX-License-Identifier: MIT
// Sessions on the real window: saved by their keys and opened again as the
// work was, the picture looked for, and refusals that leave the work alone.

#include <QFile>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "file_dialog.h"
#include "main_window_fixture.h"
#include "session_file.h"
#include "table_export.h"

namespace {

// Saves, reopens, refuses and exports sessions by keys and calls on a real window, then compares
// the digitizing state and the bytes on disk. The fixture answers the file dialog from a queue of
// paths and records the calls, so a path has to be queued before the key that opens the dialog.
// saveWork makes known work and saves it; the tests copy state() at that point, open the file
// again and hand both states to expectSameWork. Messages are checked by count and text, and their
// answers are set beforehand.
std::string fileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    // The empty second iterator marks the end of the stream. A file that cannot be opened gives an
    // empty string, so a missing save shows up as a failed comparison.
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file dialog answered here: each run takes the next path (an empty one
// cancels), and the calls are kept.
class SessionWindowTest : public MainWindowTest {
protected:
    // The setter hands back the function it replaces, which is kept so that the destructor can put
    // it back.
    SessionWindowTest() {
        previousDialog_ = setFileDialogFunction([this](const FileDialogCall& call) {
            calls.push_back(call);
            FileDialogAnswer answer;
            // With no path queued the answer stays as constructed, but the call is already
            // recorded, so a dialog that should not appear still shows in calls.
            if (!dialogPaths.empty()) {
                answer.path = dialogPaths.front().toStdString();
                answer.chosen = !answer.path.empty();
                dialogPaths.pop_front();
            }
            return answer;
        });
    }
    // The installed function holds this fixture's address, so it must not stay in place after the
    // fixture is gone.
    ~SessionWindowTest() override { setFileDialogFunction(previousDialog_); }

    void press(QKeySequence keys) {
        QTest::keySequence(&window(), keys);
        // Runs what the key press left in the event queue, so that callers can check results at
        // once.
        QCoreApplication::processEvents();
    }

    // The work of openWithWork with names, a header, a typed axis value and
    // series 2 ticked, saved with `keys` to `name`.
    QString saveWork(QKeySequence keys, const QString& name) {
        openWithWork();
        // Letters outside ASCII and a comma here, and quotation marks in the next text, have to
        // survive being written and read back.
        d().text6->setText(QStringLiteral("Größe, µm"));
        d().text5->setText(QStringLiteral("Fig. \"2\""));
        typeInto(d().text4, QStringLiteral("1.00E3"));
        click(d().check1[1]);
        dialogPaths.push_back(tempPath(name));
        press(keys);
        return tempPath(name);
    }

    // Uses EXPECT throughout, so one run reports every field that differs. YaxisMax is the only
    // setting compared.
    void expectSameWork(const DigitizingState& a, const DigitizingState& b) {
        EXPECT_EQ(a.sampleCount, b.sampleCount);
        EXPECT_EQ(a.samplePixels, b.samplePixels);
        EXPECT_EQ(a.points.axisPointX, b.points.axisPointX);
        EXPECT_EQ(a.points.axisPointY, b.points.axisPointY);
        EXPECT_EQ(a.seriesName, b.seriesName);
        EXPECT_EQ(a.seriesSaveFlag, b.seriesSaveFlag);
        EXPECT_EQ(a.currentSeries, b.currentSeries);
        EXPECT_EQ(a.interactionMode, b.interactionMode);
        EXPECT_EQ(a.headerText, b.headerText);
        EXPECT_EQ(a.settings.YaxisMax, b.settings.YaxisMax);
    }

    // Each dialog run removes the front path; one left over would answer a later dialog.
    std::deque<QString> dialogPaths;
    std::vector<FileDialogCall> calls;

private:
    FileDialogFunction previousDialog_;
};

// Makes the round trip twice: Ctrl+S leaves the picture outside the session, Ctrl+Alt+S puts it
// inside.
TEST_F(SessionWindowTest, OpensTheWorkAsItWasAndSavesTheSameBytesAgain) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        const QString path = saveWork(keys, QStringLiteral("work.vardelk"));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].filters[0].description, "VARDELK session (*.vardelk)");
        EXPECT_EQ(calls[0].fileName, "first.vardelk") << "named after the picture";
        // The state, text and picture are copied now, because open() below replaces the window
        // they come from.
        const DigitizingState saved = state();
        const QString yEndText = d().text4->text();
        const QImage picture = window().document().picture;
        const std::string bytes = fileBytes(path);
        const bool embedded = keys == QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
        // Comparing the two truth values checks both ways: the embedded kind must be there after
        // Ctrl+Alt+S and absent after Ctrl+S.
        EXPECT_EQ(bytes.find("\"kind\": \"embedded\"") != std::string::npos, embedded);
        if (embedded) {
            // The picture inside is all the session needs.
            QFile::remove(tempPath(QStringLiteral("first.bmp")));
        }

        open();  // a fresh window, whose open dialog picks the session
        calls.clear();
        dialogPaths.push_back(path);
        press(QKeySequence(Qt::CTRL | Qt::Key_O));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].filters[0].description, "VARDELK session (*.vardelk)");
        EXPECT_GE(calls[0].filters.size(), 2u) << "pictures in a second filter";
        expectSameWork(state(), saved);
        // Both are brought to one format, since QImage's comparison also looks at the format and
        // not just at the colours.
        EXPECT_EQ(window().document().picture.convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(d().text4->text(), yEndText);
        EXPECT_EQ(d().text6->text(), QStringLiteral("Größe, µm"));
        EXPECT_TRUE(d().option1[2]->isChecked());
        // Series 1 has two samples, and its box shows the count padded to four characters.
        EXPECT_EQ(d().check1[0]->text(), QStringLiteral("   2"));
        EXPECT_EQ(d().command5->text(), QStringLiteral("&Stop"));
        EXPECT_TRUE(isRed(pixel(116, 120))) << "the current series' samples are drawn";
        EXPECT_TRUE(messages.empty());

        // Ctrl+S goes to the session's file without a dialog, and without a
        // change writes the same bytes.
        calls.clear();
        // With the old file gone, the bytes read below can only come from this second save.
        QFile::remove(path);
        press(QKeySequence(Qt::CTRL | Qt::Key_S));
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(fileBytes(path), bytes);
        calls.clear();
        // Both passes use the same name, so the next one must not find this pass's file.
        QFile::remove(path);
    }
}

TEST_F(SessionWindowTest, LooksForThePictureAndAsksWhenItIsAnother) {
    const QString path = saveWork(QKeySequence(Qt::CTRL | Qt::Key_S), "work.vardelk");
    const DigitizingState saved = state();
    const QString picture = tempPath(QStringLiteral("first.bmp"));
    const std::filesystem::path elsewhere = tempPath(QStringLiteral("moved")).toStdString();
    std::filesystem::create_directory(elsewhere);
    // It has the 400 by 300 size of the work's own picture, so the size does not tell them apart.
    const QString other = pictureFile(QStringLiteral("other.bmp"), {400, 300}, Qt::green);

    // The answers and dialog paths also say how many questions and file dialogs the case expects:
    // one empty path means one dialog, cancelled.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::deque<MessageAnswer> answers;
        std::deque<QString> dialog;
        bool opens;
    };
    // The order matters, as each case builds on the files the one before left: first.bmp is moved,
    // renamed to found.bmp, still missing in the third case, then replaced by the green picture,
    // which the last case uses again.
    const Case cases[] = {
        {"beside the session by name, after a move of both",
         [&] {
             std::filesystem::copy_file(path.toStdString(), elsewhere / "work.vardelk");
             // Moved and not copied, so that the picture is no longer at its old place and only
             // the one beside the session can be found.
             std::filesystem::rename(picture.toStdString(), elsewhere / "first.bmp");
         },
         {},
         {},
         true},
        {"not found: the user finds it",
         [&] { std::filesystem::rename(elsewhere / "first.bmp", elsewhere / "found.bmp"); },
         {},
         {QString::fromStdString((elsewhere / "found.bmp").string())},
         true},
        {"not found and the search cancelled", [] {}, {}, {QString()}, false},
        {"another picture of that name, and the user goes on",
         [&] { QFile::copy(other, QString::fromStdString((elsewhere / "first.bmp").string())); },
         {MessageAnswer::Yes},
         {},
         true},
        {"another picture of that name, and the user stops", [] {}, {MessageAnswer::No}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Each case gets a fresh window, so a refused session can be checked against an empty
        // state.
        open();
        messages.clear();
        answers = c.answers;
        dialogPaths = c.dialog;
        calls.clear();
        const bool opened = window().openSessionFile(elsewhere / "work.vardelk");
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(calls.size(), c.dialog.size());
        EXPECT_EQ(messages.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The picture \"")));
        }
        if (opened) {
            expectSameWork(state(), saved);
        } else {
            EXPECT_EQ(state().sampleCount, DigitizingState{}.sampleCount) << "nothing opened";
            EXPECT_TRUE(window().document().picture.isNull());
        }
    }
}

TEST_F(SessionWindowTest, RefusesADamagedSessionAndKeepsTheWork) {
    openWithWork();
    const DigitizingState before = state();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // The first text breaks off inside an object; the second is complete JSON with a version one
    // too high.
    const Case cases[] = {
        {"cut.vardelk", "{\"format\": \"VARDELK session\", \"version\": 1, \"axes\": {",
         "It is damaged: line 1, column"},
        {"new.vardelk", "{\"format\": \"VARDELK session\", \"version\": 2}",
         "It is of version 2; this program reads versions up to 1."},
    };
    for (const Case& c : cases) {
        messages.clear();
        const QString path = file(c.name, c.bytes);
        // Named like a picture or not, the content decides.
        EXPECT_FALSE(window().openNamedFile(path.toStdString()));
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_TRUE(messages[0].text.startsWith(
            QStringLiteral("The session file \"%1\" cannot be opened.\n%2").arg(path, c.reason)))
            << messages[0].text.toStdString();
        // The work is made once before the loop, so the second refusal also shows that the first
        // did no harm.
        expectSameWork(state(), before);
    }
}

TEST_F(SessionWindowTest, AsksBeforeUnsavedPointsAreLostAndOpensFromTheCommandLine) {
    // The .png ending makes the start from the command line below depend on the content and not on
    // the name.
    const QString path = saveWork(QKeySequence(Qt::CTRL | Qt::Key_S), "named-like.png");
    const DigitizingState saved = state();
    // Saved work goes without a question.
    EXPECT_TRUE(window().openSessionFile(path.toStdString()));
    EXPECT_TRUE(messages.empty());
    // A point more is not saved: No keeps it, Yes opens the session.
    clickPicture({200, 100});
    const DigitizingState unsaved = state();
    // No comes first, because Yes gives up the added point that the comparison with unsaved needs.
    answers = {MessageAnswer::No};
    EXPECT_FALSE(window().openSessionFile(path.toStdString()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].defaultButton, MessageAnswer::No);
    expectSameWork(state(), unsaved);
    answers = {MessageAnswer::Yes};
    EXPECT_TRUE(window().openSessionFile(path.toStdString()));
    expectSameWork(state(), saved);

    StartupData start = firstStart();
    // Index 1 is the first argument after the program's name, the one a start opens.
    start.commandArgs[1] = path.toStdString();
    open(start);
    expectSameWork(state(), saved);
    EXPECT_EQ(window().sessionFile(), path.toStdString());
}

TEST_F(SessionWindowTest, CtrlShiftEWritesTheTableAsCsv) {
    openWithWork();
    d().text6->setText(QStringLiteral("B"));
    dialogPaths.push_back(tempPath(QStringLiteral("table.csv")));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileName, "first.csv");
    EXPECT_EQ(calls[0].defaultExtension, "csv");
    // Series 1 ticked (two samples), series 3 current and ticked (one).
    EXPECT_EQ(fileBytes(tempPath(QStringLiteral("table.csv"))),
              "Data 1 X,Data 1 Y,B X,B Y\n"
              "0.17,2.50E-1,0.23,6.50E-1\n"
              "0.33,5.00E-1,,\n");
}

}  // namespace
