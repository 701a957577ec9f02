// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The encodings a settings file is found in, told by its byte-order mark.
// Editors of other systems write UTF-8 with a mark, or UTF-16 with one in
// either byte order; anything else is taken byte for byte, as it always was.
enum class TextEncoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

// A file's text in a form the INI reader works on, with what it takes to give
// the file back byte for byte.
struct DecodedText {
    TextEncoding encoding = TextEncoding::Bytes;
    // The text after the mark: the bytes themselves, or the UTF-16 units as
    // UTF-8, with a unit that has no partner in a pair written as the three
    // bytes its code point would take, so that it comes back unchanged.
    std::string text;
    // The last byte of a UTF-16 file of odd length, which is half a unit.
    std::string oddByte;
};

// Splits off the mark and decodes the rest. Never fails: every byte string
// is the encoding of exactly one DecodedText.
[[nodiscard]] DecodedText decodeText(std::string_view bytes);

// The file's bytes for `decoded`, mark included: encodeText(decodeText(b)) is
// b for every b. nullopt when the text holds bytes that are no UTF-8 (nor a
// lone unit as decodeText writes it) and the encoding is UTF-16.
[[nodiscard]] std::optional<std::string> encodeText(const DecodedText& decoded);

// True when `text` is UTF-8 by the standard's rules: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
[[nodiscard]] bool isUtf8(std::string_view text);
