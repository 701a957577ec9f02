// SPDX-License-Identifier: MIT
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "child_faults.h"
#include "ini_file.h"
#include "saved_settings.h"
#include "settings_store.h"
#include "test_files.h"

namespace fs = std::filesystem;

// The settings file in the states a user puts it in on purpose: protected,
// in a folder closed to writing, reached through a link, written by an editor
// in another encoding, or left with the temporary files of a killed program.

namespace {

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

fs::perms modeOf(const fs::path& file) {
    return fs::symlink_status(file).permissions();
}

// The pid of a process that has ended (and been reaped), so that no process
// of that number exists.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The permission bits are the user's protection: the superuser heeds them as
// well as an ordinary user, who is stopped by the system anyway. Another
// user's file is protected from us by its owner's bits.
TEST(SettingsFileStates, AFileTheUserCannotWriteIsLeftAlone) {
    using P = fs::perms;
    struct Case {
        const char* what;
        P mode;
        bool asNobody;  // written by the user "nobody", not by the file's owner
    };
    const Case cases[] = {
        {"no write bit (chmod a-w)", P::owner_read | P::group_read | P::others_read, false},
        {"read by its owner only", P::owner_read, false},
        {"no write bit, written by another user", P::owner_read | P::others_read, true},
        {"writable by its owner only, written by another user",
         P::owner_read | P::owner_write | P::others_read, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && ::geteuid() != 0) {
            continue;  // the file's owner is the user running the tests
        }
        TemporaryFolder folder;
        const fs::path file = folder / "win.ini";
        writeBytes(file, kGoodFile);
        // The folder is open to everybody: the file could be replaced by a rename.
        fs::permissions(folder.path(), P::all);
        fs::permissions(file, c.mode);
        auto save = [&] {
            const bool refused = writeIniValue("VARDELK", "XaxisMin", " 1", file) == 0;
            saveSettings(kSaved, file);
            return refused;
        };
        EXPECT_TRUE(c.asNobody ? runInChild(dropPrivileges, save) : save());
        EXPECT_EQ(modeOf(file), c.mode);
        fs::permissions(file, P::owner_read | P::owner_write);
        EXPECT_EQ(readBytes(file), kGoodFile);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
    }
}

// No temporary file can be made beside the settings file: the file itself is
// rewritten, and ends exactly where the new text does.
TEST(SettingsFileStates, AFolderClosedToWritingHasItsFileWrittenInPlace) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"a value of the same length", kGoodFile,
         "[Display]\nZoom=2\n[VARDELK]\nXaxisMin= 1\nXaxisMax= 100\n"},
        {"a shorter value", "[VARDELK]\nXaxisMin= 5.000000000000001\n; end\n",
         "[VARDELK]\nXaxisMin= 1\n; end\n"},
        {"a new key", "[VARDELK]\nXaxisMax= 100\n", "[VARDELK]\nXaxisMax= 100\nXaxisMin= 1\n"},
        {"a new file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const fs::path file = folder / "win.ini";
        if (!c.before.empty()) {
            writeBytes(file, c.before);
            fs::permissions(file, fs::perms::all);
        }
        // No write bit at all: closed to an ordinary user running the tests as well.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        const bool exists = !c.before.empty();
        struct stat before {};
        ::stat(file.c_str(), &before);
        EXPECT_TRUE(runInChild(dropPrivileges, [&] {
            return writeIniValue("VARDELK", "XaxisMin", " 1", file) == (exists ? 1 : 0);
        }));
        if (exists) {
            EXPECT_EQ(readBytes(file), c.after);
            struct stat after {};
            ::stat(file.c_str(), &after);
            EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one";
            EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
        } else {
            EXPECT_TRUE(folder.names().empty());
        }
    }
}

// In place, a disk that fills up must not cut the file: the room for the
// longer text is taken before a byte of it is written.
TEST(SettingsFileStates, AFullDiskLeavesAFileInAClosedFolderWhole) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, kGoodFile);
    fs::permissions(file, fs::perms::all);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    EXPECT_TRUE(runInChild([] { return dropPrivileges() && limitFileSize(kGoodFile.size()); },
                           [&] {
                               saveSettings(kSaved, file);
                               return true;
                           }));
    EXPECT_EQ(readBytes(file), kGoodFile);
    EXPECT_TRUE(runInChild(dropPrivileges, [&] {
        saveSettings(kSaved, file);
        return isSaved(loadSettings(file));
    })) << "without the limit the same save goes through";
}

