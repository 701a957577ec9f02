// SPDX-License-Identifier: MIT
#include "settings_store.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& out, const AxisSettings& s) {
    return out << "{" << s.XaxisMin << ", " << s.XaxisMax << ", " << s.YaxisMin << ", "
               << s.YaxisMax << ", " << s.XDataForm << ", " << s.YDataForm << ", " << s.XLogFlag
               << ", " << s.YLogFlag << "}";
}

namespace {

bool sameSettings(const AxisSettings& a, const AxisSettings& b) {
    return a.XaxisMin == b.XaxisMin && a.XaxisMax == b.XaxisMax && a.YaxisMin == b.YaxisMin &&
           a.YaxisMax == b.YaxisMax && a.XDataForm == b.XDataForm && a.YDataForm == b.YDataForm &&
           a.XLogFlag == b.XLogFlag && a.YLogFlag == b.YLogFlag;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

const AxisSettings kDefaults{0, 1, 0, 1, 3, 8, 0, 0};

TEST(LoadSettings, GivesDefaultsAndReplacements) {
    struct Case {
        std::optional<std::string> file;  // nullopt: no file at all
        AxisSettings expected;
    };
    const std::vector<Case> cases = {
        // first run, empty or foreign files
        {std::nullopt, kDefaults},
        {"", kDefaults},
        {"[Other]\nXaxisMax= 5\n", kDefaults},
        {"[VARDELK]\n", kDefaults},
        // a stored section
        {"[VARDELK]\nXaxisMin= 0\nXaxisMax= 100\nYaxisMin= 1\nYaxisMax= 1000\nXDataForm= 3\n"
         "YDataForm= 8\nXLogFlag= 0\nYLogFlag= 1\n",
         {0, 100, 1, 1000, 3, 8, 0, 1}},
        {"[vardelk]\r\nxaxismin = -2.5 \r\nYAXISMAX=1.5E20\r\nXDATAFORM=5\r\n",
         {-2.5, 1, 0, 1.5e20, 5, 8, 0, 0}},
        // zeros: the ends and the formats are replaced, the starts and flags stay
        {"[VARDELK]\nXaxisMin=0\nXaxisMax=0\nYaxisMin=0\nYaxisMax= 0\nXDataForm=0\n"
         "YDataForm=0\nXLogFlag=0\nYLogFlag=0\n",
         kDefaults},
        {"[VARDELK]\nXaxisMax=-0\nYaxisMax=0.0E5\n", kDefaults},
        // texts that are not numbers read as 0
        {"[VARDELK]\nXaxisMin=abc\nXaxisMax=abc\nXDataForm=x\nYDataForm=\nXLogFlag=yes\n",
         kDefaults},
        {"[VARDELK]\nXaxisMin=12abc\nXaxisMax=\"7\"\n", {12, 7, 0, 1, 3, 8, 0, 0}},
        // values too large for a double are the largest double
        {"[VARDELK]\nXaxisMin=-1E999\nXaxisMax=1E999\nYaxisMin=1E999\nYDataForm=1E999\n",
         {-kLargest, kLargest, kLargest, 1, 3, kLargest, 0, 0}},
        // kept as stored: log flags on non-positive axes, formats outside 0..10
        {"[VARDELK]\nXaxisMin=-5\nXaxisMax=-1\nXLogFlag=1\nYLogFlag=1\nXDataForm=11\n"
         "YDataForm=2.5\n",
         {-5, -1, 0, 1, 11, 2.5, 1, 1}},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? "file:\n" + *c.file : std::string("no file"));
        fs::remove(file);
        if (c.file) {
            writeBytes(file, *c.file);
        }
        const AxisSettings loaded = loadSettings(file);
        EXPECT_TRUE(sameSettings(loaded, c.expected)) << loaded << " instead of " << c.expected;
    }
}

TEST(SaveSettings, WritesTheKeysInOrderWithABlankBeforeNonNegativeValues) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    saveSettings({0, 100, 1, 1000, 3, 8, 0, 1}, file);
    EXPECT_EQ(readBytes(file),
              "[VARDELK]\nXaxisMin= 0\nXaxisMax= 100\nYaxisMin= 1\nYaxisMax= 1000\n"
              "XDataForm= 3\nYDataForm= 8\nXLogFlag= 0\nYLogFlag= 1\n");

