// SPDX-License-Identifier: MIT
#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "safe_write.h"
#include "text_encoding.h"

namespace fs = std::filesystem;

namespace {

// Longest value text handed back; longer values are cut.
constexpr std::size_t kMaxValueLength = 255;

constexpr auto kMaxFileBytes = static_cast<std::size_t>(kMaxIniFileBytes);

// What was found at a path before reading or rewriting it.
struct FileContent {
    enum class State { Missing, Read, Unusable } state = State::Unusable;
    std::string bytes;
};

// Reads the regular file `file` whole. Missing when it does not exist;
// Unusable when it is not a regular file, cannot be read, or is larger than
// kMaxFileBytes. O_NONBLOCK keeps a FIFO in its place from blocking the open.
FileContent readFileContent(const fs::path& file) {
    FileContent content;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            content.state = FileContent::State::Missing;
        }
        return content;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        return content;
    }
    // The size can change under us: read until end of file, never past the
    // limit, in steps that grow with what has come so far.
    std::string bytes(std::min(static_cast<std::size_t>(info.st_size) + 1, kMaxFileBytes + 1),
                      '\0');
    std::size_t used = 0;
    while (used <= kMaxFileBytes) {
        if (used == bytes.size()) {
            bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return content;
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (used > kMaxFileBytes) {
        return content;
    }
    bytes.resize(used);
    content.state = FileContent::State::Read;
    content.bytes = std::move(bytes);
    return content;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ASCII letters match regardless of case; every other byte matches itself.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file. `text` is the line without its "\n" and without a
// "\r" before it; `start`, `textEnd` and `next` are offsets of its first
// byte, of the end of `text`, and of the first byte of the following line.
struct Line {
    std::string_view text;
    std::size_t start = 0;
    std::size_t textEnd = 0;
    std::size_t next = 0;
};

Line lineAt(std::string_view bytes, std::size_t start) {
    const std::size_t newline = bytes.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline;
    std::size_t textEnd = end;
    if (textEnd > start && bytes[textEnd - 1] == '\r') {
        --textEnd;
    }
    const std::size_t next = newline == std::string_view::npos ? bytes.size() : newline + 1;
    return {bytes.substr(start, textEnd - start), start, textEnd, next};
}

// The name of a section header "[name]" (blanks around the line and the name
// ignored, anything after "]" ignored); nullopt for any other line.
std::optional<std::string_view> sectionHeaderName(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty() || text.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimBlanks(text.substr(1, close - 1));
}

bool isCommentOrBlank(std::string_view text) {
    text = trimBlanks(text);
    return text.empty() || text.front() == ';';
}

struct KeyLine {
    std::string_view key;
    std::string_view value;  // everything after the first "=", untrimmed
};

// A "key=value" line; nullopt for comments, headers and lines without "=".
std::optional<KeyLine> keyLine(std::string_view text) {
    if (isCommentOrBlank(text) || sectionHeaderName(text)) {
        return std::nullopt;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{trimBlanks(text.substr(0, equals)), text.substr(equals + 1)};
}

// Where `key` of `section` lives in the file, or where it would go.
struct KeyPlace {
    bool sectionFound = false;
    std::optional<Line> keyLine;  // the first line of the section holding the key
    std::optional<KeyLine> entry;
    // The last line of the section that is neither blank nor a comment (the
    // header when there is none); a new key goes right after it.
    Line lastContent;
};

// Only the first section of a name counts, and within it the first line of
// the key: later copies are kept in the file but never read or changed.
KeyPlace findKey(std::string_view bytes, std::string_view section, std::string_view key) {
    KeyPlace place;
    for (std::size_t start = 0; start < bytes.size();) {
        const Line line = lineAt(bytes, start);
        start = line.next;
        const std::optional<std::string_view> header = sectionHeaderName(line.text);
        if (!place.sectionFound) {
            if (header && equalIgnoringCase(*header, section)) {
                place.sectionFound = true;
                place.lastContent = line;
            }
            continue;
        }
        if (header) {
            break;
        }
        if (!isCommentOrBlank(line.text)) {
            place.lastContent = line;
        }
        const std::optional<KeyLine> entry = keyLine(line.text);
        if (entry && equalIgnoringCase(entry->key, key)) {
            place.keyLine = line;
            place.entry = entry;
            break;
        }
    }
    return place;
}

// The value as the reader hands it back: blanks and tabs around it removed,
// then one pair of matching surrounding quotes (" or ') removed.
std::string_view readableValue(std::string_view raw) {
    std::string_view value = trimBlanks(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// The line end new lines get: the file's own (from its first line) or "\n".
std::string_view lineEndOf(std::string_view bytes) {
    const std::size_t newline = bytes.find('\n');
    if (newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r') {
        return "\r\n";
    }
    return "\n";
}

// What must follow the file's last line before another line can: nothing
// after a "\n" (or in an empty file), the "\n" that completes a "\r" at the
// very end (so that the line keeps its text), else the file's line end.
std::string_view missingLineEnd(std::string_view bytes, std::string_view lineEnd) {
    if (bytes.empty() || bytes.back() == '\n') {
        return "";
    }
    return bytes.back() == '\r' ? "\n" : lineEnd;
}

// The file's bytes with `key` of `section` set to `value`.
std::string withValue(std::string_view bytes, std::string_view section, std::string_view key,
                      std::string_view value) {
    const KeyPlace place = findKey(bytes, section, key);
    const std::string_view lineEnd = lineEndOf(bytes);
    std::string entry = std::string(key) + "=" + std::string(value);
    std::string result;
    result.reserve(bytes.size() + entry.size() + section.size() + 8);
    if (place.keyLine) {
        result.append(bytes.substr(0, place.keyLine->start));
        result.append(entry);
        result.append(bytes.substr(place.keyLine->textEnd));
    } else if (place.sectionFound) {
        const Line& after = place.lastContent;
        result.append(bytes.substr(0, after.next));
        if (after.next == bytes.size()) {
            result.append(missingLineEnd(bytes, lineEnd));
        }
        result.append(entry);
        result.append(lineEnd);
        result.append(bytes.substr(after.next));
    } else {
        result.append(bytes);
        result.append(missingLineEnd(bytes, lineEnd));
        result.append("[").append(section).append("]").append(lineEnd);
        result.append(entry);
        result.append(lineEnd);
    }
    return result;
}

// Texts that would not read back as the same section, key and value.
bool canBeWritten(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineBreak = [](std::string_view text) {
        return text.find_first_of("\r\n") != std::string_view::npos;
    };
    return !hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos;
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

// Only text can become UTF-16 and be read back as it was written.
bool allUtf8(std::string_view section, std::span<const IniEntry> entries) {
    return isUtf8(section) && std::all_of(entries.begin(), entries.end(), [](const IniEntry& e) {
               return isUtf8(e.key) && isUtf8(e.value);
           });
}

}  // namespace

std::string readIniValue(std::string_view section, std::string_view key, const fs::path& file) {
    return readIniValues(section, {&key, 1}, file).front();
}

std::vector<std::string> readIniValues(std::string_view section,
                                       std::span<const std::string_view> keys,
                                       const fs::path& file) {
    std::vector<std::string> values(keys.size());
    if (file.empty()) {
        return values;
    }
    const FileContent content = readFileContent(file);
    if (content.state != FileContent::State::Read) {
        return values;
    }
    const std::string text = decodeText(content.bytes).text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyPlace place = findKey(text, section, keys[i]);
        if (place.entry) {
            values[i] = readableValue(place.entry->value).substr(0, kMaxValueLength);
        }
    }
    return values;
}

bool iniFileTooLarge(const fs::path& file) {
    struct stat info {};
    return !file.empty() && ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uintmax_t>(info.st_size) > kMaxIniFileBytes;
}

int writeIniValue(std::string_view section, std::string_view key, std::string_view value,
                  const fs::path& file) {
    const IniEntry entry{key, value};
    return writeIniValues(section, {&entry, 1}, file);
}

int writeIniValues(std::string_view section, std::span<const IniEntry> entries,
                   const fs::path& file) {
    if (file.empty()) {
        return 0;
    }
    for (const IniEntry& entry : entries) {
        if (!canBeWritten(section, entry.key, entry.value)) {
            return 0;
        }
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    if (error) {
        return 0;
    }
    // The settings folder is made on the first save; the folder of a link's
    // target is the user's to make.
    fs::create_directories(absolute.parent_path(), error);
    if (error) {
        return 0;
    }
    const FileContent old = readFileContent(absolute);
    if (old.state == FileContent::State::Unusable) {
        return 0;
    }
    DecodedText text = decodeText(old.bytes);
    if (isUtf16(text.encoding) && !allUtf8(section, entries)) {
        return 0;
    }
    for (const IniEntry& entry : entries) {
        text.text = withValue(text.text, section, entry.key, entry.value);
    }
    const std::optional<std::string> bytes = encodeText(text);
    if (!bytes) {
        return 0;
    }
    return writeFileSafely(absolute, *bytes, ClosedFolder::WriteInPlace) == 0 ? 1 : 0;
}
