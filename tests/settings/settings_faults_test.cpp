// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "child_faults.h"
#include "ini_file.h"
#include "saved_settings.h"
#include "settings_store.h"
#include "test_files.h"

namespace fs = std::filesystem;

// What the settings file does when it is not the small text file it should
// be. In every case reading gives "" or the readable values, nothing crashes,
// and a good file is never replaced by a truncated or empty one.

namespace {

TEST(SettingsFileFaults, FileIsAFolder) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    fs::create_directory(file);
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "");
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 0);
    EXPECT_TRUE(isDefault(loadSettings(file)));
    saveSettings(kSaved, file);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(fs::is_empty(file));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
}

TEST(SettingsFileFaults, FileIsAFifo) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Neither call may block waiting for a writer on the other end.
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "");
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 0);
    EXPECT_TRUE(isDefault(loadSettings(file)));
    EXPECT_TRUE(fs::is_fifo(file));
}

// Permission bits do not stop root, so the reads and writes run in a child
// process that has dropped to an ordinary user first.
TEST(SettingsFileFaults, FileCannotBeRead) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, kGoodFile);
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(file, fs::perms::none);
    EXPECT_TRUE(runInChild(dropPrivileges, [&] {
        return ::access(file.c_str(), R_OK) != 0 &&
               readIniValue("VARDELK", "XaxisMin", file) == "" &&
               writeIniValue("VARDELK", "XaxisMin", " 1", file) == 0;
    }));
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readBytes(file), kGoodFile);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
}

TEST(SettingsFileFaults, FolderCannotBeCreated) {
    TemporaryFolder folder;
    const fs::path blocker = folder / "config";
    writeBytes(blocker, "a regular file where the folder should be\n");
    const fs::path file = blocker / "vardelk" / "win.ini";
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "");
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 0);
    saveSettings(kSaved, file);
    EXPECT_TRUE(isDefault(loadSettings(file)));
    EXPECT_EQ(readBytes(blocker), "a regular file where the folder should be\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"config"});
}

// The child may write only 100 bytes to any file: the new file, larger than
// that, fails part way through, as it would on a full disk.
TEST(SettingsFileFaults, DiskFullWhileWriting) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    const std::string good = kGoodFile + "; " + std::string(200, '-') + "\n";
    writeBytes(file, good);
    EXPECT_TRUE(runInChild([] { return limitFileSize(100); },
                           [&] { return writeIniValue("VARDELK", "XaxisMin", " 1", file) == 0; }));
    EXPECT_EQ(readBytes(file), good);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
    // The same write without the limit succeeds, so the limit caused the failure.
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 1);
}

TEST(SettingsFileFaults, BinaryGarbage) {
    std::mt19937 random(20261222);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random() & 0xff);
    }
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, garbage);
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "");
    EXPECT_TRUE(isDefault(loadSettings(file)));
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 1);
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "1");
    const std::string after = readBytes(file);
    EXPECT_EQ(after.substr(0, garbage.size()), garbage);
    saveSettings(kSaved, file);
    EXPECT_TRUE(isSaved(loadSettings(file)));

    // Good settings after a garbage prefix are still found.
    writeBytes(file, garbage + "\n" + kGoodFile);
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMax", file), "100");
}

TEST(SettingsFileFaults, VeryLongLines) {
    const std::string longValue(100000, '7');
    const std::string longComment = "; " + std::string(100000, 'c') + "\n";
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";

    writeBytes(file, "[VARDELK]\nXaxisMin=" + longValue + "\nXaxisMax= 100\n");
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), std::string(255, '7'));
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMax", file), "100");
    EXPECT_EQ(loadSettings(file).XaxisMin, 7.77777777777777777e254);
    EXPECT_EQ(loadSettings(file).XaxisMax, 100);

    writeBytes(file, "[VARDELK]\nXaxisMin= 1" + std::string(100000, ' ') + "\n");
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "1");

    writeBytes(file, longComment + kGoodFile);
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 1);
    EXPECT_EQ(readBytes(file), longComment +
                                   "[Display]\nZoom=2\n[VARDELK]\nXaxisMin= 1\n"
                                   "XaxisMax= 100\n");
}

// A second section of the same name, say pasted in by hand, is ignored: the
// first one is read and written, as the classic profile functions do.
TEST(SettingsFileFaults, SectionTwice) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    const std::string twice =
        "[VARDELK]\nXaxisMax= 5\n[Display]\nZoom=2\n[vardelk]\nXaxisMax= 9\nYaxisMax= 7\n";
    writeBytes(file, twice);
    const AxisSettings loaded = loadSettings(file);
    EXPECT_EQ(loaded.XaxisMax, 5);
    EXPECT_EQ(loaded.YaxisMax, 1);
    saveSettings(kSaved, file);
    EXPECT_TRUE(isSaved(loadSettings(file)));
    EXPECT_EQ(readBytes(file),
              "[VARDELK]\nXaxisMax= 2\nXaxisMin= 1\nYaxisMin= 3\nYaxisMax= 4\nXDataForm= 5\n"
              "YDataForm= 6\nXLogFlag= 1\nYLogFlag= 1\n"
              "[Display]\nZoom=2\n[vardelk]\nXaxisMax= 9\nYaxisMax= 7\n");
}

// Our file holds a few hundred bytes, but one that has grown large is read
// and kept, up to 64 MiB; one larger still is left alone entirely, and the
// start says so.
TEST(SettingsFileFaults, LargeFiles) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    const std::string comments = "; " + std::string(3 << 20, '-') + "\n";
    writeBytes(file, comments + kGoodFile + comments);
    const LoadedSettings large = readSettingsFile(file);
    EXPECT_FALSE(large.fileTooLarge);
    EXPECT_EQ(large.settings.XaxisMax, 100);
    saveSettings(kSaved, file);
    EXPECT_TRUE(isSaved(loadSettings(file)));
    const std::string saved = readBytes(file);
    EXPECT_TRUE(saved.starts_with(comments + "[Display]\nZoom=2\n[VARDELK]\nXaxisMin= 1\n"));
    EXPECT_TRUE(saved.ends_with("YLogFlag= 1\n" + comments));

    // Sparse: the file takes no room on the disk.
    writeBytes(file, kGoodFile);
    fs::resize_file(file, kMaxIniFileBytes + 1);
    const std::string huge = readBytes(file);
    EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "");
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", file), 0);
    const LoadedSettings tooLarge = readSettingsFile(file);
    EXPECT_TRUE(tooLarge.fileTooLarge);
    EXPECT_TRUE(isDefault(tooLarge.settings));
    saveSettings(kSaved, file);
    EXPECT_TRUE(readBytes(file) == huge);
}

}  // namespace