    // An existing section is updated in place; everything else stays.
    writeBytes(file, "; mine\r\n[vardelk]\r\n xaxismin = 7\r\n\r\n[Other]\r\nXaxisMax=keep\r\n");
    saveSettings({-2.5, 100, 1, 1000, 3, 8, 0, 1}, file);
    EXPECT_EQ(readBytes(file),
              "; mine\r\n[vardelk]\r\nXaxisMin=-2.5\r\nXaxisMax= 100\r\nYaxisMin= 1\r\n"
              "YaxisMax= 1000\r\nXDataForm= 3\r\nYDataForm= 8\r\nXLogFlag= 0\r\nYLogFlag= 1\r\n"
              "\r\n[Other]\r\nXaxisMax=keep\r\n");
}

TEST(SaveSettings, WritesEachValueInGeneralForm) {
    struct Case {
        double value;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {0, " 0"},
        {-0.0, " 0"},
        {100, " 100"},
        {-2.5, "-2.5"},
        {0.1, " 0.1"},
        {1.5e20, " 1.5E20"},
        {-0.000123, "-0.000123"},
        {123456789012345, " 123456789012345"},
        // more than 15 significant digits: as many as read back exactly
        {0.30000000000000004, " 0.30000000000000004"},
        {123456789012345678.0, " 1.2345678901234568E17"},
        {1234567890123456, " 1234567890123456"},
        {kLargest, " 1.79769313486232E308"},  // reads back: the next text is out of range
        {kInfinity, " 0"},
        {-kInfinity, " 0"},
        {std::nan(""), " 0"},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        AxisSettings settings = kDefaults;
        settings.YaxisMin = c.value;
        saveSettings(settings, file);
        const std::string bytes = readBytes(file);
        const std::size_t start = bytes.find("YaxisMin=") + 9;
        EXPECT_EQ(bytes.substr(start, bytes.find('\n', start) - start), c.stored);
    }
}

TEST(SaveSettings, ValuesComeBackOnTheNextStart) {
    struct Case {
        AxisSettings saved;
        AxisSettings loaded;
    };
    const std::vector<Case> cases = {
        {{1.5e20, -0.000123, -2.5, 0.1, 10, 1, 1, 1}, {1.5e20, -0.000123, -2.5, 0.1, 10, 1, 1, 1}},
        {{123456789012345, 1e-300, -1e300, 0.000999999999999999, 6, 7, 0, 1},
         {123456789012345, 1e-300, -1e300, 0.000999999999999999, 6, 7, 0, 1}},
        {{0.30000000000000004, 123456789012345678.0, -1.0000000000000002, 2.2250738585072014E-308,
          3, 8, 0, 0},
         {0.30000000000000004, 123456789012345678.0, -1.0000000000000002, 2.2250738585072014E-308,
          3, 8, 0, 0}},
        // the FULL format (0) and an end of 0 come back replaced, a start of 0 stays
        {{0, 0, 0, 0, 0, 0, 0, 0}, kDefaults},
        // a value the user typed too large is not kept
        {{-kInfinity, kInfinity, std::nan(""), 1000, 4, 9, 1, 0}, {0, 1, 0, 1000, 4, 9, 1, 0}},
    };
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (const Case& c : cases) {
        std::ostringstream saved;
        saved << c.saved;
        SCOPED_TRACE("saved " + saved.str());
        saveSettings(c.saved, file);
        const AxisSettings loaded = loadSettings(file);
        EXPECT_TRUE(sameSettings(loaded, c.loaded)) << loaded << " instead of " << c.loaded;
    }
}

