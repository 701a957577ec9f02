// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "edit.h"
#include "fuzz_check.h"

// Edit lines of any bytes, as a journal or a session read back from a disk
// may hold them. A line that reads as an edit names only places inside the
// store, writes back as a line that reads as the same edit, and applying it
// and undoing it leaves the rest of the state as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<Edit> edit = parseEditLine(line);
    if (!edit) {
        return 0;
    }
    fuzzCheck(!edit->changes.empty(), "an edit read from a line has changes");
    for (const EditChange& change : edit->changes) {
        fuzzCheck(isValidChange(change), "an edit read from a line names places in the store");
    }
    const std::string written = editLine(*edit);
    fuzzCheck(written.find('\n') == std::string::npos, "an edit is written as one line");
    const std::optional<Edit> again = parseEditLine(written);
    fuzzCheck(again && *again == *edit, "a written edit reads back as the same edit");

    DigitizingState state;
    state.headerText = "kept";
    applyEdit(state, *edit);
    undoEdit(state, *edit);
    applyEdit(state, *edit);
    DigitizingState once;
    once.headerText = "kept";
    applyEdit(once, *edit);
    fuzzCheck(std::memcmp(&state.samplePixels, &once.samplePixels, sizeof once.samplePixels) == 0 &&
                  state.sampleCount == once.sampleCount &&
                  std::memcmp(&state.points, &once.points, sizeof once.points) == 0 &&
                  state.headerText == "kept",
              "applying an edit again after its undo gives the same state");
    return 0;
}
