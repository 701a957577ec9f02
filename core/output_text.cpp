// SPDX-License-Identifier: MIT
#include "output_text.h"

#include <cstdio>

#include "number_format.h"
#include "readout.h"

namespace {

constexpr const char* kAuthorCredit = "VARDELK developers";
constexpr const char* kLineEnd = "\r\n";

// "yy/mm/dd hh:mm:ss", every field two digits with a leading zero.
std::string dateTimeText(const LocalDateTime& now) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d",
                  ((now.year % 100) + 100) % 100, now.month, now.day, now.hour, now.minute,
                  now.second);
    return text;
}

// `text` as part of one comment line: each line break in it (CR LF, CR or
// LF, which a paste into a one-line box can bring, and the Unicode line and
// paragraph separators U+2028 and U+2029 and the text frame marks U+FDD0 and
// U+FDD1, which the preview's text box turns into CR LF) becomes one blank.
// Left as they are, they would end the comment early and start a bogus data
// row.
std::string asOneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the CR of a CR LF: the LF gives the blank
        }
        if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0 ||
            text.compare(i, 3, "\xEF\xB7\x90") == 0 || text.compare(i, 3, "\xEF\xB7\x91") == 0) {
            line += ' ';
            i += 2;
            continue;
        }
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

bool isSaved(const DigitizingState& state, int series) {
    return state.seriesSaveFlag[series] != 0;
}

}  // namespace

int maxSavedCount(const DigitizingState& state) {
    int rows = 0;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (isSaved(state, s) && state.sampleCount[s] > rows) {
            rows = state.sampleCount[s];
        }
    }
    return rows;
}

std::string buildOutputText(const DigitizingState& state, const LocalDateTime& now) {
    std::string text;
    text += "% made by VARDELK (";
    text += kAuthorCredit;
    text += ") ver";
    text += formatNumber(state.programVersion, "");
    text += "  ";
    text += dateTimeText(now);
    text += " ";
    text += kLineEnd;

    if (!state.headerText.empty()) {
        text += "% " + asOneLine(state.headerText) + kLineEnd;
    }

    std::string names;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (isSaved(state, s) && !state.seriesName[s].empty()) {
            names += '\t' + asOneLine(state.seriesName[s]) + '\t';
        }
    }
    if (!names.empty()) {
        text += "% " + names + kLineEnd;
    }

    const std::string xPattern = formatPattern(state.settings.XDataForm);
    const std::string yPattern = formatPattern(state.settings.YDataForm);
    const int rows = maxSavedCount(state);
    const std::optional<PerspectiveMap> map = activeMap(state);
    for (int r = 1; r <= rows; ++r) {
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!isSaved(state, s)) {
                continue;
            }
            if (state.sampleCount[s] < r) {
                text += "|\t|\t";
                continue;
            }
            const PerspectiveValues v = valuesOfSample(state, map ? &*map : nullptr, s, r);
            text += formatNumber(v.x, xPattern);
            text += '\t';
            text += formatNumber(v.y, yPattern);
            text += '\t';
        }
        text += kLineEnd;
    }
    return text;
}
