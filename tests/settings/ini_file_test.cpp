// SPDX-License-Identifier: MIT
#include "ini_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Shows line ends and odd bytes in failure messages.
std::string visible(std::string_view bytes) {
    std::string out;
    // Unsigned, so that a byte from 0x80 up gives a shift result from 8 to 15; as a negative char
    // it would index before the digits.
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            // A real line break follows the visible one, so the message breaks where the file
            // does.
            out += "\\n\n";
        } else if (c < 32 || c > 126) {
            // The high half of the byte picks the first digit and the low half the second: 0x1b
            // gives 1 and 11, shown as \x1b.
            out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct ReadCase {
    std::string file;
    std::string section;
    std::string key;
    // Empty both for an entry without a value and for one that is not there; the reader does not
    // tell them apart.
    std::string expected;
};

// Names match without regard to letter case or the blanks around them, and the value starts after
// the first "=", so "k=a=b" gives "a=b". Quotes go only as a matching pair: "x' keeps both marks,
// and a single quote mark stays as it is. The search ends with the first section of a name, so a
// key found only in a second [a] reads as empty.
TEST(ReadIniValue, FindsTheValueTheWayTheProfileReaderDoes) {
    const std::vector<ReadCase> cases = {
        // plain, letter case, blanks
        {"[VARDELK]\nXaxisMin= 0\n", "VARDELK", "XaxisMin", "0"},
        {"[vardelk]\nxaxismin=5\n", "VARDELK", "XaxisMin", "5"},
        {"[VarDelk]\nXAXISMIN=5\n", "vardelk", "xaxismin", "5"},
        {"  [ VARDELK ]  \n \t XaxisMin \t=  \t 12 34 \t \n", "VARDELK", "XaxisMin", "12 34"},
        {"[A] ; after the header\nk=1\n", "A", "k", "1"},
        {"[A]\r\nk=v\r\n", "A", "k", "v"},
        {"[A]\nk=v", "A", "k", "v"},
        {"[A]\nk=a=b\n", "A", "k", "a=b"},
        {"[A]\nk=\n", "A", "k", ""},
        // surrounding quotes
        {"[A]\nk=\"a b\"\n", "A", "k", "a b"},
        {"[A]\nk= 'x' \n", "A", "k", "x"},
        {"[A]\nk=\"x'\n", "A", "k", "\"x'"},
        {"[A]\nk=\"\n", "A", "k", "\""},
        // missing things
        {"", "A", "k", ""},
        {"[B]\nk=1\n", "A", "k", ""},
        {"[A]\nkey2=1\nke=1\n", "A", "key", ""},
        {"k=1\n[A]\n", "A", "k", ""},
        {"[A\nk=1\n", "A", "k", ""},
        {"[A]\nk\n", "A", "k", ""},
        // comments and other sections
        {"[A]\n;k=1\n k=2\n", "A", "k", "2"},
        {"[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        {"[A]\nk=1\n[B]\nk=2\n", "A", "k", "1"},
        // the first section and the first key of a name win
        {"[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "k", "1"},
        {"[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "j", ""},
        {"[A]\nk=1\nK=2\n", "A", "k", "1"},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("file:\n" + visible(c.file) + "\nsection " + c.section + ", key " + c.key);
        writeBytes(file, c.file);
        EXPECT_EQ(readIniValue(c.section, c.key, file), c.expected);
    }
}

// A missing file, a missing folder and an empty path all give an empty value instead of an
// exception.
TEST(ReadIniValue, MissingFileReadsAsEmpty) {
    TemporaryFolder folder;
    EXPECT_EQ(readIniValue("A", "k", folder / "none.ini"), "");
    EXPECT_EQ(readIniValue("A", "k", folder / "no" / "such" / "win.ini"), "");
    EXPECT_EQ(readIniValue("A", "k", ""), "");
}

// The order is trim, unquote, cut. 255 characters in quotes take 257 in the file and still come
// back whole, since the quotes go first. 250 letters, 5 blanks and "bcdef" are 260 characters; the
// cut at 255 leaves the 5 blanks at the end, as nothing is trimmed after it.
TEST(ReadIniValue, CutsTheValueTo255Characters) {
    struct Case {
        std::string stored;
        std::string expected;
    };
    const std::string a250(250, 'a');
    const std::vector<Case> cases = {
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(256, 'x'), std::string(255, 'x')},
        {std::string(300, 'x'), std::string(255, 'x')},
        // trailing blanks go before the cut
        {a250 + std::string(10, ' '), a250},
        {a250 + "     bcdef", a250 + "     "},
        {"\"" + std::string(255, 'q') + "\"", std::string(255, 'q')},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE("stored value of " + std::to_string(c.stored.size()) +
                     " characters: " + c.stored);
        writeBytes(file, "[A]\nk=" + c.stored + "\n");
        EXPECT_EQ(readIniValue("A", "k", file), c.expected);
    }
}

// Several keys at once: each value lands at its own key's place, whatever the
// order of the keys in the file, and a key that is missing or lives in
// another section stays empty without moving the others.
TEST(ReadIniValues, GivesEachKeyItsOwnValueInTheOrderAsked) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, "[B]\nx=other\n[A]\nk=1\nj = \"2\"\nlong=" + std::string(300, 'z') + "\n");
    // "K" and "k" name the same entry, and each slot gets its value. "x" exists only in [B], so
    // its slot in the answer for [A] stays empty.
    const std::string_view keys[] = {"j", "x", "K", "missing", "long", "k"};
    const std::vector<std::string> expected = {"2", "", "1", "", std::string(255, 'z'), "1"};
    EXPECT_EQ(readIniValues("A", keys, file), expected);
    // Without a file there is still one empty string for each key, six here, so a caller can index
    // the result by key.
    EXPECT_EQ(readIniValues("A", keys, folder / "none.ini"),
              std::vector<std::string>(std::size(keys)));
}

struct WriteCase {
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// Compares the whole file after each write, since everything outside the written entry must keep
// its bytes. A replaced line keeps its own line end, even where its neighbours have another. A new
// key goes right after the last entry, before trailing comments and blank lines, or after the
// header if the section has no entries.
TEST(WriteIniValue, ChangesOnlyTheEntryItWrites) {
    const std::string fixture =
        "; settings of the digitizer\r\n"
        "[Display]\r\n"
        "Zoom=2\r\n"
        "\r\n"
        "[vardelk]\r\n"
        "  xaxismin = 7  \r\n"
        "; the end point\r\n"
        "XaxisMax= 100\r\n"
        "\r\n"
        "[Other]\r\n"
        "XaxisMin=keep\r\n";
    std::string fixtureWritten = fixture;
    // The 16 characters are the old line with its indent and trailing blanks but without its CR
    // LF, which stays. The blank before the 0 comes from the value, which is written as given.
    fixtureWritten.replace(fixture.find("  xaxismin = 7  "), 16, "XaxisMin= 0");
    // Not "\xff\xfe": that would be the mark of a UTF-16 file.
    const std::string garbage("\xff\xff\0\x01[\x80=\r\r\n\x1b;\n", 13);

    // The garbage has both CR LF and a bare LF as line ends; the section added to it gets CR LF
    // although the last line ends in LF alone.
    const std::vector<WriteCase> cases = {
        // an existing entry is replaced in place, with the spelling given
        {fixture, "VARDELK", "XaxisMin", " 0", fixtureWritten},
        {"[A]\nk=1\nj=2\n", "a", "K", "-2.5", "[A]\nK=-2.5\nj=2\n"},
        {"[A]\nk=1", "A", "k", "", "[A]\nk="},
        {"[A]\r\nk=1\nj=2\r\n", "A", "k", "3", "[A]\r\nk=3\nj=2\r\n"},
        // a new key goes after the section's last entry
        {"[A]\nk=1\n; note\n\n[B]\nj=2\n", "A", "new", "3",
         "[A]\nk=1\nnew=3\n; note\n\n[B]\nj=2\n"},
        {"[A]\nk=1", "A", "new", "3", "[A]\nk=1\nnew=3\n"},
        {"[A]\r\n\r\n[B]\r\n", "A", "new", "3", "[A]\r\nnew=3\r\n\r\n[B]\r\n"},
        // a new section goes at the end
        {"", "VARDELK", "XaxisMin", " 0", "[VARDELK]\nXaxisMin= 0\n"},
        {"[B]\nj=2", "A", "new", "3", "[B]\nj=2\n[A]\nnew=3\n"},
        {"[B]\r\nj=2\r\n", "A", "new", "3", "[B]\r\nj=2\r\n[A]\r\nnew=3\r\n"},
        {garbage, "A", "k", "1", garbage + "[A]\r\nk=1\r\n"},
        // only the first section and the first entry of a name are changed
        {"[A]\nk=1\n[a]\nk=2\n", "A", "k", "9", "[A]\nk=9\n[a]\nk=2\n"},
        {"[A]\nk=1\n[a]\nj=2\n", "A", "j", "9", "[A]\nk=1\nj=9\n[a]\nj=2\n"},
        {"[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const WriteCase& c : cases) {
        SCOPED_TRACE("file:\n" + visible(c.before) + "\nwrite [" + c.section + "] " + c.key + "=" +
                     c.value);
        writeBytes(file, c.before);
        EXPECT_EQ(writeIniValue(c.section, c.key, c.value, file), 1);
        EXPECT_EQ(visible(readBytes(file)), visible(c.after));
    }
}

TEST(WriteIniValue, ReadsBackWhatItWrote) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 0", "0"},
        {"-2.5", "-2.5"},
        {" 1.5E+20", "1.5E+20"},
        {"a b", "a b"},
        {"", ""},
        {std::string(255, 'z'), std::string(255, 'z')},
        {std::string(300, 'z'), std::string(255, 'z')},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const auto& [written, read] : cases) {
        SCOPED_TRACE("written: \"" + written + "\"");
        ASSERT_EQ(writeIniValue("VARDELK", "Value", written, file), 1);
        // This second write has to carry the entry just written over unchanged. From the second
        // case on, both entries exist and are replaced in place.
        ASSERT_EQ(writeIniValue("VARDELK", "Other", "x", file), 1);
        EXPECT_EQ(readIniValue("vardelk", "value", file), read);
        EXPECT_EQ(readIniValue("VARDELK", "Other", file), "x");
    }
}

TEST(WriteIniValue, CreatesTheFolderAndLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    const fs::path file = folder / "config" / "vardelk" / "win.ini";
    EXPECT_EQ(writeIniValue("A", "k", "1", file), 1);
    // The first call has to make both folders and the file; this one finds them and must keep the
    // entry already there.
    EXPECT_EQ(writeIniValue("A", "j", "2", file), 1);
    EXPECT_EQ(readBytes(file), "[A]\nk=1\nj=2\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"config"});
}

TEST(WriteIniValue, KeepsThePermissionsOfTheFile) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, "[A]\nk=1\n");
    // Mode 0640, which differs from the usual 0644 of a new file, so a write that put a new file
    // in place without copying the mode would show.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    EXPECT_EQ(writeIniValue("A", "k", "2", file), 1);
    EXPECT_EQ(fs::status(file).permissions(), mode);

    // A new file gets what the umask allows, as any newly created file does.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const fs::path fresh = folder / "fresh.ini";
    EXPECT_EQ(writeIniValue("A", "k", "2", fresh), 1);
    // With a umask of 022 this is 0644; a file left with the 0600 that mkstemp() gives would fail
    // here. The umask can only be read by setting another, hence the two calls above.
    EXPECT_EQ(fs::status(fresh).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

// The link is relative, so it resolves against the folder it lies in, not the working directory.
// Renaming a new file onto the link would turn it into a regular file and leave the target with
// k=1.
TEST(WriteIniValue, WritesThroughASymbolicLink) {
    TemporaryFolder folder;
    fs::create_directory(folder / "dotfiles");
    const fs::path target = folder / "dotfiles" / "win.ini";
    const fs::path link = folder / "win.ini";
    writeBytes(target, "[A]\nk=1\n");
    fs::create_symlink("dotfiles/win.ini", link);
    EXPECT_EQ(writeIniValue("A", "k", "2", link), 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target), "[A]\nk=2\n");
}

// Each text would change the structure of the file: a line break in the value starts a line of its
// own, here a [B] header, a "]" ends the section name early, and key "k=j" would read back as key
// "k" with the value "j=1". The write returns 0 and leaves the file as it was.
TEST(WriteIniValue, RefusesTextsThatWouldNotReadBack) {
    const std::vector<std::vector<std::string>> cases = {
        {"A", "k", "1\n[B]"}, {"A", "k", "1\r"}, {"A", "k\nj", "1"},
        {"A\n", "k", "1"},    {"A]", "k", "1"},  {"A", "k=j", "1"},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, "[A]\nk=0\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(visible("[" + c[0] + "] " + c[1] + "=" + c[2]));
        EXPECT_EQ(writeIniValue(c[0], c[1], c[2], file), 0);
        EXPECT_EQ(readBytes(file), "[A]\nk=0\n");
    }
}

TEST(WriteIniValues, WritesAllEntriesOrNone) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    writeBytes(file, "[B]\nj=1\n[A]\nk=0\n");
    // Applied in order, each on the result of the one before: k=0 becomes k=1, new=2 goes after
    // it, then "K" matches k and replaces that line in place. So K=3 stands before new=2.
    const IniEntry entries[] = {{"k", "1"}, {"new", "2"}, {"K", "3"}};
    EXPECT_EQ(writeIniValues("a", entries, file), 1);
    EXPECT_EQ(readBytes(file), "[B]\nj=1\n[A]\nK=3\nnew=2\n");

    // The first entry is valid by itself. K must still be 3 afterwards, so one refused entry has
    // to stop the whole set before the file changes.
    const IniEntry refused[] = {{"k", "4"}, {"bad", "5\n[B]"}};
    EXPECT_EQ(writeIniValues("A", refused, file), 0);
    EXPECT_EQ(readBytes(file), "[B]\nj=1\n[A]\nK=3\nnew=2\n");
}

}  // namespace
