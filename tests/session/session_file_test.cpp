// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "json_text.h"
#include "readout.h"
#include "session_file.h"

namespace {

// A session that uses every part of the file: fractions that have no short
// decimal form, kept rows for redo, texts that need escaping, a log axis,
// patterns, a referenced picture and extraction settings.
Session fullSession() {
    Session session;
    DigitizingState& state = session.state;
    // Index 0 of both arrays is a placeholder. Entries 1 and 2 are the two ends of the X axis, so
    // its start is (100.25, 400), the pair that the "axis point as text" case below looks for in
    // the written text. The 1.0 / 3.0 has no finite decimal form and comes back equal only if
    // enough digits are written.
    state.points.axisPointX = {0, 100.25, 500.1, 100.25, 100.25, 0, 0};
    state.points.axisPointY = {0, 400, 400.3, 400, 1.0 / 3.0, 0, 0};
    // The typed text and the number are separate data: "1.00E3" has to come back with its spelling
    // although the settings hold the same value as 1000.
    session.axisValueText = {"0", "10", "1", "1.00E3"};
    state.settings = {0, 10, 1, 1000, 3, 8, 0, 1};
    state.interactionMode = "D";
    // Counted from 0 here but from 1 in the file: this 2 is written as "currentSeries": 3, which
    // the "current series 8" case below replaces.
    state.currentSeries = 2;
    state.headerText = "Fig. 3 \"raw\" \\ tab\there";
    state.seriesName = {"A", "", "Größe, µm", "線1", "", "", "line\nbreak"};
    state.seriesSaveFlag = {1, 0, 1, 0, 0, 0, 1};
    // Series s keeps x in column 2 * s and y in column 2 * s + 1, with its samples in rows 1 to
    // sampleCount[s]. Series index 6 therefore fills columns 12 and 13 in the loop below.
    state.sampleCount = {3, 0, 2, 0, 0, 0, 500};
    for (int row = 1; row <= 500; ++row) {
        state.samplePixels[row][12] = row * 0.1;
        state.samplePixels[row][13] = 1e-7 * row;
    }
    // This sum is 0.30000000000000004 as a double, not 0.3, so a writer that rounded to 15 or 16
    // digits would change it.
    state.samplePixels[1][0] = 0.1 + 0.2;
    state.samplePixels[1][1] = 250;
    state.samplePixels[2][0] = 5e8 + 0.125;
    // Negative zero compares equal to 0, so a lost sign shows up only through the signbit check in
    // expectSameSession.
    state.samplePixels[2][1] = -0.0;
    state.samplePixels[3][0] = 300.5;
    // The smallest positive double: it turns into 0 if reading or writing flushes subnormal
    // numbers.
    state.samplePixels[3][1] = 5e-324;
    state.samplePixels[5][0] = 42;  // kept beyond the count of 3, with a 0 row between
    state.samplePixels[1][4] = 7;
    state.samplePixels[1][5] = 8;
    state.samplePixels[2][4] = 9;
    state.samplePixels[2][5] = 10;
    state.samplePixels[3][5] = 11;  // kept: y only
    session.picture.kind = SessionPicture::Kind::Referenced;
    session.picture.width = 800;
    session.picture.height = 600;
    session.picture.path = "/home/u/figures/fig 1.png";
    session.picture.relativePath = "figures/fig 1.png";
    session.picture.byteCount = 123456;
    // Has the right shape for the reader, which asks for 64 lower-case hexadecimal digits. The
    // "short hash" case replaces exactly this run of letters, so the two must stay in step.
    session.picture.sha256 = std::string(64, 'a');
    ExtractionSettings extraction;
    extraction.colour = Rgb{255, 0, 12};
    extraction.tolerance = 35;
    extraction.what = ExtractionSettings::Target::Curve;
    extraction.spacing = 2.5;
    extraction.gap = 0;
    extraction.curveStart = ViewPoint{101.5, 399.25};
    extraction.limitAreas = {{10, 20, 300.5, 400}, {500, 0, 799.5, 599.5}};
    extraction.excludeAreas = {{12.5, 30, 40, 41}};
    session.extraction = extraction;
    // The Perspective window's points: four set, a check point's values
    // typed before it is set; not in use, so the values are the axes'.
    state.perspective.points = {{{102.5, 488, 0, 1},
                                 {690, 530, 10, 1},
                                 {650, 61, 10, 1000},
                                 {130, 95.25, 0, 1000},
                                 {0, 0, 5, 31.5},
                                 {400, 300, 0, 0}}};
    state.perspective.set = {true, true, true, true, false, true};
    return session;
}

// Compares member by member with EXPECT, so one run reports each difference instead of stopping at
// the first. A new member of the state or the session has to be added here, or losing it goes
// unnoticed by this helper.
void expectSameSession(const Session& a, const Session& b) {
    const DigitizingState& x = a.state;
    const DigitizingState& y = b.state;
    EXPECT_EQ(x.points.axisPointX, y.points.axisPointX);
    EXPECT_EQ(x.points.axisPointY, y.points.axisPointY);
    EXPECT_EQ(a.axisValueText, b.axisValueText);
    EXPECT_EQ(x.settings.XaxisMin, y.settings.XaxisMin);
    EXPECT_EQ(x.settings.XaxisMax, y.settings.XaxisMax);
    EXPECT_EQ(x.settings.YaxisMin, y.settings.YaxisMin);
    EXPECT_EQ(x.settings.YaxisMax, y.settings.YaxisMax);
    EXPECT_EQ(x.settings.XDataForm, y.settings.XDataForm);
    EXPECT_EQ(x.settings.YDataForm, y.settings.YDataForm);
    EXPECT_EQ(x.settings.XLogFlag, y.settings.XLogFlag);
    EXPECT_EQ(x.settings.YLogFlag, y.settings.YLogFlag);
    EXPECT_EQ(x.interactionMode, y.interactionMode);
    EXPECT_EQ(x.currentSeries, y.currentSeries);
    EXPECT_EQ(x.headerText, y.headerText);
    EXPECT_EQ(x.seriesName, y.seriesName);
    EXPECT_EQ(x.seriesSaveFlag, y.seriesSaveFlag);
    EXPECT_EQ(x.sampleCount, y.sampleCount);
    // Goes through all rows rather than stopping at sampleCount, because rows beyond the count are
    // kept for redo and must survive as well. In fullSession, row 5 of series index 0 is such a
    // row, with a count of 3.
    for (int row = 0; row <= kMaxSamples; ++row) {
        for (int c = 0; c < 2 * kSeriesCount; ++c) {
            // The == alone would accept 0 for -0. A NaN on both sides fails here, since it is
            // unequal to itself, so sessions passed in must not hold one among their samples.
            const double u = x.samplePixels[row][c], v = y.samplePixels[row][c];
            EXPECT_TRUE(u == v && std::signbit(u) == std::signbit(v))
                << "row " << row << " column " << c << ": " << u << " against " << v;
        }
    }
    EXPECT_EQ(x.perspective, y.perspective);
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.extraction, b.extraction);
}