// A settings file kept elsewhere (a folder of dotfiles) and linked in: the
// link stays a link, and a target that does not exist yet is created.
TEST(SettingsFileStates, ALinkedFileIsWrittenAtItsTarget) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name -> target
        std::string target;  // the file that holds the settings afterwards
    };
    const Case cases[] = {
        {"a link to a file not made yet", {{"win.ini", "dotfiles/win.ini"}}, "dotfiles/win.ini"},
        {"a chain of links to a file not made yet",
         {{"win.ini", "second.ini"}, {"second.ini", "dotfiles/win.ini"}},
         "dotfiles/win.ini"},
        {"an absolute link to a file not made yet",
         {{"win.ini", "@/dotfiles/win.ini"}},
         "dotfiles/win.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        fs::create_directory(folder / "dotfiles");
        for (const auto& [name, target] : c.links) {
            fs::create_symlink(
                target.front() == '@' ? folder.path().string() + target.substr(1) : target,
                folder / name);
        }
        const fs::path file = folder / "win.ini";
        EXPECT_FALSE(isSaved(loadSettings(file)));
        saveSettings(kSaved, file);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_TRUE(fs::is_regular_file(folder / c.target));
        EXPECT_TRUE(isSaved(loadSettings(file)));
        EXPECT_EQ(sorted(folder.names()).size(), c.links.size() + 1) << "nothing else made";
    }
}

TEST(SettingsFileStates, ALinkLoopIsAFailedWrite) {
    TemporaryFolder folder;
    fs::create_symlink("other.ini", folder / "win.ini");
    fs::create_symlink("win.ini", folder / "other.ini");
    EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", " 1", folder / "win.ini"), 0);
    saveSettings(kSaved, folder / "win.ini");
    EXPECT_EQ(sorted(folder.names()), (std::vector<std::string>{"other.ini", "win.ini"}));
    EXPECT_EQ(fs::read_symlink(folder / "win.ini"), "other.ini");
}

// Byte strings of a UTF-16 text, each unit in the given byte order.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xff);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// Files that an editor wrote with a byte-order mark: read as text, and written
// back in the same encoding with the mark, every other character kept.
TEST(SettingsFileStates, AFileWithAByteOrderMarkKeepsItsEncoding) {
    // Another section's text with characters beyond ASCII, a pair of surrogates
    // among them, that the rewrite must keep.
    const std::u16string before =
        u"\ufeff[Anzeige]\r\nName=Gr\u00f6\u00dfe \u6e2c\u5b9a \U0001f600\r\n"
        u"[VARDELK]\r\nXaxisMin= 5\r\n";
    const std::u16string after =
        u"\ufeff[Anzeige]\r\nName=Gr\u00f6\u00dfe \u6e2c\u5b9a \U0001f600\r\n"
        u"[VARDELK]\r\nXaxisMin= 1\r\nXaxisMax=\u00b5m\r\n";
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"UTF-8", "\xef\xbb\xbf[VARDELK]\r\nXaxisMin= 5\r\n",
         "\xef\xbb\xbf[VARDELK]\r\nXaxisMin= 1\r\nXaxisMax=\xc2\xb5m\r\n"},
        {"UTF-16, little-endian", utf16(before, false), utf16(after, false)},
        {"UTF-16, big-endian", utf16(before, true), utf16(after, true)},
        // A unit without its pair and a last odd byte are kept as they are.
        {"UTF-16 with a lone surrogate and an odd byte",
         utf16(u"\ufeff; \xd800\r\n[VARDELK]\r\nXaxisMin= 5\r\n", false) + "!",
         utf16(u"\ufeff; \xd800\r\n[VARDELK]\r\nXaxisMin= 1\r\nXaxisMax=\u00b5m\r\n", false) + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const fs::path file = folder / "win.ini";
        writeBytes(file, c.before);
        EXPECT_EQ(readIniValue("VARDELK", "XaxisMin", file), "5");
        EXPECT_EQ(loadSettings(file).XaxisMin, 5);
        const IniEntry entries[] = {{"XaxisMin", " 1"}, {"XaxisMax", "\xc2\xb5m"}};
        EXPECT_EQ(writeIniValues("VARDELK", entries, file), 1);
        EXPECT_EQ(readBytes(file), c.after);
        EXPECT_EQ(readIniValue("VARDELK", "XaxisMax", file), "\xc2\xb5m");
    }
}

