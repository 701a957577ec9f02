// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "file_dialog.h"
#include "message_box.h"
#include "output_text.h"
#include "preview_window.h"
#include "save_fault_targets.h"

// Saving from the preview where the file cannot be written: the user is told
// which file and why, the preview stays open with its text for another try,
// and nothing on the disk is half-written or replaced.

namespace {

const QString kOutput = QString::fromUtf8(
    "% made by VARDELK (VARDELK developers) ver1.11  24/05/17 14:03:09 \r\n"
    "% \tGröße\t\r\n"
    "1.00\t2.5\t\r\n");

class PreviewSaveFaultsTest : public testing::Test {
protected:
    PreviewSaveFaultsTest() {
        previousMessages_ = setMessageHandler([this](QWidget*, const MessageRequest& request) {
            messages.push_back(request);
            return MessageAnswer::Ok;
        });
        previousDialog_ = setFileDialogFunction([this](const FileDialogCall&) {
            return FileDialogAnswer{true, target_, 0};
        });
    }
    ~PreviewSaveFaultsTest() override {
        setMessageHandler(previousMessages_);
        setFileDialogFunction(previousDialog_);
    }

    void saveTo(const QString& path) {
        target_ = QFile::encodeName(path).toStdString();
        QTest::mouseClick(preview.command2, Qt::LeftButton);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    PreviewWindow preview;
    std::vector<MessageRequest> messages;

private:
    std::string target_;
    MessageHandler previousMessages_;
    FileDialogFunction previousDialog_;
};

TEST_F(PreviewSaveFaultsTest, AFailedSaveSaysWhyKeepsThePreviewAndWritesNothing) {
    {
        QFile plain(path("plain"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("kept");
    }
    {
        QFile readOnly(path("read-only.dat"));
        ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
        readOnly.write("kept");
        ASSERT_TRUE(
            readOnly.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    const QString full = fullDevice(folder.path());
    const QStringList before = entries();

    preview.setOutputText(kOutput);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"a path under a regular file", path("plain/out.dat")},
        {"a full disk", full},
        // Opening a pipe for writing waits for a reader: the program would hang.
        {"a named pipe nobody reads", path("pipe")},
        // The user's own protection, which holds for the superuser too.
        {"a file the user made read-only", path("read-only.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        saveTo(c.path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(c.path)))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].text.count('\n'), 1) << "the file, then the reason";
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(preview.outputText(), kOutput);
        EXPECT_EQ(entries(), before) << "no temporary or partial file";
    }
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), "kept");
    QFile readOnly(path("read-only.dat"));
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_EQ(readOnly.readAll(), "kept");
    EXPECT_EQ(readOnly.permissions() & QFile::WriteOwner, 0) << "still read-only";
    EXPECT_FALSE(QFileInfo(path("pipe")).isFile()) << "the pipe stays a pipe";
    EXPECT_FALSE(QFileInfo(full).isFile()) << "the device stays a device";

    // The next try, to a file that can be written, saves the text and closes.
    saveTo(path("out.dat"));
    EXPECT_FALSE(preview.isVisible());
    QFile out(path("out.dat"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), kOutput.toUtf8());
}

// Whatever the user pasted into the name and header boxes, the table leaves
// the preview (saved or copied) exactly as it was assembled: no character of
// theirs becomes a line break of the preview's text box.
TEST(PreviewRoundTrip, TheTableLeavesThePreviewAsAssembled) {
    const char* const texts[] = {
        "two\r\nlines",
        "lone\rCR",
        "lone\nLF",
        "tab\there",
        "line\u2028separator",
        "para\u2029graph",
        "frame\ufdd0mark\ufdd1",
        "no\u00a0break",
        "\u6e2c\u5b9a \u00b5m",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DigitizingState state;
        state.headerText = text;
        state.seriesName[0] = text;
        state.sampleCount[0] = 1;
        const std::string table = buildOutputText(state, {2024, 5, 17, 14, 3, 9});
        PreviewWindow preview;
        preview.setOutputText(QString::fromUtf8(table.data(), qsizetype(table.size())));
        EXPECT_EQ(preview.outputText().toUtf8().toStdString(), table);
    }
}

}  // namespace
