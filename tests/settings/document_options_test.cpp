// SPDX-License-Identifier: MIT
#include "document_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start_program.h"
#include "test_files.h"

namespace {

// Runs documentOptions() and prepareStart() on command lines built from plain strings and checks
// the options and file names that come out. Argv turns a list of strings into the argc and argv
// pair that main() gets, with a program name in front and a null pointer at the end that argc()
// leaves out: {"--page", "3"} gives four pointers and an argc of 3. It borrows the characters of
// the strings, so the list must outlive it; the case tables do. documentOptions() returns a
// variant, holding the options in the first test and a message in the second.
struct Argv {
    std::vector<const char*> pointers{"vardelk"};
    explicit Argv(const std::vector<std::string>& args) {
        for (const std::string& arg : args) {
            pointers.push_back(arg.c_str());
        }
        pointers.push_back(nullptr);
    }
    [[nodiscard]] int argc() const { return static_cast<int>(pointers.size()) - 1; }
};

TEST(DocumentOptions, AreReadBeforeTheEndOfOptionsAndAreNoFileNames) {
    struct Case {
        std::vector<std::string> args;
        // In the order page, dpi, size. 0, 300 and 3000 are what stays when an option is not
        // given, so {2, 600, 3000} means that only the size was left alone.
        DocumentOptions options;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {{"paper.pdf"}, {0, 300, 3000}, {"paper.pdf"}},
        {{"--page", "3", "paper.pdf"}, {3, 300, 3000}, {"paper.pdf"}},
        {{"paper.pdf", "--page=2", "--dpi=600"}, {2, 600, 3000}, {"paper.pdf"}},
        {{"--dpi", "150", "--size", "6000", "a.svg"}, {0, 150, 6000}, {"a.svg"}},
        {{"--size=1500", "a.svg"}, {0, 300, 1500}, {"a.svg"}},
        // The last of a repeated option counts
        {{"--page=2", "--page=5", "p.pdf"}, {5, 300, 3000}, {"p.pdf"}},
        // After "--" they are file names
        {{"--", "--page", "3"}, {0, 300, 3000}, {"--page", "3"}},
        {{"--page=4", "--", "--dpi=150"}, {4, 300, 3000}, {"--dpi=150"}},
        // Names that only begin like them are files
        {{"--pages=2"}, {0, 300, 3000}, {"--pages=2"}},
    };
    const TemporaryFolder folder;
    // Points the configuration folder at an empty temporary one while the cases run, so that a
    // lookup through this variable does not depend on the user's own settings.
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) {
            shown += " [" + arg + "]";
        }
        SCOPED_TRACE("vardelk" + shown);
        const Argv argv(c.args);
        const auto options = documentOptions(argv.argc(), argv.pointers.data());
        ASSERT_TRUE(std::holds_alternative<DocumentOptions>(options));
        const DocumentOptions& got = std::get<DocumentOptions>(options);
        EXPECT_EQ(got.page, c.options.page);
        EXPECT_EQ(got.dpi, c.options.dpi);
        EXPECT_EQ(got.size, c.options.size);
        const StartupData data = prepareStart(argv.argc(), argv.pointers.data());
        EXPECT_EQ(data.documentOptions.page, c.options.page);
        // Slot 0 is not compared. The options and the "--" must be gone from the rest: for "--
        // --page 3" slot 1 is "--page", slot 2 is "3", and slots past the last file name must be
        // empty.
        for (std::size_t n = 1; n < data.commandArgs.size(); ++n) {
            EXPECT_EQ(data.commandArgs[n], n <= c.files.size() ? c.files[n - 1] : "")
                << "argument " << n;
        }
    }
}

TEST(DocumentOptions, RefuseValuesTheyCannotTake) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 0, 9 and 2401 lie just outside their ranges. The others cover text that is no number, a
    // number with text behind it, a missing value, an empty one, and a size between two allowed
    // ones.
    const std::vector<Case> cases = {
        {{"--page", "0", "p.pdf"}, "vardelk: --page needs a page number from 1\n"},
        {{"--page=two"}, "vardelk: --page needs a page number from 1\n"},
        {{"--page=2x"}, "vardelk: --page needs a page number from 1\n"},
        {{"--page"}, "vardelk: --page needs a page number from 1\n"},
        {{"--dpi=9"}, "vardelk: --dpi needs a resolution from 10 to 2400 dpi\n"},
        {{"--dpi=2401"}, "vardelk: --dpi needs a resolution from 10 to 2400 dpi\n"},
        {{"--size=2000"}, "vardelk: --size needs 1500, 3000 or 6000\n"},
        {{"--size="}, "vardelk: --size needs 1500, 3000 or 6000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Argv argv(c.args);
        const auto options = documentOptions(argv.argc(), argv.pointers.data());
        ASSERT_TRUE(std::holds_alternative<std::string>(options));
        EXPECT_EQ(std::get<std::string>(options), c.message);
    }
}

}  // namespace
