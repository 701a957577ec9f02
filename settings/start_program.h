// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calibration.h"
#include "document_options.h"
#include "window_geometry.h"

inline constexpr int kCommandArgCapacity = 20;
inline constexpr double kProgramVersion = 1.11;

// What the start-up prepares before the main window is built.
struct StartupData {
    double programVersion = 0;
    AxisSettings settings;
    // The settings file is too large to be read or written (it is left as it is).
    bool settingsFileTooLarge = false;
    // Numbered from 1; element 0 is unused. Arguments past the 20th are dropped.
    std::array<std::string, kCommandArgCapacity + 1> commandArgs;
    // How the first argument is drawn when it is a document (PDF, SVG, TIFF).
    DocumentOptions documentOptions;
    // The main window's size and place at the end of the last run, if kept.
    std::optional<WindowGeometry> savedWindow;
};

// What the command line asks the program to do.
enum class StartRequest {
    OpenWindow,   // the main window, with the arguments as picture files
    ShowHelp,     // "--help": the usage on standard output, then end
    ShowVersion,  // "--version": the version and licence on standard output, then end
    Export,       // "--export SESSION ...": a session's table, without a window
    Apply,        // "--apply SESSION PICTURE...": a session's recipe on other pictures
};

// The request of argv[1] onward, read as GNU programs read options: the first
// "--help" or "--version" before a "--" decides, wherever it stands; else an
// "--export" or "--apply" before a "--" does. Every other argument, also one
// that looks like an option ("-reverse", "--he"), is a picture file; nothing
// is taken for Qt.
[[nodiscard]] StartRequest startRequest(int argc, const char* const* argv);

// The start before any window: the version, the settings from the settings
// file, the main window's geometry from the file beside it, and the
// command-line arguments (argv[1] onward, already split) as the bytes they
// are, without the first "--", which only ends the options, and without the
// document options before it (read into documentOptions; the caller has
// refused values they cannot take).
[[nodiscard]] StartupData prepareStart(int argc, const char* const* argv);

// The work of "--export" and "--apply", read from their command line.
struct BatchCommand {
    std::string session;
    std::vector<std::string> pictures;  // "--apply" only
    std::string format = "tsv";         // as given: "tsv", "csv" or "json"
    std::string output;                 // "--output FILE"; empty: standard output
    std::string outputDir;              // "--output-dir DIR"; empty: beside each picture
    bool sessions = false;              // "--sessions": a session per picture too
    // Empty when the command line is sound; else what is wrong with it, one
    // line ("--format needs a value").
    std::string error;
};

// Reads the command line of an Export or Apply request. Options take their
// value as the next argument or after "=" ("--format csv", "--format=csv");
// after "--" every argument is a file. "--export" takes one session and
// "--output"; "--apply" a session, one or more pictures, "--output-dir" and
// "--sessions"; both take "--format" (tsv, csv or json).
[[nodiscard]] BatchCommand batchCommand(StartRequest request, int argc, const char* const* argv);