// Replaces the first match and leaves later ones alone, which matters for texts such as "tick":
// true that can occur several times. The text is taken by value, so the caller's copy stays as it
// was.
std::string withReplaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Without this test, replace would throw std::out_of_range for npos. Now a pattern that no
    // longer fits the written format is reported by the EXPECT above, and the test goes on with
    // unchanged text.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Gives the inside of a JSON array without brackets or a trailing comma: 3 gives "0,0,0". The
// first zero is there from the start, so a count of 0 would still give "0".
std::string manyZeros(int count) {
    std::string text = "0";
    for (int i = 1; i < count; ++i) {
        text += ",0";
    }
    return text;
}

}  // namespace

TEST(SessionFile, ReadsBackEveryPartExactlyAndWritesTheSameBytes) {
    Session embedded = fullSession();
    // Clears the path, byte count and hash of the referenced picture first. Otherwise they would
    // remain in a session whose picture is embedded.
    embedded.picture = {};
    embedded.picture.kind = SessionPicture::Kind::Embedded;
    embedded.picture.width = 2;
    embedded.picture.height = 1;
    embedded.picture.pngBase64 = "iVBORw0KGgo=";
    embedded.extraction.reset();
    Session blank;  // a state as the program starts, before any picture
    // The three sessions cover a referenced picture with extraction settings, an embedded picture
    // without them, and the defaults alone.
    for (const Session& original : {fullSession(), embedded, blank}) {
        const std::string text = sessionText(original);
        const SessionRead read = readSessionText(text);
        // Has to be an ASSERT: the next lines dereference the optional, which is undefined
        // behaviour when it is empty.
        ASSERT_TRUE(read.session) << read.error << "\n" << text;
        expectSameSession(original, *read.session);
        // Writing the session again also catches a difference in something expectSameSession does
        // not compare, and shows that saving an opened file unchanged gives the same bytes.
        EXPECT_EQ(sessionText(*read.session), text);
    }
}

