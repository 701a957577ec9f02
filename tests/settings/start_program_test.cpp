// SPDX-License-Identifier: MIT
#include "start_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Checks how a command line becomes a start. prepareStart fills StartupData from the settings
// folder and the arguments, startRequest tells what the command line asks for, and batchCommand
// takes that request with the same arguments and reads the options of export and apply. The tests
// that call prepareStart first point XDG_CONFIG_HOME at a temporary folder, so what they load is
// what they wrote there themselves. Each argv is laid out as main receives it, the program name
// first and a null pointer last, with argc leaving the null out.
TEST(PrepareStart, SetsTheVersionAndLoadsTheSettingsFile) {
    TemporaryFolder folder;
    // Declared after the folder and so destroyed before it: the variable has its old value back
    // before the folder it names is removed.
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
    // writeBytes creates a file but no folder, and it reports no failure; without this folder the
    // settings file would silently not be there to load.
    fs::create_directory(folder / "vardelk");
    writeBytes(folder / "vardelk" / "win.ini", "[VARDELK]\nXaxisMax= 100\nYLogFlag= 1\n");
    const char* argv[] = {"vardelk", nullptr};
    const StartupData data = prepareStart(1, argv);
    EXPECT_EQ(data.programVersion, 1.11);
    EXPECT_EQ(data.settings.XaxisMax, 100);
    EXPECT_EQ(data.settings.YLogFlag, 1);
    // The file written above has no YDataForm line, so 8 is what the setting holds when the file
    // leaves it out.
    EXPECT_EQ(data.settings.YDataForm, 8);
    EXPECT_FALSE(data.savedWindow) << "a first start has no window geometry";

    // The second start differs from the first by this file alone, so the geometry can have come
    // from nowhere else. Left is negative because a window may begin left of the screen's origin.
    writeBytes(folder / "vardelk" / "main-window.ini",
               "[MainWindow]\nLeft=-20\nTop=40\nWidth=1500\nHeight=900\nMaximized=1\n");
    const StartupData again = prepareStart(1, argv);
    EXPECT_EQ(again.savedWindow, (WindowGeometry{{-20, 40, 1500, 900}, true}));
}

TEST(PrepareStart, TakesTheArgumentsAsTheyCome) {
    std::vector<std::string> many;
    // Gives arg1 to arg25. The fourth case below takes the first 20 of them, the last case all 25.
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
        // Holds pointers into the strings of args, not copies, so those strings must stay
        // unchanged while argv is in use.
        std::vector<const char*> argv = {"vardelk"};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        argv.push_back(nullptr);
        // The minus 1 leaves the closing null out of the count: with no arguments argv has two
        // entries and argc is 1.
        const StartupData data = prepareStart(static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(data.commandArgs[0], "");
        // Slot n belongs to argv[n], which is args[n - 1] because argv[0] is the program name.
        // With graph.bmp alone, slot 1 holds it and the slots from 2 on must be empty. The loop
        // ends with the slots, so arguments beyond the last slot are passed in but not compared.
        for (std::size_t n = 1; n < data.commandArgs.size(); ++n) {
            EXPECT_EQ(data.commandArgs[n], n <= args.size() ? args[n - 1] : "") << "argument " << n;
        }
    }
    // Starting must not write the settings file.
    EXPECT_TRUE(folder.names().empty());
}

