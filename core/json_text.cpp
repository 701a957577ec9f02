// SPDX-License-Identifier: MIT
#include "json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

// Builds, reads and writes JSON as a tree of JsonValue nodes. The factory functions make the
// nodes, and member() and add() look up and append the parts of an object. readJson hands its text
// to a Reader, which descends recursively with one position shared by its methods: a method that
// succeeds leaves the position just after what it took, and one that fails returns false up the
// whole chain, with the reason and place kept in an error text. writeJson goes the other way,
// walking the tree recursively into one growing string. Strings are held unescaped as UTF-8, so
// escapes exist only in the text.
JsonValue JsonValue::of(bool value) {
    JsonValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

// Infinity and NaN can be stored here, but writeValue writes them as null, so they do not come
// back as numbers.
JsonValue JsonValue::of(double value) {
    JsonValue v;
    v.kind = Kind::Number;
    v.number = value;
    return v;
}

JsonValue JsonValue::of(std::string value) {
    JsonValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

JsonValue JsonValue::array(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind = Kind::Array;
    v.items = std::move(items);
    return v;
}

// Starts with no members; add() appends them, and they are written in the order they were added.
JsonValue JsonValue::object() {
    JsonValue v;
    v.kind = Kind::Object;
    return v;
}

// A linear search that returns the first match, or null both for a missing name and for a value
// that is not an object. The pointer refers into this value's own members, so it must not outlive
// them.
const JsonValue* JsonValue::member(std::string_view name) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    for (const auto& [key, value] : members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// Neither the kind nor the name is checked. Call it on an object, since writeValue ignores the
// members of other kinds, and add each name once, since the reader refuses a name given twice. The
// returned reference lets the caller fill the new member in place.
JsonValue& JsonValue::add(std::string name, JsonValue value) {
    members.emplace_back(std::move(name), std::move(value));
    return members.back().second;
}

namespace {

// Serves one text once: the position, the value count and the error are never reset. It only views
// the text, which must outlive it.
class Reader {
public:
    Reader(std::string_view text, JsonLimits limits) : text_(text), limits_(limits) {}

    JsonRead read() {
        // A byte order mark is not a JSON blank, so without this step the first value would be
        // refused.
        if (text_.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
        JsonRead result;
        JsonValue value;
        skipBlanks();
        if (!parseValue(value, 0)) {
            result.error = error_;
            return result;
        }
        skipBlanks();
        // One value must fill the whole text. This also catches what a lenient token leaves
        // behind, such as the 1 of "01" or the x of "truex".
        if (at_ != text_.size()) {
            fail("text after the end of the JSON value");
            result.error = error_;
            return result;
        }
        // The result gets its value only after the check for trailing text, so a failed read never
        // hands out a half-built tree.
        result.value = std::move(value);
        return result;
    }

private:
    // Returns false so that callers can write "return fail(...)". The first reason is kept. Line
    // and column are counted from the start of the text only now, which spares the parsing from
    // tracking them; move the position to the offending place before calling.
    bool fail(std::string_view why) {
        if (error_.empty()) {
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
                if (text_[i] == '\n') {
                    ++line;
                    column = 1;
                } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                    ++column;
                }
            }
            error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                     std::string(why);
        }
        return false;
    }

    [[nodiscard]] bool atEnd() const { return at_ >= text_.size(); }
    // The '\0' given at the end matches no token, so callers can compare the next character
    // without testing for the end first.
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[at_]; }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }

    // On a mismatch the position stays at the start of the word, which is where the error points.
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return fail("a value expected");
        }
        at_ += word.size();
        return true;
    }

    // Expects blanks to be skipped already and chooses by the first character alone. Anything
    // unknown, the end of the text included, goes to parseNumber, which reports "a value
    // expected".
    bool parseValue(JsonValue& value, int depth) {
        // Containers count as well as what they hold, member names do not: [1, 2] counts as 3
        // values.
        if (++values_ > limits_.values) {
            return fail("more values than a session holds");
        }
        switch (peek()) {
            case '{':
                return parseObject(value, depth + 1);
            case '[':
                return parseArray(value, depth + 1);
            case '"':
                value.kind = JsonValue::Kind::String;
                return parseString(value.text);
            case 't':
                value = JsonValue::of(true);
                return literal("true");
            case 'f':
                value = JsonValue::of(false);
                return literal("false");
            case 'n':
                value = JsonValue::null();
                return literal("null");
            default:
                return parseNumber(value);
        }
    }

    bool parseArray(JsonValue& value, int depth) {
        // The outermost container has depth 1. With a limit of 2, [[1]] is read and [[[1]]] is
        // refused. This also bounds the recursion, and so the stack a hostile or broken text can
        // use.
        if (depth > limits_.depth) {
            return fail("arrays and objects nested too deep");
        }
        value = JsonValue::array();
        ++at_;
        skipBlanks();
        if (peek() == ']') {
            ++at_;
            return true;
        }
        while (true) {
            JsonValue item;
            if (!parseValue(item, depth)) {
                return false;
            }
            value.items.push_back(std::move(item));
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                // After a comma the loop demands another value, so "[1,]" fails at the bracket.
                skipBlanks();
            } else if (peek() == ']') {
                ++at_;
                return true;
            } else {
                return fail("a comma or \"]\" expected");
            }
        }
    }

    bool parseObject(JsonValue& value, int depth) {
        if (depth > limits_.depth) {
            return fail("arrays and objects nested too deep");
        }
        value = JsonValue::object();
        ++at_;
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            return true;
        }
        while (true) {
            if (peek() != '"') {
                return fail("a member name expected");
            }
            std::string name;
            if (!parseString(name)) {
                return false;
            }
            skipBlanks();
            if (peek() != ':') {
                return fail("a colon expected");
            }
            ++at_;
            skipBlanks();
            JsonValue member;
            if (!parseValue(member, depth)) {
                return false;
            }
            value.members.emplace_back(std::move(name), std::move(member));
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                skipBlanks();
            } else if (peek() == '}') {
                ++at_;
                // Checked once the object is complete, so the error's position is just after the
                // closing brace.
                return noNameTwice(value);
            } else {
                return fail("a comma or \"}\" expected");
            }
        }
    }

    bool noNameTwice(const JsonValue& object) {
        std::vector<std::string_view> names;
        names.reserve(object.members.size());
        for (const auto& member : object.members) {
            names.push_back(member.first);
        }
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice != names.end()) {
            return fail("the member \"" + std::string(*twice) + "\" given twice");
        }
        return true;
    }

    bool hexUnit(std::uint32_t& unit) {
        if (at_ + 4 > text_.size()) {
            return fail("four hexadecimal digits expected after \\u");
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            unit <<= 4;
            if (c >= '0' && c <= '9') {
                unit |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return fail("four hexadecimal digits expected after \\u");
            }
        }
        return true;
    }

    // Expects a code point up to U+10FFFF that is no surrogate; escape() makes sure of both.
    // U+00E9 takes two bytes: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Called with the position just after the backslash; appends the character meant.
    bool escape(std::string& out) {
        const char c = peek();
        ++at_;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(c);
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                // Steps back so that the error points at the unknown letter.
                --at_;
                return fail("an unknown escape in a string");
        }
        std::uint32_t unit = 0;
        if (!hexUnit(unit)) {
            return false;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return fail("a lone surrogate in a string");
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") {
                return fail("a lone surrogate in a string");
            }
            at_ += 2;
            if (!hexUnit(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                return fail("a lone surrogate in a string");
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
        return true;
    }

    // One UTF-8 character of two to four bytes, checked as RFC 3629 has it
    // (no overlong forms, no surrogates, nothing above U+10FFFF).
    bool multiByte(std::string& out) {
        const auto lead = static_cast<unsigned char>(peek());
        int length = 0;
        std::uint32_t code = 0;
        // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so
        // neither may lead a character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return fail("a string that is not UTF-8");
        }
        if (at_ + static_cast<std::size_t>(length) > text_.size()) {
            return fail("a string that is not UTF-8");
        }
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) {
                return fail("a string that is not UTF-8");
            }
            // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs this length. E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return fail("a string that is not UTF-8");
        }
        out.append(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return true;
    }

    // Starts on the opening quote and ends after the closing one. Text is appended, so the caller
    // passes an empty string.
    bool parseString(std::string& out) {
        ++at_;
        while (true) {
            if (atEnd()) {
                return fail("a string without its closing quote");
            }
            // Plain ASCII runs are copied at once: embedded pictures are long strings.
            const std::size_t start = at_;
            while (!atEnd()) {
                const auto c = static_cast<unsigned char>(text_[at_]);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
                    break;
                }
                ++at_;
            }
            out.append(text_.substr(start, at_ - start));
            if (atEnd()) {
                // Back to the top of the loop, where the end of the text is reported as a missing
                // quote.
                continue;
            }
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (!escape(out)) {
                    return false;
                }
            } else if (c < 0x20) {
                return fail("a control character in a string");
            } else if (!multiByte(out)) {
                return false;
            }
        }
    }

    bool digits() {
        const std::size_t start = at_;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    // The JSON grammar is checked by hand first, since from_chars alone would also take forms such
    // as "inf" or "1.". The conversion then sees only the span that passed.
    bool parseNumber(JsonValue& value) {
        const std::size_t start = at_;
        if (peek() == '-') {
            ++at_;
        }
        if (peek() == '0') {
            ++at_;
        } else if (!digits()) {
            // Back to the start, so that a lone "-" is reported where the value should begin.
            at_ = start;
            return fail("a value expected");
        }
        if (peek() == '.') {
            ++at_;
            if (!digits()) {
                return fail("digits expected after the decimal point");
            }
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') {
                ++at_;
            }
            if (!digits()) {
                return fail("digits expected in the exponent");
            }
        }
        double number = 0;
        const char* first = text_.data() + start;
        const auto [end, error] = std::from_chars(first, text_.data() + at_, number);
        if (error == std::errc::result_out_of_range) {
            // Too small for a double is 0 to it; too large is refused.
            const std::string_view written = text_.substr(start, at_ - start);
            if (written.find("e-") != std::string_view::npos ||
                written.find("E-") != std::string_view::npos) {
                // Keeps the sign: "-1e-400" becomes -0.0.
                value = JsonValue::of(*first == '-' ? -0.0 : 0.0);
                return true;
            }
            at_ = start;
            return fail("a number out of range");
        }
        if (error != std::errc{} || end != text_.data() + at_) {
            at_ = start;
            return fail("a number that cannot be read");
        }
        value = JsonValue::of(number);
        return true;
    }

    std::string_view text_;
    JsonLimits limits_;
    std::size_t at_ = 0;
    std::size_t values_ = 0;
    std::string error_;
};

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable.
void writeString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        // Where char is signed, those bytes are negative and would otherwise pass the test for
        // control characters below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

