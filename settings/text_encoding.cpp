// SPDX-License-Identifier: MIT
#include "text_encoding.h"

#include <cstdint>

namespace {

// Converts file bytes to UTF-8 text and back without loss, choosing the encoding by the mark at
// the front. decodeText strips the mark, joins UTF-16 units into code points and passes them to
// appendUtf8; encodeText reverses this with readUtf8 and appendUnit. Input without a known mark is
// passed through unchecked, so its text may not be UTF-8. The strict and the lenient reading share
// readUtf8: isUtf8 refuses surrogates, while encodeText accepts them because decodeText may have
// written lone ones.
constexpr std::string_view kUtf8Mark = "\xef\xbb\xbf";
constexpr std::string_view kUtf16LittleMark = "\xff\xfe";
constexpr std::string_view kUtf16BigMark = "\xfe\xff";

bool isLeadSurrogate(std::uint32_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool isTrailSurrogate(std::uint32_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// Appends the UTF-8 form of `code` (a lone surrogate included) to `text`.
void appendUtf8(std::string& text, std::uint32_t code) {
    // The ranges follow the payload bits of each form: 7, 11, 16 and 21. For example 0xe9 takes
    // two bytes, 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// One code point read from the front of `text`: its value and length in
// bytes, 0 when the bytes there are no UTF-8 form. Lone surrogates are read
// when `surrogates` allows them.
struct CodePoint {
    std::uint32_t value = 0;
    std::size_t length = 0;
};

// Needs a non-empty text, since the first byte is read without a check. The lead byte gives the
// length, the first payload bits and the smallest value that needs that length; the following
// bytes add six bits each.
CodePoint readUtf8(std::string_view text, bool surrogates) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(0);
    if (first < 0x80) {
        return {first, 1};
    }
    std::size_t length = 0;
    std::uint32_t value = 0, smallest = 0;
    if ((first & 0xe0) == 0xc0) {
        length = 2, value = first & 0x1f, smallest = 0x80;
    } else if ((first & 0xf0) == 0xe0) {
        length = 3, value = first & 0x0f, smallest = 0x800;
    } else if ((first & 0xf8) == 0xf0) {
        length = 4, value = first & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xbf) or a byte from 0xf8 up cannot begin a code point.
        return {};
    }
    // Must come before the loop, which would otherwise read past the end of a truncated sequence.
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return {};
        }
        value = (value << 6) | (byte(i) & 0x3f);
    }
    // The value is complete only now. Overlong forms fail against the smallest value: 0xc0 0x80
    // decodes to 0, below 0x80. The bytes 0xf4 0x90 0x80 0x80 give 0x110000, past the last code
    // point.
    const bool surrogate = isLeadSurrogate(value) || isTrailSurrogate(value);
    if (value < smallest || value > 0x10ffff || (surrogate && !surrogates)) {
        return {};
    }
    return {value, length};
}

// The unit must fit in 16 bits; encodeText splits larger code points into a pair first.
void appendUnit(std::string& bytes, std::uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xff);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

}  // namespace

DecodedText decodeText(std::string_view bytes) {
    DecodedText decoded;
    if (bytes.starts_with(kUtf8Mark)) {
        decoded.encoding = TextEncoding::Utf8WithMark;
        decoded.text = bytes.substr(kUtf8Mark.size());
        return decoded;
    }
    const bool little = bytes.starts_with(kUtf16LittleMark);
    if (!little && !bytes.starts_with(kUtf16BigMark)) {
        decoded.text = bytes;
        return decoded;
    }
    decoded.encoding = little ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian;
    bytes.remove_prefix(2);
    // Setting the odd byte aside leaves an even size, so unitAt can read two bytes at each step of
    // the loop.
    if (bytes.size() % 2 != 0) {
        decoded.oddByte = bytes.substr(bytes.size() - 1);
        bytes.remove_suffix(1);
    }
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        return little ? first | (second << 8) : (first << 8) | second;
    };
    decoded.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        // A lead unit is joined only with a trail unit right after it: 0xd83d 0xde00 gives 0x10000
        // + (0x3d << 10) + 0x200 = 0x1f600. The extra step of i skips the trail unit, which would
        // otherwise be written a second time.
        if (isLeadSurrogate(unit) && i + 2 < bytes.size() && isTrailSurrogate(unitAt(i + 2))) {
            appendUtf8(decoded.text, 0x10000 + ((unit - 0xd800) << 10) + (unitAt(i + 2) - 0xdc00));
            i += 2;
        } else {
            // Also takes a lone surrogate, which becomes three bytes that encodeText turns back
            // into the same unit.
            appendUtf8(decoded.text, unit);
        }
    }
    return decoded;
}

std::optional<std::string> encodeText(const DecodedText& decoded) {
    switch (decoded.encoding) {
        case TextEncoding::Bytes:
            return decoded.text;
        case TextEncoding::Utf8WithMark:
            return std::string(kUtf8Mark) + decoded.text;
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            break;
    }
    const bool big = decoded.encoding == TextEncoding::Utf16BigEndian;
    std::string bytes(big ? kUtf16BigMark : kUtf16LittleMark);
    // Enough for the whole result: a byte of UTF-8 yields at most two bytes of UTF-16, as ASCII
    // does.
    bytes.reserve(2 + decoded.text.size() * 2 + decoded.oddByte.size());
    for (std::string_view text = decoded.text; !text.empty();) {
        const CodePoint code = readUtf8(text, true);
        if (code.length == 0) {
            // Giving up here discards the partial output, so a caller gets the complete bytes or
            // none.
            return std::nullopt;
        }
        if (code.value >= 0x10000) {
            // The reverse of the pairing in decodeText: 0x1f600 - 0x10000 = 0xf600, whose upper
            // bits 0x3d give 0xd83d and lower ten bits 0x200 give 0xde00.
            appendUnit(bytes, 0xd800 + ((code.value - 0x10000) >> 10), big);
            appendUnit(bytes, 0xdc00 + ((code.value - 0x10000) & 0x3ff), big);
        } else {
            appendUnit(bytes, code.value, big);
        }
        text.remove_prefix(code.length);
    }
    return bytes + decoded.oddByte;
}

// An empty text counts as UTF-8. Each pass removes at least one byte, so the loop ends.
bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const CodePoint code = readUtf8(text, false);
        if (code.length == 0) {
            return false;
        }
        text.remove_prefix(code.length);
    }
    return true;
}
