// SPDX-License-Identifier: MIT
#include "text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "file_bytes.h"

namespace {

// Each test works in a fresh temporary folder that goes away with the fixture, so entries() lists
// only what the test and writeTextFile put there.
class TextFileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }
    QStringList entries() const {
        // Hidden names count too, so a leftover whose name starts with a dot would show.
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir folder_;
};

TEST_F(TextFileTest, WritesExactlyTheBytes) {
    // The length is given because a zero byte sits inside the text; 20 counts 19 characters and
    // the literal's own closing zero.
    const QByteArray bytes("% t\xc3\xa9st\r\n1\t2\t\r\n\r\n\0x", 20);
    const TextFileWrite result = writeTextFile(path("out.dat"), bytes);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(contentOf(path("out.dat")), bytes);
}

TEST_F(TextFileTest, ReplacesAnExistingFileWhole) {
    // Far longer than the new text, so old bytes left after its end would show.
    writeFile(path("out.dat"), QByteArray(10000, 'x'));
    ASSERT_TRUE(writeTextFile(path("out.dat"), "new\r\n").written);
    EXPECT_EQ(contentOf(path("out.dat")), "new\r\n");
    EXPECT_EQ(entries(), QStringList{"out.dat"});
}

TEST_F(TextFileTest, FailuresSayWhyAndLeaveNothingBehind) {
    writeFile(path("plain"), "kept");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder"));
    // A folder, a name in a folder that does not exist, and a name below a plain file.
    const QStringList paths = {path("folder"), path("missing/out.dat"), path("plain/out.dat")};
    for (const QString& target : paths) {
        SCOPED_TRACE(target.toStdString());
        const TextFileWrite result = writeTextFile(target, "text\r\n");
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.error.isEmpty());
    }
    EXPECT_EQ(contentOf(path("plain")), "kept");
    EXPECT_EQ(entries(), QStringList({"folder", "plain"}));
}

TEST_F(TextFileTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    writeFile(path("out.dat"), "old");
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner);
    const TextFileWrite result = writeTextFile(path("out.dat"), "new");
    // Write permission comes back before the checks, since the temporary folder cannot be emptied
    // without it.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(contentOf(path("out.dat")), "old");
}

}  // namespace
