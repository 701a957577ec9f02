#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A small INI reader and writer with the meaning of the classic profile
// functions. Sections and keys match without regard to letter case.

// The value text of `key` in `section` of `file`, cut to 255 characters;
// "" when the file, the section or the key is missing or unreadable.
[[nodiscard]] std::string readIniValue(std::string_view section, std::string_view key,
                                       const std::filesystem::path& file);

// Sets `key` in `section` of `file` to `value`, creating the folder, the file,
// the section and the key when needed. Every other line of the file is kept
// as it is. The file is replaced atomically; a failed write leaves it as it
// was. Returns 1 on success, 0 on failure.
int writeIniValue(std::string_view section, std::string_view key, std::string_view value,
                  const std::filesystem::path& file);
