// SPDX-License-Identifier: MIT
#include "keys.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// A row stays on one line, so that adding a key is one line.
// clang-format off
constexpr KeyRow kKeyRows[] = {
    {QT_TRANSLATE_NOOP("vardelk", "Picture area"), QT_TRANSLATE_NOOP("vardelk", "Click"), QT_TRANSLATE_NOOP("vardelk", "set the axis point or take the sample that the current step asks for; zoomed in, a click lands between the picture's pixels")},
    {QT_TRANSLATE_NOOP("vardelk", "Picture area"), QT_TRANSLATE_NOOP("vardelk", "S"), QT_TRANSLATE_NOOP("vardelk", "switch snapping on and off: a click lands on the centre of the marker, line or crossing under it (\"snap\" beside the pointer); where there is none it stays where clicked")},
    {QT_TRANSLATE_NOOP("vardelk", "Picture area"), QT_TRANSLATE_NOOP("vardelk", "Dropping a file"), QT_TRANSLATE_NOOP("vardelk", "load the picture file dropped on the window, or a picture dragged out of another program")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Wheel, pinch"), QT_TRANSLATE_NOOP("vardelk", "zoom around the pointer, from the whole picture up to 16x")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Plus, Ctrl+Minus"), QT_TRANSLATE_NOOP("vardelk", "zoom in and out around the middle of the area")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+0"), QT_TRANSLATE_NOOP("vardelk", "return to the picture's actual size")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "F"), QT_TRANSLATE_NOOP("vardelk", "show the whole picture, centred; it stays whole while the window is resized, until the view is moved. A new picture larger than the area opens so")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Wheel, Shift+Wheel"), QT_TRANSLATE_NOOP("vardelk", "scroll up and down, and sideways; a touchpad scrolls both ways")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Space+drag"), QT_TRANSLATE_NOOP("vardelk", "hold Space and drag with the left button to move the picture; no point is taken meanwhile")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Page Up, Page Down"), QT_TRANSLATE_NOOP("vardelk", "scroll by a page")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Arrow keys"), QT_TRANSLATE_NOOP("vardelk", "scroll a step in the direction of the arrow")},
    {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "G"), QT_TRANSLATE_NOOP("vardelk", "switch the calibration grid on and off: lines at round values of both axes, drawn from the reference points and labelled, to check them against the figure's own grid")},
    {QT_TRANSLATE_NOOP("vardelk", "Loupe"), QT_TRANSLATE_NOOP("vardelk", "M"), QT_TRANSLATE_NOOP("vardelk", "switch the loupe on and off: the pixels around the pointer at 6x, with a fine cross-hair on the exact place a click takes")},
    {QT_TRANSLATE_NOOP("vardelk", "Keyboard cross-hair"), QT_TRANSLATE_NOOP("vardelk", "Arrow keys"), QT_TRANSLATE_NOOP("vardelk", "with the picture area focused, move a cross-hair one screen pixel from where the pointer was; the live values follow it")},
    {QT_TRANSLATE_NOOP("vardelk", "Keyboard cross-hair"), QT_TRANSLATE_NOOP("vardelk", "Shift+Arrow keys"), QT_TRANSLATE_NOOP("vardelk", "move the cross-hair ten screen pixels")},
    {QT_TRANSLATE_NOOP("vardelk", "Keyboard cross-hair"), QT_TRANSLATE_NOOP("vardelk", "Enter"), QT_TRANSLATE_NOOP("vardelk", "click where the cross-hair is")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+drag on a point"), QT_TRANSLATE_NOOP("vardelk", "move the sample or axis point whose mark is within 8 screen pixels of the press, in any step; the release stores the move, which Ctrl+Z takes back; a moved axis point recalibrates at once")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+click on a sample"), QT_TRANSLATE_NOOP("vardelk", "select the sample of the current series, or take it out of the selection; selected samples are ringed in orange")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+drag away from the points"), QT_TRANSLATE_NOOP("vardelk", "select the samples of the current series inside the rectangle; a Ctrl+click away from every point clears the selection")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Delete, BackSpace"), QT_TRANSLATE_NOOP("vardelk", "delete the selected samples: the later ones move up, and Ctrl+Z brings them back")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Z"), QT_TRANSLATE_NOOP("vardelk", "undo the last change to the points: a sample taken, an arrow step that changed a count, an axis point set; a text box with the focus undoes its own typing")},
    {QT_TRANSLATE_NOOP("vardelk", "Points"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Shift+Z, Ctrl+Y"), QT_TRANSLATE_NOOP("vardelk", "redo the change undone last; a new change after undoing drops what could be redone")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+S"), QT_TRANSLATE_NOOP("vardelk", "save the work as a session file, to the file it came from or was saved to; the first time, ask for a name")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Shift+S"), QT_TRANSLATE_NOOP("vardelk", "save the session under a new name")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Alt+S"), QT_TRANSLATE_NOOP("vardelk", "save the session under a new name with the picture inside it")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+O"), QT_TRANSLATE_NOOP("vardelk", "open a session file, or a picture; a session file dropped on the window or named on the command line opens the same way")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Shift+O"), QT_TRANSLATE_NOOP("vardelk", "open one of the last work: the work of the last ten runs, kept when each ended, or after a crash")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+Shift+E"), QT_TRANSLATE_NOOP("vardelk", "write the table as CSV, as vardelk --export --format csv does")},
    {QT_TRANSLATE_NOOP("vardelk", "Sessions"), QT_TRANSLATE_NOOP("vardelk", "vardelk --apply SESSION PICTURE..."), QT_TRANSLATE_NOOP("vardelk", "from the command line, without a window: apply the session's calibration and extraction to each picture, writing a table beside it (--output-dir DIR, --format tsv|csv|json, --sessions for a session per picture)")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "Alt+underlined letter"), QT_TRANSLATE_NOOP("vardelk", "press the button whose caption has that letter underlined")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "Escape"), QT_TRANSLATE_NOOP("vardelk", "End: quit, after a question")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "P"), QT_TRANSLATE_NOOP("vardelk", "open the Perspective window: four points of known X and Y values calibrate a picture taken at an angle")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "E"), QT_TRANSLATE_NOOP("vardelk", "open or hide the Extract window: the markers of a colour or like a pressed one, or a curve followed from a press, previewed and added to the current series")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "F1"), QT_TRANSLATE_NOOP("vardelk", "show the Keys window, which lists these keys")},
    {QT_TRANSLATE_NOOP("vardelk", "Window"), QT_TRANSLATE_NOOP("vardelk", "H"), QT_TRANSLATE_NOOP("vardelk", "show the instructions shown at start again, over the picture area, until the next click or key; the picture and its points stay as they are (also the Keys window's \"Show the instructions\" button)")},
};
// clang-format on

