// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "digitizing_state.h"
#include "extraction_settings.h"

// A session: everything needed to go on with a piece of work where it was
// left, as the file "*.vardelk" holds it (docs/session-format.md describes
// the file field by field). Plain C++ with no Qt: the picture is kept as
// what the file says of it, and decoding it is the caller's.

inline constexpr std::string_view kSessionFormatName = "VARDELK session";
inline constexpr int kSessionVersion = 1;

// Where the session's picture comes from.
struct SessionPicture {
    enum class Kind {
        None,        // no picture loaded yet
        Referenced,  // a picture file, found again by path, size and hash
        Embedded,    // PNG bytes inside the session
    };
    Kind kind = Kind::None;
    int width = 0;  // pixels
    int height = 0;
    // Referenced: the path as it was when saved (absolute), the same relative
    // to the session file's folder (empty when none can be made), the file's
    // length in bytes and the SHA-256 of its bytes as 64 lower-case hex digits.
    std::string path;
    std::string relativePath;
    std::uint64_t byteCount = 0;
    std::string sha256;
    // Embedded: the PNG file in base64 (RFC 4648, with padding), as written.
    std::string pngBase64;
    friend bool operator==(const SessionPicture&, const SessionPicture&) = default;
};

struct Session {
    // The reference points, the samples (with the rows kept beyond each count
    // for redo), counts, names, ticks, the current series, the mode, the
    // header text, the log flags and the number patterns. The axis values
    // are those of `axisValueText`.
    DigitizingState state;
    // The texts of the four axis value boxes as typed: X start, X end,
    // Y start, Y end.
    std::array<std::string, 4> axisValueText;
    SessionPicture picture;
    std::optional<ExtractionSettings> extraction;  // the Extract window's, once used
};

// The Perspective window's calibration as the session file's "perspective"
// member holds it, as JSON on one line, and read back from that text
// (nothing for text that is not of that form).
[[nodiscard]] std::string perspectiveText(const PerspectiveCalibration& calibration);
[[nodiscard]] std::optional<PerspectiveCalibration> readPerspectiveText(std::string_view text);

// Whether `state` holds any points: a sample or a reference point set.
[[nodiscard]] bool holdsPoints(const DigitizingState& state);

// A session of `state` with its axis values written as the boxes show them.
[[nodiscard]] Session sessionOfState(const DigitizingState& state);

// The session as the text of a session file (UTF-8 JSON, ending with a line
// feed). The same session always gives the same bytes; each sample is written
// with its X and Y value as the state's calibration gives them (null where
// it gives none).
[[nodiscard]] std::string sessionText(const Session& session);

struct SessionRead {
    std::optional<Session> session;
    // Empty on success; else the reason in plain words, one sentence without
    // the file's name ("It is of version 3; this program reads up to version 1.").
    std::string error;
};

// Reads the text of a session file. Unknown members are ignored; a file of a
// newer version, anything that is not a session, wrong types, values out of
// their range, positions that are not finite, more samples than a series
// holds and text too deep or too large are refused.
[[nodiscard]] SessionRead readSessionText(std::string_view text);

// Whether `bytes`, the start of a file, look like a session file rather than
// a picture: the content decides, not the name.
[[nodiscard]] bool looksLikeSession(std::string_view bytes);

// The largest session file read, in bytes: a big picture embedded as PNG.
inline constexpr std::uintmax_t kMaxSessionFileBytes = 512u << 20;

// Reads and parses the session file `path`. The error names no file either.
[[nodiscard]] SessionRead readSessionFile(const std::filesystem::path& path);

// Writes `session` to `path` through the safe writer (a failure leaves any
// existing file as it was). Returns 0, or the errno value of the failure.
[[nodiscard]] int writeSessionFile(const std::filesystem::path& path, const Session& session);
