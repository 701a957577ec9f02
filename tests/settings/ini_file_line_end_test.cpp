// SPDX-License-Identifier: MIT
#include "ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

// A file whose last line ends in a lone "\r" (a CR LF file cut after its CR,
// or one written on an old Mac). The key written after that line must read
// back, and the line itself must keep its value: the "\r" becomes a CR LF
// instead of staying in front of the new line.

namespace {

struct LoneCrCase {
    std::string before;
    std::string section;
    std::string key;
    std::string after;
};

TEST(WriteIniValue, CompletesALoneCarriageReturnAtTheEnd) {
    const std::vector<LoneCrCase> cases = {
        // a new key in the last section
        {"[VARDELK]\r\nXaxisMin= 1\r", "VARDELK", "XaxisMax",
         "[VARDELK]\r\nXaxisMin= 1\r\nXaxisMax=5\r\n"},
        {"[VARDELK]\nXaxisMin= 1\r", "VARDELK", "XaxisMax",
         "[VARDELK]\nXaxisMin= 1\r\nXaxisMax=5\n"},
        {"[VARDELK]\r", "VARDELK", "XaxisMax", "[VARDELK]\r\nXaxisMax=5\n"},
        // a new section after the last one
        {"[Other]\r\nXaxisMin= 1\r", "VARDELK", "XaxisMax",
         "[Other]\r\nXaxisMin= 1\r\n[VARDELK]\r\nXaxisMax=5\r\n"},
        // the entry itself on that line: replaced, its "\r" kept
        {"[VARDELK]\r\nXaxisMax= 1\r", "VARDELK", "XaxisMax", "[VARDELK]\r\nXaxisMax=5\r"},
    };
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "win.ini";
    for (const LoneCrCase& c : cases) {
        SCOPED_TRACE("before: " + ::testing::PrintToString(c.before));
        writeBytes(file, c.before);
        EXPECT_EQ(writeIniValue(c.section, c.key, "5", file), 1);
        EXPECT_EQ(readBytes(file), c.after);
        EXPECT_EQ(readIniValue(c.section, c.key, file), "5");
        const std::string otherSection = c.before.starts_with("[Other]") ? "Other" : "VARDELK";
        if (c.before.find("XaxisMin") != std::string::npos) {
            EXPECT_EQ(readIniValue(otherSection, "XaxisMin", file), "1");
        }
    }
}

}  // namespace