// Files of work that never used the Perspective window hold no member for
// it and read as before; in use, the values written for scripts are its map's.
TEST(SessionFile, KeepsThePerspectiveOnlyOnceItIsUsedAndWritesItsValues) {
    Session plain = fullSession();
    plain.state.perspective = {};
    EXPECT_EQ(sessionText(plain).find("\"perspective\""), std::string::npos);
    Session used = fullSession();
    // The points are set but not in use, and the member is still written: what decides is whether
    // the perspective differs from its default, not its "use" flag. The search text includes the
    // line break and indentation, so it also depends on the layout of the file.
    EXPECT_NE(sessionText(used).find("\"perspective\": {\n    \"use\": false"), std::string::npos)
        << sessionText(used);
    used.state.perspective.use = true;
    const std::string text = sessionText(used);
    const std::optional<PerspectiveMap> map = activeMap(used.state);
    ASSERT_TRUE(map);
    // The arguments are the first sample of series index 0. Its row in the file is position x,
    // position y, value x, value y, so the last two numbers must be what the map gives for the
    // first two.
    const PerspectiveValues v = perspectiveValues(*map, 0.1 + 0.2, 250);
    EXPECT_NE(text.find("[0.30000000000000004, 250, " + shortestNumberText(v.x) + ", " +
                        shortestNumberText(v.y) + "]"),
              std::string::npos)
        << text;
    const SessionRead read = readSessionText(text);
    ASSERT_TRUE(read.session) << read.error;
    EXPECT_EQ(read.session->state.perspective, used.state.perspective);
    // A value typed as no number is written as null and read back as one.
    used.state.perspective.points[5].x = std::nan("");
    const SessionRead nan = readSessionText(sessionText(used));
    ASSERT_TRUE(nan.session) << nan.error;
    // NaN is unequal to itself, so this needs isnan. For the same reason the whole perspective is
    // compared below as text and not with ==.
    EXPECT_TRUE(std::isnan(nan.session->state.perspective.points[5].x));
    EXPECT_EQ(perspectiveText(nan.session->state.perspective),
              perspectiveText(used.state.perspective));
}

// A session saved while any step waits for its press opens in that step,
// a Perspective point's too; a text that is no mode is refused.
TEST(SessionFile, KeepsEveryModeOfTheProgram) {
    for (const std::string mode : {"", "X", "X2", "Y", "Y2", "D", "P1", "P4", "P6"}) {
        Session session = fullSession();
        session.state.interactionMode = mode;
        const SessionRead read = readSessionText(sessionText(session));
        ASSERT_TRUE(read.session) << mode << ": " << read.error;
        EXPECT_EQ(read.session->state.interactionMode, mode);
    }
    // The writer puts these modes into the file as they are, and it is the reader that refuses
    // them. They lie just outside what is accepted: numbers on either side of P1 to P6, a
    // lower-case letter and a trailing space, so matching must be exact.
    for (const std::string mode : {"P0", "P7", "p1", "D "}) {
        Session session = fullSession();
        session.state.interactionMode = mode;
        const SessionRead read = readSessionText(sessionText(session));
        EXPECT_FALSE(read.session) << mode;
        EXPECT_NE(read.error.find("\"mode\": one of"), std::string::npos) << read.error;
    }
}

