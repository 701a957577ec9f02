#include "start_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

TEST(PrepareStart, SetsTheVersionAndLoadsTheSettingsFile) {
    TemporaryFolder folder;
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
    fs::create_directory(folder / "vardelk");
    writeBytes(folder / "vardelk" / "win.ini", "[VARDELK]\nXaxisMax= 100\nYLogFlag= 1\n");
    const char* argv[] = {"vardelk", nullptr};
    const StartupData data = prepareStart(1, argv);
    EXPECT_EQ(data.programVersion, 1.11);
    EXPECT_EQ(data.settings.XaxisMax, 100);
    EXPECT_EQ(data.settings.YLogFlag, 1);
    EXPECT_EQ(data.settings.YDataForm, 8);
}

TEST(PrepareStart, TakesTheArgumentsAsTheyCome) {
    std::vector<std::string> many;
    for (int n = 1; n <= 25; ++n) {
        many.push_back("arg" + std::to_string(n));
    }
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"graph.bmp"},
        {"/scans/my graph.bmp", "\"quoted\"", "", " padded "},
        std::vector<std::string>(many.begin(), many.begin() + 20),
        many,
    };
    TemporaryFolder folder;
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
    for (const auto& args : cases) {
        SCOPED_TRACE(std::to_string(args.size()) + " arguments");
        std::vector<const char*> argv = {"vardelk"};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        argv.push_back(nullptr);
        const StartupData data = prepareStart(static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(data.commandArgs[0], "");
        for (std::size_t n = 1; n < data.commandArgs.size(); ++n) {
            EXPECT_EQ(data.commandArgs[n], n <= args.size() ? args[n - 1] : "") << "argument " << n;
        }
    }
    // Starting must not write the settings file.
    EXPECT_TRUE(folder.names().empty());
}

}  // namespace