// Text that is no UTF-8 cannot become UTF-16: the write is refused.
TEST(SettingsFileStates, AUtf16FileTakesOnlyUtf8Text) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    const std::string before = utf16(u"\ufeff[VARDELK]\r\nXaxisMin= 5\r\n", false);
    writeBytes(file, before);
    for (const char* text : {"\xff", "\xc3", "\xed\xa0\x80"}) {
        EXPECT_EQ(writeIniValue("VARDELK", "XaxisMin", text, file), 0);
        EXPECT_EQ(writeIniValue("VARDELK", text, " 1", file), 0);
    }
    EXPECT_EQ(readBytes(file), before);
}

// The temporary files of a program that was killed while it wrote the
// settings are removed at the next save; nothing else is.
TEST(SettingsFileStates, ASaveRemovesTheTemporaryFilesOfEndedPrograms) {
    TemporaryFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getppid());
    writeBytes(folder / "outside", "not ours\n");
    for (const std::string& name :
         {"win.ini.tmp." + dead + ".0", "win.ini.tmp." + dead + ".17",
          "win.ini.tmp." + alive + ".0", "win.ini.tmp." + dead + ".x", "win.ini.tmp." + dead,
          "win.ini.tmp.-" + dead + ".0", "other.ini.tmp." + dead + ".0", std::string("win.ini~")}) {
        writeBytes(folder / name, "[VARDELK]\nXaxisMin= 9");
    }
    // Not regular files of ours: a link (whose target must stay) and a folder.
    fs::create_symlink(folder / "outside", folder / ("win.ini.tmp." + dead + ".1"));
    fs::create_directory(folder / ("win.ini.tmp." + dead + ".2"));
    saveSettings(kSaved, folder / "win.ini");
    EXPECT_EQ(sorted(folder.names()),
              sorted({"outside", std::string("win.ini"), "win.ini.tmp." + alive + ".0",
                      "win.ini.tmp." + dead + ".x", "win.ini.tmp." + dead,
                      "win.ini.tmp.-" + dead + ".0", "other.ini.tmp." + dead + ".0", "win.ini~",
                      "win.ini.tmp." + dead + ".1", "win.ini.tmp." + dead + ".2"}));
    EXPECT_EQ(readBytes(folder / "outside"), "not ours\n");
    EXPECT_TRUE(isSaved(loadSettings(folder / "win.ini")));
}

// Another user's file of our pattern (in a shared folder) is not ours to remove.
TEST(SettingsFileStates, ATemporaryFileOfAnotherUserStays) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file to another user";
    }
    TemporaryFolder folder;
    const fs::path stray = folder / ("win.ini.tmp." + std::to_string(endedProcess()) + ".0");
    writeBytes(stray, "theirs");
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(stray.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    saveSettings(kSaved, folder / "win.ini");
    EXPECT_EQ(readBytes(stray), "theirs");
}