TEST(SessionFile, WritesNumbersShortAndValuesForScripts) {
    const std::string text = sessionText(fullSession());
    // Shortest forms that read back exactly; the X value of (0.30000000000000004, 250)
    // on the axis from 100.25 to 500.1 runs from 0 to 10.
    EXPECT_NE(text.find("[0.30000000000000004, 250, "), std::string::npos) << text;
    // 5e8 + 0.125 is exact as a double and is written out in full without an exponent, and the
    // zero keeps its sign. The "position far out" case searches for this same text.
    EXPECT_NE(text.find("[500000000.125, -0, "), std::string::npos);
    EXPECT_NE(text.find("\"startValue\": \"0\""), std::string::npos);
    EXPECT_NE(text.find("\"title\": \"Fig. 3 \\\"raw\\\" \\\\ tab\\there\""), std::string::npos);
    EXPECT_NE(text.find("\"Größe, µm\""), std::string::npos) << "UTF-8 written as it is";
    // Series 2 has reference points but a Y axis whose points coincide in
    // nothing: its values are computed; a sample with no value gets null.
    Session noCalibration = fullSession();
    // With all reference points back at zero there is no axis to calculate from. The sample (7, 8)
    // must still be written with its position, and null stands in for both values.
    noCalibration.state.points = {};
    EXPECT_NE(sessionText(noCalibration).find("[7, 8, null, null]"), std::string::npos);
}

TEST(SessionFile, IgnoresMembersItDoesNotKnow) {
    const Session original = fullSession();
    std::string text = sessionText(original);
    // The unknown member holds an array with an object inside, so the reader has to skip a whole
    // nested value and not just a single number or string.
    text = withReplaced(text, "\"version\": 1,", "\"version\": 1, \"future\": {\"a\": [1, {}]},");
    // "colour" is a known member of "extraction" but not of the object changed here, so a name has
    // to be judged by the object it stands in.
    text = withReplaced(text, "\"tick\": true,", "\"tick\": true, \"colour\": \"red\",");
    const SessionRead read = readSessionText(text);
    ASSERT_TRUE(read.session) << read.error;
    expectSameSession(original, *read.session);
}

// A session written before areas could be dragged has no area members: it
// opens with the default area.
TEST(SessionFile, ReadsAnExtractionWithoutAreas) {
    Session original = fullSession();
    // Empty lists are written as [], which gives the replacements below a fixed text to cut out.
    // They also are what the reader must produce for absent members, so the original can serve as
    // the expected result.
    original.extraction->limitAreas.clear();
    original.extraction->excludeAreas.clear();
    std::string text = sessionText(original);
    // The comma before the member goes with it; left behind, it would make the JSON invalid and
    // the test would fail for the wrong reason.
    text = withReplaced(text, ",\n    \"limitAreas\": []", "");
    text = withReplaced(text, ",\n    \"excludeAreas\": []", "");
    ASSERT_EQ(text.find("Areas"), std::string::npos) << text;
    const SessionRead read = readSessionText(text);
    ASSERT_TRUE(read.session) << read.error;
    expectSameSession(original, *read.session);
}

