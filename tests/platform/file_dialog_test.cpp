// SPDX-License-Identifier: MIT
#include "file_dialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modal_answers.h"

namespace {

using namespace std::string_literals;

// Checks the file dialog request code from two sides. The first tests put a canned answer in place
// of the dialog, so that text conversion, flags, status values and buffers can be compared
// exactly. The later ones run Qt's own dialog and work its widgets through steps queued
// beforehand, in a temporary folder that is the current directory meanwhile. In both, a request is
// prepared first, then adjusted, then run, and the chosen path is read back from its buffers. The
// dialog function and the current directory are shared by the whole process, so a helper or
// fixture puts them back.
const std::string kPictureFilter = " bmp file(*.bmp)|*.bmp| all files(*.*)|*.*||";
const std::string kDataFilter = " data file(*.dat)|*.dat|all files(*.*)|*.*||";

// Answers every dialog with `answer` and keeps the last call it saw.
class AnsweredDialog {
public:
    // The installed function captures `this`, so the object must stay where it was made until its
    // destructor has taken the function out again.
    explicit AnsweredDialog(FileDialogAnswer answer) {
        previous_ = setFileDialogFunction([this, answer](const FileDialogCall& call) {
            call_ = call;
            ++runs_;
            return answer;
        });
    }
    // Without this the QtFileDialogTest cases would call a function whose object is gone instead
    // of reaching Qt's dialog.
    ~AnsweredDialog() { setFileDialogFunction(previous_); }

