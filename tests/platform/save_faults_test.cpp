// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include "child_faults.h"
#include "file_bytes.h"
#include "save_fault_targets.h"
#include "text_file.h"

// Writing the output file where it cannot be written: a folder the user may
// not write into, a disk that fills up, a named pipe nobody reads, a device.
// The write fails with a reason, and an existing file keeps its old content,
// with no temporary file left behind. Some faults cannot reach the superuser
// (the tests may run as root): those run in a forked child as the user
// "nobody" or with a file size limit, so the test runner itself is never
// changed.

namespace {

const QByteArray kText = "% made by VARDELK\r\n" + QByteArray(4000, '1') + "\t\r\n";

class SaveFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        // Others may enter the folder (the child as "nobody"), not write in it.
        ASSERT_TRUE(setFolderWritable(true));
        writeFile(path("out.dat"), "old content\r\n");
    }
    // The owner's write bit comes back, so that the folder can be removed.
    void TearDown() override { setFolderWritable(true); }
    // Without the owner's write bit the folder is closed to an ordinary user running the
    // tests too, for whom dropping privileges changes nothing.
    bool setFolderWritable(bool byOwner) {
        const QFile::Permissions entering =
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        return QFile::setPermissions(folder_.path(),
                                     byOwner ? entering | QFile::WriteOwner : entering);
    }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QStringList entries() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir folder_;
};

TEST_F(SaveFaultsTest, AFolderTheUserMayNotWriteIntoKeepsTheOldFile) {
    ASSERT_TRUE(setFolderWritable(false));
    for (const QString name : {"out.dat", "new.dat"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(runInChild(dropPrivileges, [&] {
            const TextFileWrite result = writeTextFile(path(name), kText);
            return !result.written && !result.error.isEmpty();
        }));
        EXPECT_EQ(contentOf(path("out.dat")), "old content\r\n");
        EXPECT_EQ(entries(), QStringList{"out.dat"});
    }
}

TEST_F(SaveFaultsTest, ADiskThatFillsUpKeepsTheOldFile) {
    for (const QString name : {"out.dat", "new.dat"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(runInChild([] { return limitFileSize(1000); },
                               [&] {
                                   const TextFileWrite result = writeTextFile(path(name), kText);
                                   return !result.written && result.error == qt_error_string(EFBIG);
                               }));
        EXPECT_EQ(contentOf(path("out.dat")), "old content\r\n");
        EXPECT_EQ(entries(), QStringList{"out.dat"});
    }
    // Without the limit the same write goes through: the limit was the fault.
    ASSERT_TRUE(writeTextFile(path("out.dat"), kText).written);
    EXPECT_EQ(contentOf(path("out.dat")), kText);
}

TEST_F(SaveFaultsTest, AFullDeviceFailsAndStaysADevice) {
    const QString full = fullDevice(path(""));
    const TextFileWrite result = writeTextFile(full, kText);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, qt_error_string(ENOSPC));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "not replaced by a regular file";
}

TEST_F(SaveFaultsTest, ANamedPipeIsWrittenIntoAndStaysAPipe) {
    const QString pipe = path("pipe.dat");
    const QByteArray name = QFile::encodeName(pipe);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);

    // Nobody reads: a failure at once, not a hang.
    EXPECT_FALSE(writeTextFile(pipe, kText).written);

    // With a reader the text goes through the pipe (it fits the pipe's buffer).
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TextFileWrite result = writeTextFile(pipe, kText);
    EXPECT_TRUE(result.written) << result.error.toStdString();
    QByteArray received;
    char buffer[1024];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, got);
    }
    ::close(reader);
    EXPECT_EQ(received, kText);
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile()) << "still a pipe";
}

}  // namespace