constexpr int kHelpWidth = 79;
// One more than the single space before a group's title, so that the keys stand under it.
constexpr int kHelpKeysIndent = 2;
// This leaves 79 - 24 = 55 columns for the text of an action.
constexpr int kHelpKeysColumn = 24;  // where the actions begin

// The groups in the order of their first rows, each with its rows.
std::vector<std::pair<std::string_view, std::vector<const KeyRow*>>> groupedRows() {
    // A vector searched from the front, not a map, because a map would sort the titles and lose
    // the order of the table. Rows of a group need not be adjacent: a later one still joins its
    // group. The stored pointers lead into the constant table, so they stay valid after the
    // return.
    std::vector<std::pair<std::string_view, std::vector<const KeyRow*>>> groups;
    for (const KeyRow& row : kKeyRows) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == row.group; });
        if (group == groups.end()) {
            groups.emplace_back(row.group, std::vector<const KeyRow*>{});
            // Adding an element may move the vector's storage, so the iterator is taken anew
            // instead of reusing the one from the search.
            group = groups.end() - 1;
        }
        group->second.push_back(&row);
    }
    return groups;
}

// Terminal columns of `c`: two for the wide characters of East Asian scripts.
int columnsOf(QChar c) {
    // This is one UTF-16 unit, not a whole character: a character above U+FFFF arrives as two
    // surrogates, each counted as one column, two together.
    const char16_t u = c.unicode();
    // The range from U+FF00 stops at U+FF60 because the half-width forms follow it: U+FF71, a
    // half-width katakana letter, takes one column, while U+AC00, a Hangul syllable, takes two.
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                      (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                      (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                      (u >= 0xFFE0 && u <= 0xFFE6);
    return wide ? 2 : 1;
}

int columnsOf(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        columns += columnsOf(c);
    }
    return columns;
}

// `text` in lines of at most `width` columns, broken at spaces, or between
// two wide characters; a word longer than a line stays whole.
QStringList wrapped(const QString& text, int width) {
    // Lines are filled greedily: the text is cut into pieces that may not be broken, and each
    // piece goes on the current line if it fits, or else starts the next one.
    QStringList lines;
    QString line;
    int lineColumns = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        // The next piece: a word with its trailing space, or one wide character.
        qsizetype end = at + 1;
        // A narrow piece grows until it has taken in a space or meets a wide character, so "scroll
        // by" gives "scroll " and "by". A wide character is a piece by itself, which allows a
        // break on either side of it.
        if (columnsOf(text[at]) == 1) {
            while (end < text.size() && text[end - 1] != QLatin1Char(' ') &&
                   columnsOf(text[end]) == 1) {
                ++end;
            }
        }
        const QString piece = text.mid(at, end - at);
        // The trailing space is not counted for the fit, since it is trimmed if the line ends
        // there. With 50 of 55 columns used, "point " still fits, as its five letters end exactly
        // at 55.
        const int pieceColumns = columnsOf(piece.trimmed());
        // The test for an empty line lets a piece wider than the whole width stand on a line of
        // its own, without an empty line before it.
        if (!line.isEmpty() && lineColumns + pieceColumns > width) {
            lines.push_back(line.trimmed());
            line.clear();
            lineColumns = 0;
        }
        line += piece;
        // Here the space does count, because the next piece would follow it on the same line.
        lineColumns += columnsOf(piece);
        at = end;
    }
    // The last line is still pending when the text runs out. A text that is empty or all spaces
    // gives an empty list.
    if (!line.trimmed().isEmpty()) {
        lines.push_back(line.trimmed());
    }
    return lines;
}