TEST(SessionFile, RefusesWhatIsNoSoundSession) {
    const std::string good = sessionText(fullSession());
    // The error is a part of the expected message, not all of it. That allows "It is damaged: line
    // " for the truncated file, where the position depends on how long the text is.
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Most cases change one place in a sound text, so the refusal can be put down to that change.
    // Raising "count" from 3 to 4, for example, leaves three samples listed and must be refused as
    // a mismatch. In the case that is not UTF-8 the literal is split before the "e", because
    // "\xDF" would otherwise take it as a further hexadecimal digit.
    const Case cases[] = {
        // not a session at all
        {"a picture", "\x89PNG\r\n\x1a\n", "It is not a VARDELK session file."},
        {"other JSON", "{\"format\": \"other\", \"version\": 1}",
         "It is not a VARDELK session file."},
        {"empty", "", "It is not a VARDELK session file."},
        // versions
        {"newer", withReplaced(good, "\"version\": 1", "\"version\": 7"),
         "It is of version 7; this program reads versions up to 1."},
        {"version as text", withReplaced(good, "\"version\": 1", "\"version\": \"1\""),
         "It is damaged: \"version\": a whole number from 1 expected."},
        {"version 1.5", withReplaced(good, "\"version\": 1", "\"version\": 1.5"),
         "It is damaged: \"version\": a whole number from 1 expected."},
        // damaged JSON
        {"truncated", good.substr(0, good.size() / 2), "It is damaged: line "},
        {"NaN", withReplaced(good, "\"pattern\": 3", "\"pattern\": NaN"), "a value expected"},
        {"huge number", withReplaced(good, "\"pattern\": 3", "\"pattern\": 1e400"),
         "a number out of range"},
        {"member twice", withReplaced(good, "\"tick\": true,", "\"tick\": true, \"tick\": false,"),
         "the member \"tick\" given twice"},
        {"not UTF-8",
         withReplaced(good, "Größe",
                      "Gr\xF6\xDF"
                      "e"),
         "a string that is not UTF-8"},
        {"lone surrogate", withReplaced(good, "Größe", "\\udc00"), "a lone surrogate"},
        // wrong types and ranges
        {"count as text", withReplaced(good, "\"count\": 3", "\"count\": \"3\""),
         "series 1, \"count\": a whole number in its range expected."},
        {"10^9 samples", withReplaced(good, "\"count\": 3", "\"count\": 1000000000"),
         "series 1, \"count\": a whole number in its range expected."},
        {"samples short of count", withReplaced(good, "\"count\": 3", "\"count\": 4"),
         "as many samples as \"count\" says"},
        {"position far out", withReplaced(good, "[500000000.125, -0, ", "[1e+300, -0, "),
         "series 1, \"samples\", sample 2: a number in its range expected."},
        {"axis point as text",
         withReplaced(good, "\"start\": [100.25, 400]", "\"start\": \"here\""),
         "the X axis, \"start\": an array of 2 numbers expected."},
        {"no series", withReplaced(good, "\"series\"", "\"serie\""),
         "\"series\": an array of the seven series expected."},
        {"current series 8", withReplaced(good, "\"currentSeries\": 3", "\"currentSeries\": 8"),
         "\"currentSeries\": a whole number in its range expected."},
        {"unknown mode", withReplaced(good, "\"mode\": \"D\"", "\"mode\": \"Z\""),
         "\"mode\": one of"},
        {"short hash", withReplaced(good, std::string(64, 'a'), "abc"),
         "\"sha256\": 64 lower-case hexadecimal digits expected."},
        {"colour 256", withReplaced(good, "[255, 0, 12]", "[256, 0, 12]"),
         "\"extraction\", \"colour\""},
        {"five perspective points",
         withReplaced(good, "\"points\": [\n      {",
                      "\"points\": [\n      {\"at\": null, \"x\": 0, \"y\": 0}, {"),
         "\"perspective\", \"points\": an array of six points expected."},
        {"perspective point as text",
         withReplaced(good, "\"at\": [102.5, 488]", "\"at\": \"here\""),
         "\"perspective\", \"points\", point 1, \"at\": an array of 2 numbers expected."},
        {"perspective use as a number", withReplaced(good, "\"use\": false", "\"use\": 0"),
         "\"perspective\", \"use\": true or false expected."},
        {"area inside out", withReplaced(good, "[10, 20, 300.5, 400]", "[400, 20, 300.5, 400]"),
         "areas given as left, top, right, bottom"},
        // hostile shapes
        {"deep nesting",
         "{\"format\": \"VARDELK session\", \"x\": " + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested too deep"},
        {"200000 values",
         withReplaced(good, "\"kept\": []", "\"kept\": [" + manyZeros(200000) + "]"),
         "more values than a session holds"},
    };
    for (const Case& c : cases) {
        const SessionRead read = readSessionText(c.text);
        EXPECT_FALSE(read.session) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos)
            << c.what << ": the error is \"" << read.error << "\"";
    }
}