// A program killed at any moment of its save leaves either the old settings
// or the new ones, and the next save leaves nothing else in the folder: with
// files without a name, and with named ones where those cannot be had.
TEST(SettingsFileStates, AProgramKilledWhileSavingLeavesNothingBehind) {
    TemporaryFolder elsewhere;
    // A long comment makes each save take long enough to be hit.
    const std::string oldBytes = "; " + std::string(512 * 1024, '-') + "\n[VARDELK]\nXaxisMin= 7\n";
    writeBytes(elsewhere / "win.ini", oldBytes);
    saveSettings(kSaved, elsewhere / "win.ini");
    const std::string newBytes = readBytes(elsewhere / "win.ini");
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
        TemporaryFolder folder;
        const fs::path file = folder / "win.ini";
        writeBytes(file, oldBytes);
        bool leftTemporaryFiles = false;
        const bool killed = killWhileWorking(
            20, c.setup, [&] { saveSettings(kSaved, file); },
            [&](int attempt) {
                const std::string now = readBytes(file);
                EXPECT_TRUE(now == oldBytes || now == newBytes)
                    << "a whole file after kill " << attempt;
                leftTemporaryFiles = leftTemporaryFiles || folder.names().size() > 1;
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
        saveSettings(kSaved, file);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
        EXPECT_TRUE(isSaved(loadSettings(file)));
    }
}

// A file with a second hard link is rewritten in place, so that both names
// keep showing it. A program killed at any moment of that write leaves a
// file that is whole old or whole new once the next start has looked at it;
// the next save leaves nothing else in the folder.
TEST(SettingsFileStates, AHardLinkedFileKilledWhileSavingIsWholeAfterTheNextStart) {
    struct Case {
        const char* what;
        std::string oldBytes;
    };
    // The new text longer than the old (room is taken for it first) and shorter.
    const Case cases[] = {
        {"growing", "; notes\n[VARDELK]\nXaxisMin= 7\n"},
        {"shrinking", "; notes\n[VARDELK]\nXaxisMin= 7\nXaxisMax= " + std::string(200, '9') +
                          "\nYaxisMax= " + std::string(200, '8') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder elsewhere;
        writeBytes(elsewhere / "win.ini", c.oldBytes);
        saveSettings(kSaved, elsewhere / "win.ini");
        const std::string newBytes = readBytes(elsewhere / "win.ini");

        TemporaryFolder folder;
        TemporaryFolder dotfiles;
        const fs::path file = folder / "win.ini";
        writeBytes(file, c.oldBytes);
        fs::create_hard_link(file, dotfiles / "win.ini");
        const int kills = killAtEverySystemCall(
            [] { return true; }, [&] { saveSettings(kSaved, file); },
            [&](int kill) {
                (void)loadSettings(file);  // the next start
                const std::string now = readBytes(file);
                EXPECT_TRUE(now == c.oldBytes || now == newBytes)
                    << "a torn file after a kill before system call " << kill << ": " << now.size()
                    << " bytes";
                EXPECT_EQ(fs::hard_link_count(file), 2u);
                writeBytes(file, c.oldBytes);  // through the link, for the next kill
            });
        ASSERT_GT(kills, 0);
        saveSettings(kSaved, file);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"win.ini"});
        EXPECT_EQ(readBytes(dotfiles / "win.ini"), newBytes);
    }
}

// What a killed write in place leaves beside the file is the whole new text
// for that very file; the next start writes it only into that file.
TEST(SettingsFileStates, TheNextStartFinishesOnlyAWriteInPlaceMadeForThisFile) {
    const std::string before = "[VARDELK]\nXaxisMin= 5\n";
    const std::string copied = "[VARDELK]\nXaxisMin= 9\n";
    const auto copyFor = [](const fs::path& file) {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        return "vardelk whole copy of a write in place " + std::to_string(info.st_dev) + " " +
               std::to_string(info.st_ino) + "\n";
    };
    struct Case {
        const char* what;
        std::function<std::string(const fs::path& file, const fs::path& other)> copy;
        bool applied;
        bool copyStays;
    };
    const Case cases[] = {
        {"made for this file", [&](const fs::path& file, const fs::path&) { return copyFor(file); },
         true, false},
        {"made for a file since replaced",
         [&](const fs::path&, const fs::path& other) { return copyFor(other); }, false, false},
        {"not one of ours", [](const fs::path&, const fs::path&) { return std::string(); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const fs::path file = folder / "win.ini";
        writeBytes(file, before);
        writeBytes(folder / "other.ini", before);
        writeBytes(folder / "win.ini.rewrite", c.copy(file, folder / "other.ini") + copied);
        EXPECT_EQ(loadSettings(file).XaxisMin, c.applied ? 9 : 5);
        EXPECT_EQ(readBytes(file), c.applied ? copied : before);
        EXPECT_EQ(fs::exists(folder / "win.ini.rewrite"), c.copyStays);
        EXPECT_EQ(readBytes(folder / "other.ini"), before);
    }
}

}  // namespace
