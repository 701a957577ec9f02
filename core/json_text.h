// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// JSON text (RFC 8259) read into a tree and written back, for the session
// and recovery files. Plain C++ with no Qt. Numbers are doubles; they are
// written in the shortest form that reads back to the same double.

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string's UTF-8 bytes
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in the order of the file

    [[nodiscard]] static JsonValue null() { return {}; }
    [[nodiscard]] static JsonValue of(bool value);
    [[nodiscard]] static JsonValue of(double value);
    [[nodiscard]] static JsonValue of(int value) { return of(static_cast<double>(value)); }
    [[nodiscard]] static JsonValue of(std::string value);
    [[nodiscard]] static JsonValue of(const char* value) { return of(std::string(value)); }
    [[nodiscard]] static JsonValue array(std::vector<JsonValue> items = {});
    [[nodiscard]] static JsonValue object();

    // An object's member `name`, nullptr when it has none (or is no object).
    [[nodiscard]] const JsonValue* member(std::string_view name) const;
    // Appends a member to an object; the caller keeps names unique.
    JsonValue& add(std::string name, JsonValue value);
};

// What the reader takes at most; beyond it the text is refused, so a hostile
// file cannot make it take unbounded time, memory or stack.
struct JsonLimits {
    int depth = 32;             // arrays and objects inside each other
    std::size_t values = 100000;  // values of any kind in the whole text
};

struct JsonRead {
    std::optional<JsonValue> value;
    // Empty on success; else where and why, in plain words:
    // "line 3, column 14: a comma or \"]\" expected".
    std::string error;
};

// Reads one JSON value from `text`, which may begin with a UTF-8 byte-order
// mark and have white space around the value. Refused: anything not JSON, a
// string that is not valid UTF-8 (lone surrogates included), a number that
// is out of the range of a double, an object that names a member twice, and
// text beyond `limits`.
[[nodiscard]] JsonRead readJson(std::string_view text, JsonLimits limits = {});

// The value as JSON text ending with a line feed: members and items of
// arrays and objects one a line, indented by two blanks a level, except an
// array that holds only numbers, booleans and nulls, which stays on one line.
// Non-finite numbers are written as null. Non-ASCII text is written as it
// is; control characters, '"' and '\' are escaped.
[[nodiscard]] std::string writeJson(const JsonValue& value);

// The shortest text of `value` that reads back to the same double.
[[nodiscard]] std::string shortestNumberText(double value);