// Two runs of the program, one ending after the other: what the later one
// left as it read it takes what the earlier one saved; what it changed wins.
TEST(SaveSettings, AKeyThisRunDidNotChangeTakesTheFilesValueWhenSaving) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    saveSettings({5, 100, 1, 1000, 3, 8, 0, 1}, file);
    const AxisSettings first = loadSettings(file);
    const AxisSettings second = loadSettings(file);

    AxisSettings firstChanged = first;  // the earlier run changes X, ends first
    firstChanged.XaxisMin = 7;
    firstChanged.XDataForm = 4;
    firstChanged.YaxisMin = 2;
    saveSettings(firstChanged, file, first);
    AxisSettings secondChanged = second;  // the later run changes Y's start and log flag
    secondChanged.YaxisMin = 9;
    secondChanged.YLogFlag = 0;
    saveSettings(secondChanged, file, second);
    const AxisSettings both{7, 100, 9, 1000, 4, 8, 0, 0};
    EXPECT_TRUE(sameSettings(loadSettings(file), both)) << loadSettings(file);

    // A key gone from the file, or empty there, keeps this run's value.
    writeBytes(file, "[VARDELK]\nXaxisMin= 3\nYaxisMax=\n");
    saveSettings(both, file, both);
    EXPECT_EQ(readBytes(file),
              "[VARDELK]\nXaxisMin= 3\nYaxisMax= 1000\nXaxisMax= 100\nYaxisMin= 9\n"
              "XDataForm= 4\nYDataForm= 8\nXLogFlag= 0\nYLogFlag= 0\n");
}

// Runs ending at the same moment save one after the other: each one's change
// is kept, none is lost between another's read and write.
TEST(SaveSettings, RunsEndingTogetherKeepEachOthersChanges) {
    TemporaryFolder folder;
    const fs::path file = folder / "win.ini";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        saveSettings(kDefaults, file);
        const AxisSettings read = loadSettings(file);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> runs;
        for (int key = 0; key < 8; ++key) {
            const pid_t run = ::fork();
            if (run == 0) {
                ::close(start[1]);
                char go = 0;
                const bool started = ::read(start[0], &go, 1) == 0;  // all at once, at the close
                AxisSettings changed = read;
                double* values[] = {&changed.XaxisMin, &changed.XaxisMax,  &changed.YaxisMin,
                                    &changed.YaxisMax, &changed.XDataForm, &changed.YDataForm,
                                    &changed.XLogFlag, &changed.YLogFlag};
                *values[key] = 10 + key;
                saveSettings(changed, file, read);
                ::_exit(started ? 0 : 1);
            }
            runs.push_back(run);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t run : runs) {
            int status = 0;
            ASSERT_EQ(::waitpid(run, &status, 0), run);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const AxisSettings all{10, 11, 12, 13, 14, 15, 16, 17};
        EXPECT_TRUE(sameSettings(loadSettings(file), all)) << loadSettings(file);
    }
}

TEST(SettingsFilePath, FollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const fs::path accountHome = account->pw_dir;
    const std::vector<Case> cases = {
        {"/tmp/cfg", "/home/u", "/tmp/cfg/vardelk/win.ini"},
        {"/tmp/cfg/", std::nullopt, "/tmp/cfg/vardelk/win.ini"},
        {std::nullopt, "/home/u", "/home/u/.config/vardelk/win.ini"},
        {"", "/home/u", "/home/u/.config/vardelk/win.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/vardelk/win.ini"},
        {std::nullopt, "", accountHome / ".config/vardelk/win.ini"},
        {std::nullopt, std::nullopt, accountHome / ".config/vardelk/win.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_CONFIG_HOME=" + c.configHome.value_or("(unset)") +
                     " HOME=" + c.home.value_or("(unset)"));
        ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(settingsFilePath().lexically_normal(), c.expected.lexically_normal());
    }
}

}  // namespace
