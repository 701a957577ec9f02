// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "document.h"
#include "session_file.h"

// The embedded picture of a session as base64 PNG, for the picture of one
// cache key: encoded once, and an opened session's PNG written again as it was.
struct EmbeddedPng {
    std::string base64;
    qint64 pictureKey = 0;
};

// The session of `document`, to be written to `sessionFile`: its state, the
// axis value texts as typed, the extraction settings, and its picture. The
// picture is referenced (absolute path, path relative to the session's
// folder, length and SHA-256 of the version read) when it came from a file
// whose name is UTF-8 and whose bytes are still the ones read, unless
// `withPicture`; else it is embedded as PNG through `embedded`. May run on
// any thread, on a document of its own.
[[nodiscard]] Session documentSession(Document& document,
                                      const std::array<std::string, 4>& axisValueText,
                                      const std::optional<ExtractionSettings>& extraction,
                                      const std::filesystem::path& sessionFile, bool withPicture,
                                      EmbeddedPng& embedded);
