// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QString;
class QWidget;

// Open and save dialogs. A command fills a FileDialogRequest with
// prepareFileDialog, adds its own flags and default extension, runs it with
// runFileDialog and, when a file was chosen, reads chosenFilePath and
// chosenFileExtension. Texts are bytes: UTF-8, as the file system names files;
// they may hold NUL characters.

// Dialog flags, as the request's dialogFlags carries them.
inline constexpr std::uint32_t kOverwritePromptFlag = 0x0002;  // ask before replacing a file
inline constexpr std::uint32_t kHideReadOnlyFlag = 0x0004;     // no read-only option
inline constexpr std::uint32_t kCreatePromptFlag = 0x2000;     // ask before naming a new file

// Extended error of a run whose chosen path does not fit the file buffer.
inline constexpr std::uint32_t kBufferTooSmallError = 0x3003;

// The least lengths of the buffers that receive the chosen path and file name.
// A path may run to 4096 bytes here (a name in Japanese takes three bytes a
// letter); the file-name buffer grows to hold any name.
inline constexpr std::size_t kFileBufferLength = 4096;
inline constexpr std::size_t kFileTitleBufferLength = 13;

// The record of the last run, handed to the dialog and filled in by it.
struct FileDialogRecord {
    std::uint32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    std::uint32_t nMaxCustFilter = 0;
    std::uint32_t nFilterIndex = 0;  // 0: the first filter pair is selected
    std::uint32_t nMaxFile = 0;
    std::uint32_t nMaxFileTitle = 0;
    std::uint32_t Flags = 0;
    // Out: where the file name and its extension (the character after the last
    // dot of the name) begin in the chosen path. A name without a dot gets the
    // length of the path.
    std::uint16_t nFileOffset = 0;
    std::uint16_t nFileExtension = 0;
};

struct FileDialogRequest {
    FileDialogRecord dialogRecord;
    bool isOpenDialog = false;  // false: a save dialog
    std::string filterText;     // description, NUL, pattern, NUL, ..., an empty pair
    std::string customFilterText;
    std::string fileBuffer;        // out: the chosen path, then NULs to the buffer's length
    std::string fileTitleBuffer;   // out: the chosen file's name, then NULs
    std::string initialDirectory;  // empty: the current directory
    std::string dialogTitle;       // empty: the usual caption of an open or save dialog
    std::string defaultExtension;  // appended to a typed name without a dot; empty: none
    std::uint32_t dialogFlags = 0;
    std::uint32_t dialogError = 0;  // extended error of the last run, 0 for none
};

// Resets the request's record and flags for a new dialog owned by
// `ownerWindow`: flags kOverwritePromptFlag | kCreatePromptFlag, and the
// filter from `filterText` written with "|" for NUL (" bmp file(*.bmp)|*.bmp||").
// The other texts stay as they are.
void prepareFileDialog(FileDialogRequest& request, bool isOpenDialog, const std::string& filterText,
                       QWidget* ownerWindow);

// Runs the dialog modally over its owner and stores everything it returned in
// the request. The real dialog asks before it replaces an existing file (save
// dialog, kOverwritePromptFlag) and before it names a file that does not exist
// (kCreatePromptFlag); the directory it ends in becomes the current directory,
// where the next dialog starts. Status 1: a file was chosen; 2: cancelled; 0: failed (the
// extended error is not 0, whatever the dialog answered).
[[nodiscard]] int runFileDialog(FileDialogRequest& request);

// The chosen path: the file buffer up to its first NUL.
[[nodiscard]] std::string chosenFilePath(const FileDialogRequest& request);

// The chosen file's extension without the dot, in the case the dialog gave it;
// empty when the name has none.
[[nodiscard]] std::string chosenFileExtension(const FileDialogRequest& request);

// `text` with every `separator` replaced by NUL; same length.
[[nodiscard]] std::string separatorsToNul(std::string text, char separator);

// The part of `text` before its first NUL; the whole text when it has none.
[[nodiscard]] std::string textBeforeNul(const std::string& text);

// A text of bytes, named as the file system names files (a chosen path, say),
// as the QString that Qt's file functions take.
[[nodiscard]] QString fileNameText(const std::string& bytes);

// What a run asks of the dialog itself.
struct FileNameFilter {
    std::string description;  // shown as it stands, leading blank included
    std::string pattern;      // "*.bmp"; several patterns separated by ";"
};
struct FileDialogCall {
    QWidget* owner = nullptr;
    bool isOpenDialog = false;
    std::vector<FileNameFilter> filters;  // in order; the first is selected
    std::string initialDirectory;
    std::string fileName;  // the name the dialog starts with; empty: none
    std::string title;
    std::string defaultExtension;
    std::uint32_t flags = 0;
};

// What the dialog gives back: whether a file was chosen and its full path,
// and the extended error (0 for none).
struct FileDialogAnswer {
    bool chosen = false;
    std::string path;
    std::uint32_t error = 0;
};

// Replaces the dialog that runFileDialog shows (an empty function brings the
// real one back); returns the function it replaces. Tests answer dialogs here.
using FileDialogFunction = std::function<FileDialogAnswer(const FileDialogCall&)>;
FileDialogFunction setFileDialogFunction(FileDialogFunction function);
