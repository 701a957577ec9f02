// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "session_file.h"

// The session reader on arbitrary file bytes. It refuses with a reason or
// gives a session that the program can work on:
// - counts within 0..500, the current series within 0..6, a known mode, and
//   every reference point and sample position finite;
// - the session written again reads back, and writing that gives the same
//   bytes (what was read is all that is kept);
// - a refusal always says why.

namespace {

bool finitePositions(const DigitizingState& state) {
    for (int k = 1; k <= 4; ++k) {
        if (!std::isfinite(state.points.axisPointX[k]) ||
            !std::isfinite(state.points.axisPointY[k])) {
            return false;
        }
    }
    for (const auto& row : state.samplePixels) {
        for (const double v : row) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SessionRead read = readSessionText(text);
    if (!read.session) {
        fuzzCheck(!read.error.empty(), "a refused session says why");
        return 0;
    }
    const DigitizingState& state = read.session->state;
    for (const int count : state.sampleCount) {
        fuzzCheck(count >= 0 && count <= kMaxSamples, "counts stay within 0..500");
    }
    fuzzCheck(state.currentSeries >= 0 && state.currentSeries < kSeriesCount,
              "the current series is one of the seven");
    fuzzCheck(state.interactionMode.size() <= 2, "the mode is one of the six");
    fuzzCheck(finitePositions(state), "every position read is finite");
    const std::string written = sessionText(*read.session);
    const SessionRead again = readSessionText(written);
    fuzzCheck(again.session.has_value(), "a session written again reads back");
    fuzzCheck(again.session && sessionText(*again.session) == written,
              "writing what was read back gives the same bytes");
    return 0;
}
