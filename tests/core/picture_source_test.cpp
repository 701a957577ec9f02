// SPDX-License-Identifier: MIT
#include "picture_source.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class PictureSourceTest : public testing::Test {
protected:
    std::filesystem::path write(const char* name, const QByteArray& bytes) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return QFile::encodeName(path).toStdString();
    }

    // Writes `bytes` over the file in place and dates its content back, so
    // that the file is another version even within the clock's resolution.
    void rewrite(const std::filesystem::path& path, const QByteArray& bytes) {
        QFile file(QFile::decodeName(QByteArray::fromStdString(path.native())));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        const struct timespec times[2] = {{1, 0}, {1, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

private:
    QTemporaryDir dir_;
};

TEST_F(PictureSourceTest, TheDigestIsTheSha256OfTheFilesBytes) {
    struct Case {
        QByteArray bytes;
        const char* sha256;
    };
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        // more than one chunk of the reading: a million times "a"
        {QByteArray(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = write("picture.bmp", c.bytes);
        PictureSource source = fileSource(path, fileVersion(path));
        EXPECT_EQ(sourceDigest(source), c.sha256) << c.bytes.size() << " bytes";
    }
}

TEST_F(PictureSourceTest, AFileChangedSinceItWasReadHasNoDigest) {
    const std::filesystem::path path = write("picture.bmp", "first");
    PictureSource source = fileSource(path, fileVersion(path));
    // The same length and place, so that only the times tell.
    rewrite(path, "other");
    EXPECT_EQ(sourceDigest(source), "");

    // Changed while it was read: no version to check a digest against.
    const std::optional<FileVersion> before = fileVersion(path);
    rewrite(path, "third");
    source = fileSource(path, before);
    EXPECT_FALSE(source.version);
    EXPECT_EQ(sourceDigest(source), "");
}

TEST_F(PictureSourceTest, ADigestOnceTakenIsKept) {
    const std::filesystem::path path = write("picture.bmp", "abc");
    PictureSource source = fileSource(path, fileVersion(path));
    const std::string digest = sourceDigest(source);
    ASSERT_FALSE(digest.empty());
    rewrite(path, "xyz");
    EXPECT_EQ(sourceDigest(source), digest);
}

TEST_F(PictureSourceTest, APictureNotFromAFileHasNoDigest) {
    PictureSource clipboard;
    EXPECT_EQ(sourceDigest(clipboard), "");
    const std::filesystem::path missing = "/nonexistent/vardelk/picture.bmp";
    EXPECT_FALSE(fileVersion(missing));
    PictureSource gone = fileSource(missing, std::nullopt);
    EXPECT_EQ(sourceDigest(gone), "");
}

}  // namespace
