// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_work_folder.h"
#include "ini_file.h"
#include "text_encoding.h"

// The INI reader and writer on arbitrary file bytes. The input is
//   section NUL key NUL value NUL probe-section NUL probe-key NUL file-bytes
// (missing parts are empty). The file is written, the key set, and then:
// - the write succeeds whenever the names can be written at all;
// - the key reads back as written (for names and values the reader hands back
//   unchanged: no blanks at their ends, no quotes around the value, ...);
// - the rest of the file survives byte for byte: at most the text of one line
//   changes, and a new section or key is only inserted;
// - every other key reads as before (the probe);
// - a failed write leaves the file as it was.
// A file that begins with a UTF-16 byte-order mark is text in UTF-16: its
// units are compared in place of its bytes, and it takes only UTF-8 text.

namespace fs = std::filesystem;

namespace {

const fs::path& workFolder() {
    static const FuzzWorkFolder folder("ini");
    return folder.path();
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeWhole(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzzCheck(static_cast<bool>(out), "the fuzz input can be written to a file");
}

bool hasAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

bool blankAtAnEnd(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// What the writer accepts at all (its documented refusals).
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    return !hasAny(section, "\r\n") && !hasAny(key, "\r\n") && !hasAny(value, "\r\n") &&
           !hasAny(section, "]") && !hasAny(key, "=");
}

// Names and values that the reader hands back exactly as they were written:
// no blanks around them, a key that is no comment or section line, a value of
// at most 255 characters that is not wrapped in quotes.
bool readsBackUnchanged(std::string_view section, std::string_view key, std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return !section.empty() && !key.empty() && !blankAtAnEnd(section) && !blankAtAnEnd(key) &&
           !blankAtAnEnd(value) && key.front() != ';' && key.front() != '[' && !quoted &&
           value.size() <= 255;
}

bool isUtf16File(std::string_view bytes) {
    return bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
}

// The file as the units of its encoding: bytes, or for a UTF-16 file its
// 16-bit units (the odd last byte as one more), each widened to 32 bits.
std::u32string unitsOf(std::string_view bytes) {
    std::u32string units;
    const bool utf16 = isUtf16File(bytes);
    const bool little = bytes.starts_with("\xff\xfe");
    const std::size_t step = utf16 ? 2 : 1;
    for (std::size_t i = 0; i < bytes.size(); i += step) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        if (!utf16 || i + 1 == bytes.size()) {
            units.push_back(first);
            continue;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(little ? first | (second << 8) : (first << 8) | second);
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (int i = 0; i < 5; ++i) {
        const std::size_t nul = input.find('\0');
        parts.push_back(input.substr(0, nul));
        input = nul == std::string_view::npos ? std::string_view{} : input.substr(nul + 1);
    }
    const std::string_view section = parts[0], key = parts[1], value = parts[2];
    const std::string_view probeSection = parts[3], probeKey = parts[4];
    const std::string_view old = input;

    const fs::path file = workFolder() / "win.ini";
    writeWhole(file, old);
    const std::string probeBefore = readIniValue(probeSection, probeKey, file);
    fuzzCheck(probeBefore.size() <= 255, "a value read is at most 255 characters");

    const int written = writeIniValue(section, key, value, file);
    const std::string now = readWhole(file);
    if (!writable(section, key, value)) {
        fuzzCheck(written == 0 && now == old, "a refused write leaves the file alone");
        return 0;
    }
    // Files beyond the reader's size limit are refused, never rewritten; so
    // is text that is no UTF-8 for a UTF-16 file.
    if (written == 0) {
        const bool notText = isUtf16File(old) && !(isUtf8(section) && isUtf8(key) && isUtf8(value));
        fuzzCheck(now == old && (old.size() > (std::size_t{1} << 20) || notText),
                  "a write fails only for a file beyond the size limit or for text the file's "
                  "encoding cannot take, and changes nothing");
        return 0;
    }

    // At most one line's text is replaced: outside a common prefix and suffix
    // the old file holds no line end.
    fuzzCheck(isUtf16File(now) == isUtf16File(old), "the file keeps its encoding");
    const std::u32string oldUnits = unitsOf(old), nowUnits = unitsOf(now);
    std::size_t prefix = 0;
    while (prefix < oldUnits.size() && prefix < nowUnits.size() &&
           oldUnits[prefix] == nowUnits[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < oldUnits.size() - prefix && suffix < nowUnits.size() - prefix &&
           oldUnits[oldUnits.size() - 1 - suffix] == nowUnits[nowUnits.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::u32string_view oldMiddle =
        std::u32string_view(oldUnits).substr(prefix, oldUnits.size() - prefix - suffix);
    fuzzCheck(oldMiddle.find(U'\n') == std::u32string_view::npos,
              "the rest of the file survives byte for byte");

    // Names with blanks at their ends and the like are the caller's to avoid:
    // they are written, but read back trimmed.
    if (!readsBackUnchanged(section, key, value)) {
        return 0;
    }
    fuzzCheck(readIniValue(section, key, file) == value, "the written key reads back");
    const bool sameKey = sameIgnoringCase(probeSection, section) && sameIgnoringCase(probeKey, key);
    if (!sameKey) {
        fuzzCheck(readIniValue(probeSection, probeKey, file) == probeBefore,
                  "every other key reads as before");
    }
    return 0;
}
