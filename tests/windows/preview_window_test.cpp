// SPDX-License-Identifier: MIT
#include "preview_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "file_dialog.h"
#include "message_box.h"
#include "modal_answers.h"

namespace {

// Sends mouse, keyboard and resize events to a PreviewWindow and checks what reaches the screen,
// the disk and the clipboard. The fixture loads this sample text and swaps the message handler and
// the file dialog function for recorders, so a test sets dialogAnswer, clicks command2, then reads
// the recorded calls and the file in its temporary folder. The sample holds CRLF line ends and a
// no-break space, which QTextDocument::toPlainText would return as a bare line feed and a plain
// space.
const QString kOutput = QString::fromUtf8(
    "% made by VARDELK (VARDELK developers) ver1.11  24/05/17 14:03:09 \r\n"
    "% 測定\xc2\xa0グラフ\r\n"
    "% \tA\t\r\n"
    "1.00\t2.5\t\r\n"
    "|\t|\t\r\n");

// In these rows the box is the width less 400 and the height less 1500, and the buttons lie 1200
// above the bottom edge: 7200 gives 5700 and 6000. Sizes stop at zero, but the button position
// does not: 1000 - 1200 is -200.
TEST(PreviewLayoutTest, FromTheOuterSize) {
    struct Row {
        int width, height;
        PreviewLayout layout;
    };
    const std::vector<Row> rows = {
        {9840, 7200, {200, 200, 9440, 5700, 6000}},
        {9840, 7800, {200, 200, 9440, 6300, 6600}},  // 600 taller: box taller, buttons lower
        {12000, 7200, {200, 200, 11600, 5700, 6000}},
        {400, 1500, {200, 200, 0, 0, 300}},
        {300, 1000, {200, 200, 0, 0, -200}},  // too small: no negative sizes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        const PreviewLayout l = layoutPreview(row.width, row.height);
        EXPECT_EQ(l.textLeft, row.layout.textLeft);
        EXPECT_EQ(l.textTop, row.layout.textTop);
        EXPECT_EQ(l.textWidth, row.layout.textWidth);
        EXPECT_EQ(l.textHeight, row.layout.textHeight);
        EXPECT_EQ(l.buttonTop, row.layout.buttonTop);
    }
}

class PreviewWindowTest : public testing::Test {
protected:
    PreviewWindowTest() {
        previousMessages_ = setMessageHandler([this](QWidget*, const MessageRequest& request) {
            messages.push_back(request);
            return MessageAnswer::Ok;
        });
        previousDialog_ = setFileDialogFunction([this](const FileDialogCall& call) {
            dialogCalls.push_back(call);
            return dialogAnswer;
        });
        preview.setOutputText(kOutput);
    }
    // The installed lambdas capture this fixture, so the previous functions must be back before
    // its members go; a destructor body runs before the members are destroyed.
    ~PreviewWindowTest() override {
        setMessageHandler(previousMessages_);
        setFileDialogFunction(previousDialog_);
    }

    // Focus and shortcuts need the active window, and activation may arrive later through the
    // event loop. A failed ASSERT here leaves this helper but not the calling test.
    void showActive() {
        preview.show();
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    }

