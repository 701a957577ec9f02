// SPDX-License-Identifier: MIT
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#include "child_faults.h"
#include "file_bytes.h"
#include "text_file.h"

// The output file in the states a user puts it in on purpose: protected,
// shared through a second link, with permissions of its own, reached through a
// link, or beside the leftovers of a program that was killed while saving.

namespace {

const QByteArray kText = "% made by VARDELK\r\n1.00\t2.5\t\r\n";

class SaveFileStatesTest : public testing::Test {
protected:
    void SetUp() override {
        // Open to everybody, so that only the file's own protection counts.
        ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), 0777), 0);
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QByteArray name(const QString& file) const { return QFile::encodeName(path(file)); }
    struct stat info(const QString& file) const {
        struct stat result {};
        ::lstat(name(file).constData(), &result);
        return result;
    }
    // The folder's names in order, one string, so that a failure prints them.
    std::string entries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name)
            .join(' ')
            .toStdString();
    }

private:
    QTemporaryDir folder_;
};

// The permission bits are the user's protection: the superuser heeds them too.
TEST_F(SaveFileStatesTest, AFileTheUserCannotWriteIsRefusedAndKept) {
    struct Case {
        const char* what;
        mode_t mode;
        bool asNobody;  // written by the user "nobody", not by the file's owner
    };
    const Case cases[] = {
        {"no write bit (chmod a-w)", 0444, false},
        {"read by its owner only", 0400, false},
        {"writable by its owner only, written by another user", 0644, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && ::geteuid() != 0) {
            continue;  // the file's owner is the user running the tests
        }
        writeFile(path("out.dat"), "old content\r\n");
        ASSERT_EQ(::chmod(name("out.dat").constData(), c.mode), 0);
        auto save = [&] {
            const TextFileWrite result = writeTextFile(path("out.dat"), kText);
            return !result.written && result.error == qt_error_string(EACCES);
        };
        EXPECT_TRUE(c.asNobody ? runInChild(dropPrivileges, save) : save());
        EXPECT_EQ(info("out.dat").st_mode & 07777, c.mode);
        ::chmod(name("out.dat").constData(), 0600);
        EXPECT_EQ(contentOf(path("out.dat")), "old content\r\n");
        EXPECT_EQ(entries(), "out.dat");
        ::unlink(name("out.dat").constData());
    }
}

TEST_F(SaveFileStatesTest, AReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {0600, 0640, 0664, 0755, 0604}) {
        SCOPED_TRACE(mode);
        writeFile(path("out.dat"), "old content\r\n");
        ASSERT_EQ(::chmod(name("out.dat").constData(), mode), 0);
        ASSERT_TRUE(writeTextFile(path("out.dat"), kText).written);
        EXPECT_EQ(contentOf(path("out.dat")), kText);
        EXPECT_EQ(info("out.dat").st_mode & 07777, mode);
    }
}

// A file the user keeps under two names stays one file: it is written in
// place, and both names show the new text.
TEST_F(SaveFileStatesTest, AFileWithASecondLinkIsWrittenInPlace) {
    writeFile(path("out.dat"), QByteArray(5000, 'x'));
    ASSERT_EQ(::link(name("out.dat").constData(), name("copy.dat").constData()), 0);
    const ino_t inode = info("out.dat").st_ino;
    for (const QByteArray& text : {kText, QByteArray(9000, 'y'), kText}) {
        ASSERT_TRUE(writeTextFile(path("out.dat"), text).written);
        EXPECT_EQ(contentOf(path("out.dat")), text);
        EXPECT_EQ(contentOf(path("copy.dat")), text);
        EXPECT_EQ(info("out.dat").st_ino, inode);
        EXPECT_EQ(info("out.dat").st_nlink, 2u);
    }
    EXPECT_EQ(entries(), "copy.dat out.dat");
}