// What each command line asks for, and the picture arguments it leaves.
TEST(PrepareStart, ReadsOptionsAsGnuProgramsDoAndEverythingElseAsFiles) {
    struct Case {
        std::vector<std::string> args;
        StartRequest request;
        std::vector<std::string> commandArgs;  // when the window opens
    };
    const std::vector<Case> cases = {
        // the two options, wherever they stand before "--"
        {{"--help"}, StartRequest::ShowHelp, {}},
        {{"--version"}, StartRequest::ShowVersion, {}},
        {{"graph.bmp", "--help"}, StartRequest::ShowHelp, {}},
        {{"--version", "--help"}, StartRequest::ShowVersion, {}},
        {{"--help", "--version"}, StartRequest::ShowHelp, {}},
        {{"--help", "--"}, StartRequest::ShowHelp, {}},
        // "--" ends the options and is no file itself; a second one is a file
        {{"--", "--help"}, StartRequest::OpenWindow, {"--help"}},
        {{"--", "--version", "x"}, StartRequest::OpenWindow, {"--version", "x"}},
        {{"a.bmp", "--", "--"}, StartRequest::OpenWindow, {"a.bmp", "--"}},
        {{"--"}, StartRequest::OpenWindow, {}},
        // Qt's own options and unknown options are file names as given
        {{"-reverse"}, StartRequest::OpenWindow, {"-reverse"}},
        {{"-style", "fusion", "a.bmp"}, StartRequest::OpenWindow, {"-style", "fusion", "a.bmp"}},
        {{"-geometry", "10x10", "-platform", "offscreen"},
         StartRequest::OpenWindow,
         {"-geometry", "10x10", "-platform", "offscreen"}},
        {{"--he"}, StartRequest::OpenWindow, {"--he"}},
        {{"--help=x"}, StartRequest::OpenWindow, {"--help=x"}},
        {{"-h"}, StartRequest::OpenWindow, {"-h"}},
        {{"-"}, StartRequest::OpenWindow, {"-"}},
        {{"--HELP"}, StartRequest::OpenWindow, {"--HELP"}},
        // the work without a window: the first of the two decides, "--help" before either
        {{"--export", "s.vardelk"}, StartRequest::Export, {}},
        {{"s.vardelk", "--apply", "--export"}, StartRequest::Apply, {}},
        {{"--export", "s.vardelk", "--help"}, StartRequest::ShowHelp, {}},
        {{"--", "--export", "s.vardelk"}, StartRequest::OpenWindow, {"--export", "s.vardelk"}},
        // bytes that are not UTF-8 stay as they are
        {{"/scans/caf\xe9/caf\xe9.bmp"}, StartRequest::OpenWindow, {"/scans/caf\xe9/caf\xe9.bmp"}},
    };
    TemporaryFolder folder;
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().string());
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) {
            // The brackets keep the arguments apart in a failure message, so that one with a blank
            // in it is not taken for two.
            shown += " [" + arg + "]";
        }
        SCOPED_TRACE("vardelk" + shown);
        std::vector<const char*> argv = {"vardelk"};
        for (const std::string& arg : c.args) {
            argv.push_back(arg.c_str());
        }
        argv.push_back(nullptr);
        const int argc = static_cast<int>(argv.size()) - 1;
        EXPECT_EQ(startRequest(argc, argv.data()), c.request);
        // Only a start that opens the window leaves picture arguments to compare. For the other
        // requests prepareStart is not called, and the empty commandArgs of their rows says
        // nothing about it.
        if (c.request != StartRequest::OpenWindow) {
            continue;
        }
        const StartupData data = prepareStart(argc, argv.data());
        // Counts the arguments that are left, not those given: a.bmp -- -- must fill slot 1 with
        // a.bmp and slot 2 with the second "--", and leave slot 3 empty although three arguments
        // came in.
        for (std::size_t n = 1; n < data.commandArgs.size(); ++n) {
            EXPECT_EQ(data.commandArgs[n], n <= c.commandArgs.size() ? c.commandArgs[n - 1] : "")
                << "argument " << n;
        }
    }
}

TEST(BatchCommand, ReadsTheOptionsOfExportAndApply) {
    // A command line and what must be read from it. An empty error marks a command line that has
    // to be accepted.
    struct Case {
        std::vector<std::string> args;
        std::string session;
        std::vector<std::string> pictures;
        std::string format, output, outputDir;
        bool sessions;
        std::string error;
    };
    const std::vector<Case> cases = {
        // what each takes, its value next or after "="
        {{"--export", "s.vardelk"}, "s.vardelk", {}, "tsv", "", "", false, ""},
        {{"--format", "csv", "--export", "s", "--output=o.csv"},
         "s",
         {},
         "csv",
         "o.csv",
         "",
         false,
         ""},
        {{"--apply", "s", "a.png", "b.png", "--output-dir", "out", "--sessions", "--format=json"},
         "s",
         {"a.png", "b.png"},
         "json",
         "",
         "out",
         true,
         ""},
        {{"--export", "--", "--s"}, "--s", {}, "tsv", "", "", false, ""},
        // a wrong command line says what is wrong with it
        {{"--export"}, "", {}, "tsv", "", "", false, "--export needs a session file"},
        {{"--export", "a", "b"}, "", {}, "tsv", "", "", false, "--export takes one session file"},
        {{"--export", "s", "--format"}, "", {}, "tsv", "", "", false, "--format needs a value"},
        {{"--export", "s", "--format="}, "", {}, "", "", "", false, "--format needs a value"},
        {{"--export", "s", "--format", "xls"},
         "",
         {},
         "xls",
         "",
         "",
         false,
         "--format takes tsv, csv or json, not xls"},
        {{"--export", "s", "--sessions"},
         "",
         {},
         "tsv",
         "",
         "",
         false,
         "unknown option --sessions with --export"},
        {{"--apply", "s"},
         "",
         {},
         "tsv",
         "",
         "",
         false,
         "--apply needs a session file and at least one picture"},
        {{"--apply", "s", "p", "--output", "x"},
         "",
         {},
         "tsv",
         "",
         "",
         false,
         "unknown option --output with --apply"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"vardelk"};
        std::string shown;
        for (const std::string& arg : c.args) {
            argv.push_back(arg.c_str());
            shown += " [" + arg + "]";
        }
        SCOPED_TRACE("vardelk" + shown);
        // Taken before the null is added, so it needs no minus 1: --export s.vardelk gives 3.
        const int argc = static_cast<int>(argv.size());
        argv.push_back(nullptr);
        // The request comes from startRequest rather than from the row, so both functions must
        // agree on the command line. In --format csv --export s, for instance, the request has to
        // be found behind another option and its value.
        const BatchCommand command =
            batchCommand(startRequest(argc, argv.data()), argc, argv.data());
        EXPECT_EQ(command.error, c.error);
        // A row with an error is checked by its message alone; the other values it lists, such as
        // the format xls, are not compared.
        if (c.error.empty()) {
            EXPECT_EQ(command.session, c.session);
            EXPECT_EQ(command.pictures, c.pictures);
            EXPECT_EQ(command.format, c.format);
            EXPECT_EQ(command.output, c.output);
            EXPECT_EQ(command.outputDir, c.outputDir);
            EXPECT_EQ(command.sessions, c.sessions);
        }
    }
}

}  // namespace