    // A file that cannot be opened reads as empty, which still fails a comparison with the
    // non-empty sample.
    QByteArray fileContent(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void answerWith(const QString& path) { dialogAnswer = {true, path.toStdString(), 0}; }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    PreviewWindow preview;
    // Same value as the first case of CancelledOrFailedDialogClosesWithoutWriting: a save with
    // this default closes the preview and writes nothing.
    FileDialogAnswer dialogAnswer{false, "", 0};
    std::vector<FileDialogCall> dialogCalls;
    std::vector<MessageRequest> messages;

private:
    MessageHandler previousMessages_;
    FileDialogFunction previousDialog_;
};

TEST_F(PreviewWindowTest, DesignAndLayout) {
    EXPECT_EQ(preview.windowTitle(), "Preview");
    EXPECT_EQ(preview.geometry(), QRect(34, 153, 656, 480));
    EXPECT_NE(preview.minimumSize(), preview.maximumSize()) << "sizable";
    // A modal dialog that offers neither minimize nor maximize.
    EXPECT_EQ(preview.windowType(), Qt::Dialog);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(preview.text1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(preview.command2->text(), "&Save File");
    EXPECT_EQ(preview.command3->text(), "&Clipboard");
    EXPECT_EQ(preview.command1->text(), "Cancel");

    showActive();
    EXPECT_EQ(QApplication::focusWidget(), preview.command1);
    // Laid out from the outer size, which is the client size plus the frame.
    const QSize outer = preview.frameGeometry().size();
    // At 96 dpi a pixel is 15 twips: 200 twips is 13.33, so 13 pixels.
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    const auto expectLayout = [&](QSize outerSize) {
        const PreviewLayout l = layoutPreview(outerSize.width() * 15, outerSize.height() * 15);
        EXPECT_EQ(preview.text1->geometry(),
                  QRect(px(l.textLeft), px(l.textTop), px(l.textWidth), px(l.textHeight)));
        EXPECT_EQ(preview.command2->geometry(), QRect(24, px(l.buttonTop), 129, 41));
        EXPECT_EQ(preview.command3->geometry(), QRect(152, px(l.buttonTop), 137, 41));
        EXPECT_EQ(preview.command1->geometry(), QRect(288, px(l.buttonTop), 113, 41));
    };
    expectLayout(outer);
    // Holds where the platform adds no frame: 656 x 480 pixels is 9840 x 7200 twips, the first row
    // of the layout test, so 9440 becomes 629, 5700 becomes 380 and 6000 becomes 400.
    if (outer == preview.size()) {
        EXPECT_EQ(preview.text1->geometry(), QRect(13, 13, 629, 380));
        EXPECT_EQ(preview.command1->y(), 400);
    }

    // Taken before the resize, so the 40-pixel differences hold whatever the frame adds.
    const int textHeight = preview.text1->height();
    const int buttonTop = preview.command1->y();
    preview.resize(preview.width(), preview.height() + 40);  // 600 twips taller
    expectLayout(preview.frameGeometry().size());
    EXPECT_EQ(preview.text1->height(), textHeight + 40);
    EXPECT_EQ(preview.command1->y(), buttonTop + 40);
}

TEST_F(PreviewWindowTest, TabWalksTheControlsWithoutTouchingTheText) {
    showActive();
    // The loop starts with the focus in text1, so its first Tab is pressed inside the text box and
    // must move on to command2 instead of inserting a tab character.
    const std::vector<QWidget*> order = {preview.command2, preview.command3, preview.command1,
                                         preview.text1};
    ASSERT_EQ(QApplication::focusWidget(), preview.command1);
    QTest::keyClick(preview.command1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), preview.text1);
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    QTest::keyClick(preview.text1, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), preview.command1);
    EXPECT_EQ(preview.outputText(), kOutput);
}

TEST_F(PreviewWindowTest, LongLinesStayWhole) {
    const QString line = QString("1.2345\t").repeated(300);
    preview.setOutputText(line + "\r\n" + line + "\r\n");
    showActive();
    // Two lines and the empty one after the last line end make 3. lineCount counts laid-out lines,
    // so wrapping 2100 characters would raise it.
    EXPECT_EQ(preview.text1->document()->lineCount(), 3);
    EXPECT_GT(preview.text1->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(preview.outputText(), line + "\r\n" + line + "\r\n");
}

TEST_F(PreviewWindowTest, SaveWritesTheTextByteForByteAndCloses) {
    showActive();
    answerWith(path("out.dat"));
    QTest::mouseClick(preview.command2, Qt::LeftButton);
    EXPECT_EQ(fileContent(path("out.dat")), kOutput.toUtf8());
    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(messages.empty());

    ASSERT_EQ(dialogCalls.size(), 1u);
    const FileDialogCall& call = dialogCalls[0];
    EXPECT_FALSE(call.isOpenDialog);
    EXPECT_EQ(call.owner, &preview);
    EXPECT_EQ(call.flags, 0x2006u);
    EXPECT_EQ(call.defaultExtension, "dat");
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].description, " data file(*.dat)");
    EXPECT_EQ(call.filters[1].description, "all files(*.*)");
}