// In place, a disk that fills up must not cut the file: the room for the
// longer text is taken before a byte of it is written.
TEST_F(SaveFileStatesTest, AFullDiskLeavesALinkedFileWhole) {
    const QByteArray old(3000, 'x');
    writeFile(path("out.dat"), old);
    ASSERT_EQ(::link(name("out.dat").constData(), name("copy.dat").constData()), 0);
    EXPECT_TRUE(runInChild([] { return limitFileSize(4000); },
                           [&] {
                               const TextFileWrite result =
                                   writeTextFile(path("out.dat"), QByteArray(5000, 'y'));
                               return !result.written && result.error == qt_error_string(EFBIG);
                           }));
    EXPECT_EQ(contentOf(path("copy.dat")), old);
}

// The target of a link is written, and a target that does not exist yet is
// created; a loop of links is a failure that says so.
TEST_F(SaveFileStatesTest, ALinkIsWrittenAtItsTarget) {
    ASSERT_TRUE(QDir(path(".")).mkdir("data"));
    ASSERT_EQ(::symlink("data/out.dat", name("out.dat").constData()), 0);
    ASSERT_TRUE(writeTextFile(path("out.dat"), kText).written);
    EXPECT_EQ(contentOf(path("data/out.dat")), kText);
    ASSERT_TRUE(writeTextFile(path("out.dat"), "again\r\n").written);
    EXPECT_EQ(contentOf(path("data/out.dat")), "again\r\n");
    EXPECT_TRUE(S_ISLNK(info("out.dat").st_mode));

    ASSERT_EQ(::symlink("loop.dat", name("loop.dat").constData()), 0);
    const TextFileWrite loop = writeTextFile(path("loop.dat"), kText);
    EXPECT_FALSE(loop.written);
    EXPECT_EQ(loop.error, qt_error_string(ELOOP));
    EXPECT_EQ(entries(), "data loop.dat out.dat");
}

// The next save beside them removes the temporary files of programs that no
// longer run; a name that only looks like one (it may be the user's) stays.
TEST_F(SaveFileStatesTest, ASaveRemovesTheTemporaryFilesOfEndedPrograms) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    const QString dead = QString::number(ended);
    const QString alive = QString::number(::getppid());
    const QStringList kept = {"out.dat.tmp." + alive + ".0", "out.dat.Ab3xYz", "out.dat.backup",
                              "other.dat.tmp." + dead + ".0"};
    for (const QString& file : kept + QStringList{"out.dat.tmp." + dead + ".3"}) {
        writeFile(path(file), "partial");
    }
    ASSERT_TRUE(writeTextFile(path("out.dat"), kText).written);
    QStringList expected = kept + QStringList{"out.dat"};
    expected.sort();
    EXPECT_EQ(entries(), expected.join(' ').toStdString());
}

// A program killed at any moment of its save leaves either the old file or
// the new one, and the next save leaves nothing beside it: with files without
// a name, and with named ones where those cannot be had.
TEST_F(SaveFileStatesTest, AProgramKilledWhileSavingLeavesNothingBehind) {
    const QByteArray old = "old content\r\n";
    const QByteArray text(2 * 1024 * 1024, '7');
    struct Case {
        const char* what;
        std::function<bool()> setup;
        bool named;  // the kills leave named temporary files
    };
    const Case cases[] = {
        {"temporary files without a name", [] { return true; }, false},
        {"named temporary files", hideProc, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path("out.dat"), old);
        bool leftTemporaryFiles = false;
        const bool killed = killWhileWorking(
            20, c.setup, [&] { (void)writeTextFile(path("out.dat"), text); },
            [&](int attempt) {
                const QByteArray now = contentOf(path("out.dat"));
                EXPECT_TRUE(now == old || now == text) << "a whole file after kill " << attempt;
                leftTemporaryFiles = leftTemporaryFiles || entries() != "out.dat";
            },
            [&] { return !c.named || leftTemporaryFiles; });
        if (!killed) {
            EXPECT_NE(::geteuid(), 0u) << "the superuser can hide /proc";
            continue;
        }
        // Each save removes what the kill before it left: look after every kill.
        if (c.named) {
            EXPECT_TRUE(leftTemporaryFiles) << "the kills hit named temporary files";
        }
        ASSERT_TRUE(writeTextFile(path("out.dat"), kText).written);
        EXPECT_EQ(entries(), "out.dat");
    }
}

}  // namespace