// `text` with what the manual page's markup would read as its own escaped:
// backslashes, dashes and double quotes, and a full stop or apostrophe that begins a line.
std::string manPageEscaped(std::string_view text) {
    // Works byte by byte, which leaves UTF-8 intact: the bytes of a multi-byte character are never
    // equal to the ASCII characters tested here.
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            // A bare backslash would start an escape sequence; this one prints a backslash.
            escaped += "\\e";
        } else if (c == '-') {
            // A plain dash may be set as a hyphen. Escaped, "--format" becomes "\-\-format" and
            // can be copied from the page as typed.
            escaped += "\\-";
        } else if (c == '"') {
            // A plain quote could open a quoted argument on a macro line such as .B, where the
            // keys are put.
            escaped += "\\(dq";
        } else {
            // Only the first character needs this, as the rows' texts have no line breaks. The
            // added "\&" has no width but stops the line from being read as a request. Later dots,
            // as in "PICTURE...", stay as they are.
            if (escaped.empty() && (c == '.' || c == '\'')) {
                escaped += "\\&";
            }
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// The span views the constant table itself, so it remains valid for the whole run and nothing is
// copied.
std::span<const KeyRow> keyRows() {
    return kKeyRows;
}

// The context has to be the same "vardelk" that marks the texts in the table, or the lookup finds
// nothing. A text without a translation comes back in English.
QString translatedKeyText(const char* text) {
    return QCoreApplication::translate("vardelk", text);
}

// Puts the keys in a left column and the wrapped action in a right one. Grouping is done on the
// English titles and each text is translated only as it is written, so two titles with the same
// translation would still be separate groups.
QString keysHelpText() {
    QString help = QCoreApplication::translate("vardelk", "Keys and gestures in the window:") +
                   QLatin1Char('\n');
    const QString indent(kHelpKeysColumn, QLatin1Char(' '));
    for (const auto& [group, rows] : groupedRows()) {
        // data() can be passed as a C string because each title's view was made from a whole
        // literal of the table and so ends at its terminating zero.
        help += QLatin1Char(' ') + translatedKeyText(group.data()) + QLatin1Char('\n');
        for (const KeyRow* row : rows) {
            QString keys =
                QString(kHelpKeysIndent, QLatin1Char(' ')) + translatedKeyText(row->keys);
            // Measured in columns, not in characters, so that the actions still line up when the
            // translated keys contain wide characters.
            const int keysColumns = columnsOf(keys);
            // At least one space must separate keys and action. "Ctrl+Plus, Ctrl+Minus" takes 2 +
            // 21 = 23 columns and just fits, with one space after it. "Ctrl+drag away from the
            // points" takes 32, so it gets its own line and the action begins on the next, behind
            // a blank indent.
            if (keysColumns + 1 > kHelpKeysColumn) {
                help += keys + QLatin1Char('\n');
                keys = indent;
            } else {
                keys += QString(kHelpKeysColumn - keysColumns, QLatin1Char(' '));
            }
            // The wrapped width excludes the left column, which is put before each line below.
            const QStringList lines =
                wrapped(translatedKeyText(row->action), kHelpWidth - kHelpKeysColumn);
            for (qsizetype n = 0; n < lines.size(); ++n) {
                // Only the first line carries the keys; the lines after it are indented to the
                // same column.
                help += (n == 0 ? keys : indent) + lines[n] + QLatin1Char('\n');
            }
        }
    }
    return help;
}

// Uses the table's English texts directly, without translation, so the page does not depend on the
// language of the machine that builds it.
std::string keysManPageText() {
    std::string page;
    for (const auto& [group, rows] : groupedRows()) {
        page += ".SS " + manPageEscaped(group) + '\n';
        for (const KeyRow* row : rows) {
            // After .TP, the next line is the tag, here the keys in bold, and the line after it
            // the indented paragraph. The full stop is added here because the actions are written
            // without one: "scroll by a page" becomes "scroll by a page."
            page +=
                ".TP\n.B " + manPageEscaped(row->keys) + '\n' + manPageEscaped(row->action) + ".\n";
        }
    }
    return page;
}