TEST_F(PreviewWindowTest, SaveTakesTheEditedText) {
    showActive();
    preview.text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(preview.text1, "2.00");
    // A Tab key would move the focus, so the tab character comes in by pasting.
    QGuiApplication::clipboard()->setText("\t3");
    QTest::keyClick(preview.text1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(preview.text1, Qt::Key_Return);
    answerWith(path("edited.dat"));
    QTest::mouseClick(preview.command2, Qt::LeftButton);
    // Return adds one line end, which is written as CRLF like the loaded ones.
    EXPECT_EQ(fileContent(path("edited.dat")), kOutput.toUtf8() + "2.00\t3\r\n");
}

TEST_F(PreviewWindowTest, AltSSaves) {
    showActive();
    answerWith(path("keys.dat"));
    // The shortcut comes from the & in the button's text. Qt shows the button pressed and clicks
    // it shortly after from a timer, so the test must run the event loop until clicked arrives.
    QSignalSpy clicked(preview.command2, &QPushButton::clicked);
    QTest::keyClick(&preview, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(clicked.wait(1000));
    EXPECT_EQ(fileContent(path("keys.dat")), kOutput.toUtf8());
}

TEST_F(PreviewWindowTest, CancelledOrFailedDialogClosesWithoutWriting) {
    const std::vector<FileDialogAnswer> answers = {{false, "", 0}, {true, "", 0xFFFF}};
    for (const FileDialogAnswer& answer : answers) {
        SCOPED_TRACE(answer.error);
        // The preview is closed after each answer and must be shown again for the next.
        showActive();
        dialogAnswer = answer;
        QTest::mouseClick(preview.command2, Qt::LeftButton);
        EXPECT_FALSE(preview.isVisible());
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(PreviewWindowTest, AFailedWriteSaysWhyAndKeepsThePreview) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
    // The first target is a directory, the second lies in a folder that does not exist; neither
    // can be opened as a file for writing.
    const QStringList targets = {path("taken"), path("missing/out.dat")};
    showActive();
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        messages.clear();
        answerWith(target);
        QTest::mouseClick(preview.command2, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(target)) << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].text.count('\n'), 1) << "file and reason";
        EXPECT_EQ(messages[0].title, "VARDELK");
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(preview.outputText(), kOutput);
    }
    // The text is still there for a name that works.
    answerWith(path("out.dat"));
    QTest::mouseClick(preview.command2, Qt::LeftButton);
    EXPECT_EQ(fileContent(path("out.dat")), kOutput.toUtf8());
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PreviewWindowTest, ClipboardTakesTheTextAndCloses) {
    showActive();
    preview.text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(preview.text1, "x");
    QTest::mouseClick(preview.command3, Qt::LeftButton);
    // The added x shows that the edited text is copied, not the text first loaded.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kOutput + "x");
    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(dialogCalls.empty());
}

TEST_F(PreviewWindowTest, WaysToCloseWithoutDoingAnything) {
    struct Row {
        const char* how;
        std::function<void(PreviewWindow&)> close;
    };
    // The point (500, 5) is bare window: the text box starts 13 pixels down and the buttons far
    // lower.
    const std::vector<Row> rows = {
        {"Cancel", [](PreviewWindow& p) { QTest::mouseClick(p.command1, Qt::LeftButton); }},
        {"Escape", [](PreviewWindow& p) { QTest::keyClick(p.text1, Qt::Key_Escape); }},
        {"click on the surface",
         [](PreviewWindow& p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(500, 5)); }},
        {"close box", [](PreviewWindow& p) { p.close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // A marker: a copy made while closing would replace it.
        QGuiApplication::clipboard()->setText("before");
        showActive();
        row.close(preview);
        EXPECT_FALSE(preview.isVisible());
        EXPECT_TRUE(dialogCalls.empty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    }
}

TEST_F(PreviewWindowTest, StaysOpenWhenShownRepaintedOrClickedOnItsControls) {
    showActive();
    preview.repaint();
    preview.hide();
    // Nothing below shows the window again, so a close caused by the clicks or the release is
    // still seen at the end.
    showActive();
    QTest::mouseClick(preview.text1->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(&preview, Qt::RightButton, {}, QPoint(500, 5));
    // A press that began elsewhere and ends on the surface is no click.
    QTest::mouseRelease(&preview, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_TRUE(preview.isVisible());
}

TEST(ShowPreviewTest, RunsModallyUntilLeft) {
    QGuiApplication::clipboard()->setText("before");
    // showPreview returns only once the preview is left, so the answer must be set up before the
    // call. The callback uses EXPECT because a failed ASSERT would return before the click that
    // ends the dialog.
    ModalAnswers answers({{"PreviewWindow", [](QWidget* w) {
                               auto* p = static_cast<PreviewWindow*>(w);
                               EXPECT_EQ(p->outputText(), kOutput);
                               EXPECT_TRUE(p->isModal());
                               QTest::mouseClick(p->command3, Qt::LeftButton);
                           }}});
    showPreview(nullptr, kOutput.toStdString());
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kOutput);
}

}  // namespace