TEST(SessionFile, RefusesTheFileCutAnywhere) {
    const std::string good = sessionText(fullSession());
    // Tries the lengths 0, 97, 194 and so on, since each try parses the text again from its start.
    // The bound leaves out the cut that loses just the last byte, and adding 1 to the length
    // avoids subtracting from an unsigned size.
    for (std::size_t length = 0; length + 1 < good.size(); length += 97) {
        EXPECT_FALSE(readSessionText(good.substr(0, length)).session) << "cut at " << length;
    }
}

TEST(SessionFile, ContentTellsASessionFromAPicture) {
    EXPECT_TRUE(looksLikeSession(sessionText(Session{})));
    // A UTF-8 byte order mark and spaces may come first, and the object need not be closed: this
    // check goes by how the content begins and does not ask for valid JSON. Below, "BM", the start
    // of a BMP picture, rules a session out even with the session's text right behind it.
    EXPECT_TRUE(looksLikeSession("\xEF\xBB\xBF  {\"format\": \"VARDELK session\""));
    EXPECT_FALSE(looksLikeSession("\x89PNG\r\n\x1a\n"));
    EXPECT_FALSE(looksLikeSession("BM{\"format\": \"VARDELK session\""));
    EXPECT_FALSE(looksLikeSession("{\"format\": \"other\"}"));
}

TEST(SessionFile, FileOnDiskThroughTheSafeWriter) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vardelk-session-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "work.vardelk";
    const Session original = fullSession();
    ASSERT_EQ(writeSessionFile(file, original), 0);
    const SessionRead read = readSessionFile(file);
    ASSERT_TRUE(read.session) << read.error;
    expectSameSession(original, *read.session);

    EXPECT_EQ(readSessionFile(folder / "missing.vardelk").error, "No such file or directory.");
    EXPECT_EQ(readSessionFile(folder).error, "It is a folder.");
    // A failed write leaves the file as it was.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    Session changed = original;
    // The new header makes the two texts differ, so a write that went through in spite of its
    // error would be seen in the comparison below.
    changed.state.headerText = "changed";
    EXPECT_NE(writeSessionFile(file, changed), 0);
    // Opened as binary so that the bytes are compared as they are on disk. The owner may still
    // read the file, so this works after the change of permissions.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), sessionText(original));
    // On POSIX systems, deleting a file needs write permission on its folder and not on the file,
    // so the read-only file does not get in the way.
    std::filesystem::remove_all(folder);
}

TEST(JsonText, ReadsWhatRfc8259Allows) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The two byte sequences near the end are an overlong form of U+0000 and a surrogate encoded
    // directly, neither of which is valid UTF-8. 1e-400 is too small for a double and is still
    // accepted, whereas 1e400 is refused as out of range in the session cases above.
    const Case cases[] = {
        {"0", true},
        {"-0.5e-3", true},
        {"\"\\u00e9\\ud83d\\ude00\"", true},
        {" [1, 2] ", true},
        {"{\"a\": null}", true},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"\"a\nb\"", false},
        {"\"\\x\"", false},
        {"[1] 2", false},
        {"tru", false},
        {"\"\xC0\x80\"", false},
        {"\"\xED\xA0\x80\"", false},
        {"1e-400", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readJson(c.text).value.has_value(), c.valid) << c.text;
    }
    EXPECT_EQ(readJson("\"\\u00e9\\ud83d\\ude00\"").value->text, "é\xF0\x9F\x98\x80");
    EXPECT_EQ(readJson("[1,\n 2 x]").error, "line 2, column 4: a comma or \"]\" expected");
}
