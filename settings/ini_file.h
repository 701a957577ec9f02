// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A small INI reader and writer with the meaning of the classic profile
// functions. Sections and keys match without regard to letter case.
//
// The file is read as lines ending in "\n" or "\r\n". A line "[name]" starts
// section `name` (blanks around the line and the name are ignored, so is any
// text after "]"); a line whose first non-blank character is ";" is a comment;
// a line "key=value" is an entry (the key is the text before the first "=",
// with blanks and tabs around it ignored). Lines before the first section and
// lines without "=" belong to no entry. Only the first section of a name
// counts, and within it only the first entry of a key; later copies are kept
// in the file but never read or changed. Letter case is ignored for the ASCII
// letters A..Z only. A file that is not a regular file, or larger than
// kMaxIniFileBytes, is never read or rewritten.
//
// A file that begins with a byte-order mark is text: UTF-8 after the mark, or
// UTF-16 in the mark's byte order. Names and values are read and written as
// UTF-8, and the file is written back in the encoding it was found in, mark
// included, every other character as it was. Any other file is taken byte for
// byte.

// The largest file that is read or rewritten: ours holds a few hundred bytes,
// but one that has grown with the comments of years, or collects the
// sections of many programs, is still read and kept while it fits in memory
// with ease. A larger one is not a settings file we may parse or copy.
inline constexpr std::uintmax_t kMaxIniFileBytes = std::uintmax_t{64} << 20;

// True when `file` (a link followed) is a regular file larger than
// kMaxIniFileBytes, which is left as it is.
[[nodiscard]] bool iniFileTooLarge(const std::filesystem::path& file);

// The value text of `key` in `section` of `file`, cut to 255 characters;
// "" when the file, the section or the key is missing or unreadable.
// The value is the text after "=" with blanks and tabs at both ends removed,
// then with one pair of matching surrounding quotes (" or ') removed, and
// then cut to its first 255 bytes.
[[nodiscard]] std::string readIniValue(std::string_view section, std::string_view key,
                                       const std::filesystem::path& file);

// The values of every key of `keys` in `section` of `file`, in their order,
// each as readIniValue gives it, from a single reading of the file: all of
// them come from the same version of it.
[[nodiscard]] std::vector<std::string> readIniValues(std::string_view section,
                                                     std::span<const std::string_view> keys,
                                                     const std::filesystem::path& file);

// Sets `key` in `section` of `file` to `value`, creating the folder, the file,
// the section and the key when needed. Every other line of the file is kept
// as it is. A failed write leaves the file as it was. Returns 1 on success,
// 0 on failure.
//
// The entry is written as key + "=" + value, exactly as given, in place of the
// key's line (keeping that line's own line end), else after the section's last
// line that is neither blank nor a comment, else in a new section "[section]"
// appended at the end of the file. New lines end the way the file's first line
// does ("\n" in a new file). The file is written by writeFileSafely, with its
// folder closed to new files taken as a reason to write in place: at a link's
// target (made when it does not exist yet), refused when the user cannot write
// it or has taken away its write bits, rewritten in place when there is no
// other way or it has several links, else replaced whole and atomically,
// keeping its permissions.
// Returns 0 and changes nothing when the folder cannot be created, the old
// file cannot be read whole, the new file cannot be written, or when the
// texts could not be read back as written (a line break in any of them, "]"
// in the section, "=" in the key, text that is no UTF-8 for a UTF-16 file).
int writeIniValue(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);

struct IniEntry {
    std::string_view key;
    std::string_view value;
};

// Sets every entry of `entries` in `section` of `file`, in their order, with
// the same result as one writeIniValue for each but with a single replacement
// of the file: either all of them are written or none is. Returns 1 on
// success, 0 on failure (with the failures of writeIniValue).
int writeIniValues(std::string_view section, std::span<const IniEntry> entries,
                   const std::filesystem::path& file);