// Strings are left out on purpose of the layout: an array holding one is written with an item per
// line, while numbers, booleans and nulls share a line.
bool isScalar(const JsonValue& value) {
    return value.kind != JsonValue::Kind::Array && value.kind != JsonValue::Kind::Object &&
           value.kind != JsonValue::Kind::String;
}

// The caller has already placed the cursor, so only lines begun in here are indented, by two
// spaces a level; indent is the level of the line the value starts on.
void writeValue(std::string& out, const JsonValue& value, int indent) {
    const auto newLine = [&out](int level) {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(2 * level), ' ');
    };
    switch (value.kind) {
        case JsonValue::Kind::Null:
            out += "null";
            return;
        case JsonValue::Kind::Bool:
            out += value.boolean ? "true" : "false";
            return;
        case JsonValue::Kind::Number:
            // JSON has no form for infinity or NaN.
            out += std::isfinite(value.number) ? shortestNumberText(value.number) : "null";
            return;
        case JsonValue::Kind::String:
            writeString(out, value.text);
            return;
        case JsonValue::Kind::Array: {
            if (value.items.empty()) {
                out += "[]";
                return;
            }
            const bool oneLine = std::all_of(value.items.begin(), value.items.end(), isScalar);
            out.push_back('[');
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (i > 0) {
                    out += oneLine ? ", " : ",";
                }
                if (!oneLine) {
                    newLine(indent + 1);
                }
                writeValue(out, value.items[i], indent + 1);
            }
            if (!oneLine) {
                newLine(indent);
            }
            out.push_back(']');
            return;
        }
        case JsonValue::Kind::Object: {
            if (value.members.empty()) {
                out += "{}";
                return;
            }
            out.push_back('{');
            for (std::size_t i = 0; i < value.members.size(); ++i) {
                if (i > 0) {
                    out.push_back(',');
                }
                newLine(indent + 1);
                writeString(out, value.members[i].first);
                out += ": ";
                writeValue(out, value.members[i].second, indent + 1);
            }
            newLine(indent);
            out.push_back('}');
            return;
        }
    }
}

}  // namespace

// Strings and errors are copied out of the text, so the result does not depend on it afterwards.
JsonRead readJson(std::string_view text, JsonLimits limits) {
    return Reader(text, limits).read();
}

// The closing newline is a blank to readJson, so the output can be read back as it is.
std::string writeJson(const JsonValue& value) {
    std::string out;
    writeValue(out, value, 0);
    out.push_back('\n');
    return out;
}

// Without a precision, to_chars gives the shortest digits that read back as the same double,
// whatever the locale: 0.1 gives "0.1". The longest such text has 24 characters, so 32 are enough.
// No terminating zero is written, hence the end pointer.
std::string shortestNumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}