    const FileDialogCall& call() const { return call_; }
    int runs() const { return runs_; }

private:
    FileDialogFunction previous_;
    FileDialogCall call_;
    int runs_ = 0;
};

TEST(FileDialogText, SeparatorsToNul) {
    struct Row {
        std::string text;
        char separator;
        std::string result;
    };
    // The s suffix matters: a plain literal would be cut at its first NUL on becoming a
    // std::string, and the expected text would end after " bmp file(*.bmp)".
    const std::vector<Row> rows = {
        {kPictureFilter, '|', " bmp file(*.bmp)\0*.bmp\0 all files(*.*)\0*.*\0\0"s},
        {"", '|', ""},
        {"no separator here", '|', "no separator here"},
        {"a;b", ';', "a\0b"s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(separatorsToNul(row.text, row.separator), row.result);
    }
    // Separators are replaced one for one, so the size stays that of the input: 16 + 1 + 5 + 1 for
    // the first pair, 15 + 1 + 3 + 2 for the second, 44 in all. The two closing NULs count as part
    // of the text.
    EXPECT_EQ(separatorsToNul(kPictureFilter, '|').size(), 44u);
}

TEST(FileDialogText, TextBeforeNul) {
    struct Row {
        std::string text;
        std::string result;
    };
    // The cut is at the first NUL whatever follows: "a/b.c\0d\0" gives "a/b.c", a leading NUL
    // gives an empty text, and a text without a NUL comes back whole.
    const std::vector<Row> rows = {
        {"", ""},
        {"\0abc"s, ""},
        {"abc\0\0\0\0"s, "abc"},
        {"a/b.c\0d\0"s, "a/b.c"},
        {"no nul at all", "no nul at all"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(textBeforeNul(row.text), row.result);
    }
}

TEST(FileDialogRequestTest, PreparingResetsRecordAndFlags) {
    QWidget owner;
    // A chosen path with an extension, so that the run leaves a nonzero nFileExtension for the
    // second preparation to clear.
    AnsweredDialog dialog({true, "/data/graph.bmp", 0});
    FileDialogRequest request;
    prepareFileDialog(request, true, kPictureFilter, &owner);
    EXPECT_TRUE(request.isOpenDialog);
    EXPECT_EQ(request.dialogFlags, 0x2002u);
    EXPECT_EQ(request.filterText, separatorsToNul(kPictureFilter, '|'));
    EXPECT_EQ(request.dialogRecord.hwndOwner, &owner);
    EXPECT_EQ(request.dialogRecord.lStructSize, sizeof(FileDialogRecord));

    request.dialogFlags |= kHideReadOnlyFlag;
    ASSERT_EQ(runFileDialog(request), 1);
    // Shows that the run did write the record; otherwise the check for 0 after the second
    // preparation would pass without any reset.
    EXPECT_NE(request.dialogRecord.nFileExtension, 0);

    // A second preparation forgets the flags the caller added and the last run.
    prepareFileDialog(request, false, kDataFilter, nullptr);
    EXPECT_FALSE(request.isOpenDialog);
    EXPECT_EQ(request.dialogFlags, 0x2002u);
    // The record's own Flags are 0 after preparing, while the starting flags 0x2002 stand in
    // dialogFlags.
    EXPECT_EQ(request.dialogRecord.Flags, 0u);
    EXPECT_EQ(request.dialogRecord.nFileExtension, 0);
    EXPECT_EQ(request.dialogRecord.hwndOwner, nullptr);
}

TEST(FileDialogRequestTest, TheDialogGetsWhatTheRequestSays) {
    QWidget owner;
    AnsweredDialog dialog({false, "", 0});
    FileDialogRequest request;
    prepareFileDialog(request, false, kDataFilter, &owner);
    // Flags are added after preparing, since prepareFileDialog sets dialogFlags back to 0x2002.
    request.dialogFlags |= kHideReadOnlyFlag;
    request.defaultExtension = "dat";
    EXPECT_EQ(runFileDialog(request), 2);

    const FileDialogCall& call = dialog.call();
    EXPECT_EQ(call.owner, &owner);
    EXPECT_FALSE(call.isOpenDialog);
    // 0x2002 with kHideReadOnlyFlag added is 0x2006: the dialog receives the starting flags and
    // the caller's together.
    EXPECT_EQ(call.flags, 0x2006u);
    EXPECT_EQ(call.defaultExtension, "dat");
    EXPECT_EQ(call.title, "");
    EXPECT_EQ(call.initialDirectory, "");
    // Four texts between the bars make two pairs of description and pattern; the closing "||" adds
    // no empty third one. The leading blank of the first description is still there at this stage.
    ASSERT_EQ(call.filters.size(), 2u);
    EXPECT_EQ(call.filters[0].description, " data file(*.dat)");
    EXPECT_EQ(call.filters[0].pattern, "*.dat");
    EXPECT_EQ(call.filters[1].description, "all files(*.*)");
    EXPECT_EQ(call.filters[1].pattern, "*.*");

    // The buffers go in NUL-filled and come back as the dialog left them.
    EXPECT_EQ(request.fileBuffer, std::string(kFileBufferLength, '\0'));
    EXPECT_EQ(request.fileTitleBuffer, std::string(kFileTitleBufferLength, '\0'));
    EXPECT_EQ(request.dialogRecord.nMaxFile, kFileBufferLength);
    EXPECT_EQ(request.dialogRecord.nMaxFileTitle, kFileTitleBufferLength);
    // Running leaves dialogFlags as the caller set them.
    EXPECT_EQ(request.dialogFlags, 0x2006u);
}

// An empty filter text must give an empty list, not one blank filter, and "/data/run" must come
// back without an added extension.
TEST(FileDialogRequestTest, NoFilterAndNoDefaultExtension) {
    AnsweredDialog dialog({true, "/data/run", 0});
    FileDialogRequest request;
    prepareFileDialog(request, false, "", nullptr);
    ASSERT_EQ(runFileDialog(request), 1);
    EXPECT_TRUE(dialog.call().filters.empty());
    EXPECT_EQ(dialog.call().defaultExtension, "");
    EXPECT_EQ(chosenFilePath(request), "/data/run");
    EXPECT_EQ(chosenFileExtension(request), "");
}

TEST(FileDialogRequestTest, Statuses) {
    struct Row {
        FileDialogAnswer answer;
        int status;
        std::uint32_t error;
    };
    // Status 1 is a chosen file, 2 a cancelled dialog and 0 a failure. A nonzero error decides
    // over `chosen`: {true, "/data/graph.bmp", 0x3002} still gives 0. The last path is one byte
    // longer than the whole buffer, so a run that the dialog answered without an error fails
    // afterwards, while its path is being stored.
    const std::vector<Row> rows = {
        {{true, "/data/graph.bmp", 0}, 1, 0},
        {{false, "", 0}, 2, 0},
        {{false, "", 0xFFFF}, 0, 0xFFFF},
        {{true, "/data/graph.bmp", 0x3002}, 0, 0x3002},
        // A path that does not fit the file buffer
        {{true, "/" + std::string(kFileBufferLength, 'a'), 0}, 0, kBufferTooSmallError},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "chosen " << row.answer.chosen << " error "
                                        << row.answer.error << " path " << row.answer.path.size());
        // Made anew for each row; its destructor puts the earlier function back before the next
        // row installs its own.
        AnsweredDialog dialog(row.answer);
        FileDialogRequest request;
        prepareFileDialog(request, true, kPictureFilter, nullptr);
        EXPECT_EQ(runFileDialog(request), row.status);
        EXPECT_EQ(request.dialogError, row.error);
    }
}

TEST(FileDialogRequestTest, ChosenPathAndExtension) {
    struct Row {
        std::string path;
        std::string extension;
        std::string title;
    };
    // The extension is what follows the last dot of the file name, in the case it was written. A
    // dot in a folder name does not count ("/data/run.2/graph" has none), and a dot at the very
    // end gives an empty extension while the title keeps it.
    const std::vector<Row> rows = {
        {"/data/graph.bmp", "bmp", "graph.bmp"},
        {"/data/GRAPH.BMP", "BMP", "GRAPH.BMP"},
        {"/data/Graph.Bmp", "Bmp", "Graph.Bmp"},
        {"/data/graph", "", "graph"},
        {"/data/graph.v2.bmp", "bmp", "graph.v2.bmp"},
        {"/data/run.2/graph", "", "graph"},
        {"/data/graph.", "", "graph."},
        {"/data/a long file name of many letters.dat", "dat",
         "a long file name of many letters.dat"},
        {"/データ/グラフ.bmp", "bmp", "グラフ.bmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        AnsweredDialog dialog({true, row.path, 0});
        FileDialogRequest request;
        prepareFileDialog(request, true, kPictureFilter, nullptr);
        ASSERT_EQ(runFileDialog(request), 1);
        EXPECT_EQ(chosenFilePath(request), row.path);
        EXPECT_EQ(chosenFileExtension(request), row.extension);
        EXPECT_EQ(textBeforeNul(request.fileTitleBuffer), row.title);
        // The buffer keeps its fixed size after a run, so its size says nothing about the path;
        // the path has to be cut out at the first NUL.
        EXPECT_EQ(request.fileBuffer.size(), kFileBufferLength);
        // The offset counts bytes, not characters: 6 for "/data/graph.bmp", but 11 for
        // "/データ/グラフ.bmp", whose folder name takes 9 bytes in UTF-8.
        EXPECT_EQ(request.dialogRecord.nFileOffset, row.path.rfind('/') + 1);
    }
}

// The real dialog, answered through its own widgets.
class QtFileDialogTest : public testing::Test {
protected:
    // The tests type bare names such as "run" and expect them in folder_, so the dialog has to
    // start there. The old directory is kept because a finished dialog changes the current one as
    // well.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    // Runs before folder_ is destroyed, so the process has left the temporary folder by the time
    // it is removed.
    void TearDown() override { QDir::setCurrent(previousDirectory_); }

    // Types into the line edit by the object name it has in Qt's own dialog; a native dialog would
    // have no such child. accept() is protected in QFileDialog, hence the call by name through the
    // meta-object.
    static ModalAnswers::Step typeName(const QString& name) {
        return {"QFileDialog", [name](QWidget* w) {
                    auto* dialog = static_cast<QFileDialog*>(w);
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
                    QMetaObject::invokeMethod(dialog, "accept");
                }};
    }
    static ModalAnswers::Step cancel() {
        return {"QFileDialog", [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); }};
    }
    // `text`, when given, receives the question and must outlive the run. The box must have the
    // button asked for, as button() returns null for one it lacks.
    static ModalAnswers::Step answer(QMessageBox::StandardButton button, QString* text = nullptr) {
        return {"QMessageBox", [button, text](QWidget* w) {
                    auto* box = static_cast<QMessageBox*>(w);
                    // Read before the click, which closes the box.
                    if (text != nullptr) {
                        *text = box->text();
                    }
                    box->button(button)->click();
                }};
    }

    // The steps must be in place before runFileDialog, which does not return until the dialog has
    // closed. done() then fails the test if an expected dialog or question did not come.
    int run(FileDialogRequest& request, std::vector<ModalAnswers::Step> steps) {
        ModalAnswers answers(std::move(steps));
        const int status = runFileDialog(request);
        EXPECT_TRUE(answers.done());
        return status;
    }

    static FileDialogRequest openRequest() {
        FileDialogRequest request;
        prepareFileDialog(request, true, kPictureFilter, nullptr);
        request.dialogFlags |= kHideReadOnlyFlag;
        return request;
    }
    static FileDialogRequest saveRequest() {
        FileDialogRequest request;
        prepareFileDialog(request, false, kDataFilter, nullptr);
        request.dialogFlags |= kHideReadOnlyFlag;
        request.defaultExtension = "dat";
        return request;
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
    QString previousDirectory_;
};

TEST_F(QtFileDialogTest, FiltersInOrderFirstSelected) {
    FileDialogRequest request;
    prepareFileDialog(request, true, kPictureFilter, nullptr);
    QStringList filters;
    QString selected;
    // The filters are read inside the step because the dialog exists only while runFileDialog is
    // running.
    const int status = run(request, {{"QFileDialog", [&](QWidget* w) {
                                          auto* dialog = static_cast<QFileDialog*>(w);
                                          filters = dialog->nameFilters();
                                          selected = dialog->selectedNameFilter();
                                          dialog->reject();
                                      }}});
    EXPECT_EQ(status, 2);
    // Qt drops the leading blank of a description; "*.*" takes names without a dot too.
    EXPECT_EQ(filters, QStringList({"bmp file(*.bmp) (*.bmp)", "all files(*.*) (*)"}));
    // The selected filter reads without the pattern in brackets that nameFilters() shows after the
    // description.
    EXPECT_EQ(selected, "bmp file(*.bmp)");
}

TEST_F(QtFileDialogTest, NewNameGetsDefaultExtensionAfterCreateQuestion) {
    FileDialogRequest request = saveRequest();
    QString question;
    // Only "run" is typed, yet the question names run.dat: the extension is added before the
    // dialog looks whether the file exists.
    ASSERT_EQ(run(request, {typeName("run"), answer(QMessageBox::Yes, &question)}), 1);
    EXPECT_EQ(QString::fromStdString(chosenFilePath(request)), path("run.dat"));
    EXPECT_EQ(chosenFileExtension(request), "dat");
    EXPECT_TRUE(question.contains("run.dat")) << question.toStdString();
    EXPECT_FALSE(QFile::exists(path("run.dat")));  // the dialog only names it
}

TEST_F(QtFileDialogTest, NameWithADotKeepsItsOwnExtension) {
    FileDialogRequest request = saveRequest();
    // The default extension "dat" is for names without one, so this does not become run.txt.dat.
    ASSERT_EQ(run(request, {typeName("run.txt"), answer(QMessageBox::Yes)}), 1);
    EXPECT_EQ(QString::fromStdString(chosenFilePath(request)), path("run.txt"));
}

TEST_F(QtFileDialogTest, RefusingToCreateKeepsTheDialogOpen) {
    FileDialogRequest request = saveRequest();
    // No leads back to the file dialog, so a third step has to cancel it; the status is then 2, as
    // for a plain cancel, and no path is left in the request.
    EXPECT_EQ(run(request, {typeName("run"), answer(QMessageBox::No), cancel()}), 2);
    EXPECT_EQ(chosenFilePath(request), "");
}

TEST_F(QtFileDialogTest, ReplacingAFileIsAskedFirst) {
    QFile existing(path("old.dat"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    FileDialogRequest request = saveRequest();
    QString question;
    // Typed without its extension, so that the existing old.dat is found only once "dat" has been
    // added.
    ASSERT_EQ(run(request, {typeName("old"), answer(QMessageBox::Yes, &question)}), 1);
    EXPECT_EQ(QString::fromStdString(chosenFilePath(request)), path("old.dat"));
    EXPECT_TRUE(question.contains("old.dat")) << question.toStdString();
}

TEST_F(QtFileDialogTest, OpenDialogTakesAnExistingFileWithoutAsking) {
    QFile existing(path("graph.BMP"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    FileDialogRequest request;
    prepareFileDialog(request, true, kPictureFilter, nullptr);
    request.dialogFlags |= kHideReadOnlyFlag;
    // No step for a message box is queued, since an existing file is to be opened without a
    // question. The upper-case extension comes back as typed.
    ASSERT_EQ(run(request, {typeName("graph.BMP")}), 1);
    EXPECT_EQ(QString::fromStdString(chosenFilePath(request)), path("graph.BMP"));
    EXPECT_EQ(chosenFileExtension(request), "BMP");
}

// A name the system cannot look at is no missing file: it is taken without
// the question whether to create it, for the open or save to give the reason.
TEST_F(QtFileDialogTest, ANameTheSystemCannotLookAtIsTakenAsTyped) {
    // The target is relative and is the link's own name, so following it leads back to itself and
    // the lookup fails with an error other than a missing file.
    ASSERT_EQ(::symlink("loop.bmp", path("loop.bmp").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("loop.dat", path("loop.dat").toLocal8Bit().constData()), 0);
    struct Row {
        const char* what;
        bool open;
        QString name;
    };
    // 296 letters and a four-letter ending make 300 bytes, beyond the 255 that common Linux file
    // systems allow for one name.
    const Row rows[] = {
        {"open, a loop of links", true, "loop.bmp"},
        {"open, a name of 300 bytes", true, QString(296, 'n') + ".bmp"},
        {"save, a loop of links", false, "loop.dat"},
        {"save, a name of 300 bytes", false, QString(296, 'n') + ".dat"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FileDialogRequest request = row.open ? openRequest() : saveRequest();
        QString question;
        // A question, if one came, is refused and the dialog cancelled.
        ModalAnswers answers({typeName(row.name), answer(QMessageBox::No, &question), cancel()});
        // Called directly rather than through run(), which would demand that the steps for the
        // question and the cancel be used up; here they are to be left over.
        EXPECT_EQ(runFileDialog(request), 1);
        EXPECT_EQ(chosenFilePath(request), path(row.name).toStdString());
        EXPECT_EQ(question.toStdString(), "");
    }
}

TEST_F(QtFileDialogTest, NextDialogStartsWhereTheLastOneEnded) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir("pictures"));
    // Moves away from folder_, so that the relative name "pictures/new" can land there only by way
    // of initialDirectory.
    QDir::setCurrent(QDir::tempPath());
    FileDialogRequest request = saveRequest();
    request.initialDirectory = folder_.path().toStdString();
    QString started;
    ASSERT_EQ(run(request, {typeName("pictures/new"), answer(QMessageBox::Yes)}), 1);
    // The current directory becomes the folder of the chosen file, not the one the dialog started
    // in.
    EXPECT_EQ(QDir::currentPath(), path("pictures"));

    // No initialDirectory is set here, so the start folder comes from what the last dialog left
    // behind.
    FileDialogRequest next = saveRequest();
    run(next, {{"QFileDialog", [&](QWidget* w) {
                    started = static_cast<QFileDialog*>(w)->directory().absolutePath();
                    static_cast<QFileDialog*>(w)->reject();
                }}});
    EXPECT_EQ(started, path("pictures"));
}

// Ends the test program with a message when it is still alive `bound` after
// it was made: a dialog that hangs for good cannot fail a test by itself.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds bound, std::string what)
        : thread_([this, bound, what = std::move(what)] {
              std::unique_lock lock(mutex_);
              // The predicate covers a stop set before the wait began as well as spurious
              // wake-ups; the result is false only when the bound has passed with stop_ still
              // false.
              if (!stopped_.wait_for(lock, bound, [this] { return stop_; })) {
                  std::fprintf(stderr, "still waiting after %lld ms: %s\n",
                               static_cast<long long>(bound.count()), what.c_str());
                  // Leaves without destructors or exit handlers, which could themselves wait for
                  // the thread that hangs.
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            // The lock is held in a block of its own: the thread needs the mutex to wake from its
            // wait, so joining with it held would deadlock.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    // Declared last, so that the mutex, the condition and stop_ are ready before the thread that
    // uses them starts.
    std::thread thread_;
};

// Qt guesses a file's type from its contents; in these folders reading a file
// blocks (a FIFO, /proc/kmsg) or has effects. Each dialog must list its folder
// (a subfolder shows with its type) and close again within a second: a read
// that blocks holds the dialog's lister, and closing waits for it.
TEST_F(QtFileDialogTest, FoldersOfSpecialFilesListAndCloseAtOnce) {
    // Opening a FIFO for reading waits until someone opens it for writing, and here nobody does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder_.path()).mkdir("pictures"));
    QFile picture(path("graph.bmp"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    struct Row {
        QString folder;
        QString folderInside;
    };
    const Row rows[] = {
        {"/proc", "sys"},
        {"/sys", "kernel"},
        {"/dev", "shm"},
        {folder_.path(), "pictures"},
    };
    for (const Row& row : rows) {
        for (const bool open : {true, false}) {
            const std::string what =
                (open ? "the open dialog in " : "the save dialog in ") + row.folder.toStdString();
            SCOPED_TRACE(what);
            FileDialogRequest request = open ? openRequest() : saveRequest();
            request.initialDirectory = row.folder.toStdString();
            QString type;
            // Made inside the step, when the dialog is up, but owned out here so that it still
            // runs while the dialog closes and runFileDialog returns.
            std::optional<Watchdog> watchdog;
            run(request, {{"QFileDialog", [&](QWidget* w) {
                               watchdog.emplace(std::chrono::milliseconds(1000), what);
                               auto* dialog = static_cast<QFileDialog*>(w);
                               auto* model = dialog->findChild<QFileSystemModel*>();
                               QElapsedTimer waited;
                               waited.start();
                               // The model's lister works in another thread and its results arrive
                               // as events, so the loop has to process events instead of sleeping.
                               // It gives up after a second, leaving `type` empty for the check
                               // below.
                               while (type.isEmpty() && waited.elapsed() < 1000) {
                                   QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                                   // Column 2 of QFileSystemModel is the type. The entry is looked
                                   // up anew on each pass, as its type may not have been listed
                                   // yet.
                                   const QModelIndex entry =
                                       model->index(row.folder + "/" + row.folderInside, 2);
                                   type = model->data(entry).toString();
                               }
                               dialog->reject();
                           }}});
            // Stops the clock once the dialog has closed, so the bound covers listing and closing
            // together.
            watchdog.reset();
            EXPECT_FALSE(type.isEmpty()) << row.folderInside.toStdString() << " not listed";
        }
    }
    // QtProject is the settings file in which Qt's file dialog keeps its history; fileName() only
    // works out the path and does not create the file.
    const QString folderHistory = QSettings(QSettings::UserScope, "QtProject").fileName();
    EXPECT_FALSE(QFile::exists(folderHistory))
        << "Qt kept the dialog's folder history in " << folderHistory.toStdString();
}

}  // namespace
