// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digitizing_state.h"
#include "output_text.h"

// The table of a digitizing state in the forms a script reads. The
// tab-separated form is the output text itself (buildOutputText).
enum class TableFormat { Tsv, Csv, Json };

// "tsv", "csv" or "json"; nothing for any other text.
[[nodiscard]] std::optional<TableFormat> tableFormatNamed(std::string_view name);
// The extension of a file of that format: "dat", "csv" or "json".
[[nodiscard]] std::string_view tableFileExtension(TableFormat format);

// RFC 4180 text with LF line ends: a header row, then one row per sample
// number up to the largest count among the ticked series. Two columns per
// ticked series, X then Y, headed "NAME X" and "NAME Y" ("Data N X" for an
// unnamed series N), holding the same texts as the output table's cells
// (the axes' number patterns, "." for the decimal point); a series shorter
// than the row leaves its two cells empty, and so does a value the
// calibration does not give. A cell with a comma, a quote or a line break is
// quoted, its quotes doubled. Nothing at all but the header row when no
// series is ticked.
[[nodiscard]] std::string csvTableText(const DigitizingState& state);

// JSON: every series (ticked or not) with its number, name, tick and its
// samples up to its count, each as [x, y, X, Y]: the picture position and
// both values in the shortest form that reads back exactly, null for a value
// the calibration does not give.
[[nodiscard]] std::string jsonTableText(const DigitizingState& state);

// The table of `state` in `format`; a tsv table carries the date and time `now`.
[[nodiscard]] std::string tableText(const DigitizingState& state, TableFormat format,
                                    const LocalDateTime& now);
