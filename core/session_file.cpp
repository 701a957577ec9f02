// SPDX-License-Identifier: MIT
#include "session_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "json_text.h"
#include "mode_table.h"
#include "number_format.h"
#include "numeric_value.h"
#include "readout.h"
#include "safe_write.h"
#include "transform.h"

namespace {

// Picture positions beyond this are no picture's: a damaged or hostile file.
constexpr double kMaxPosition = 1e9;
// Counts bytes, not characters, and applies to each text read through text(). The embedded PNG is
// read another way, because a picture easily exceeds this.
constexpr std::size_t kMaxTextBytes = 100000;
// Applies to the limit areas and the exclude areas separately.
constexpr std::size_t kMaxAreas = 1000;

JsonValue pointValue(double x, double y) {
    return JsonValue::array({JsonValue::of(x), JsonValue::of(y)});
}

// An absent point is written as null, which optionalPosition reads back as absent.
JsonValue optionalPoint(const std::optional<ViewPoint>& point) {
    return point ? pointValue(point->x, point->y) : JsonValue::null();
}

JsonValue areasValue(const std::vector<PictureRect>& areas) {
    JsonValue list = JsonValue::array();
    for (const PictureRect& r : areas) {
        list.items.push_back(JsonValue::array({JsonValue::of(r.left), JsonValue::of(r.top),
                                               JsonValue::of(r.right), JsonValue::of(r.bottom)}));
    }
    return list;
}

JsonValue axisValue(const Session& session, Axis axis) {
    const bool x = axis == Axis::X;
    const ReferencePoints& p = session.state.points;
    // The X axis has reference points 1 and 2 and axis texts 0 and 1; the Y axis has points 3 and
    // 4 and texts 2 and 3. readAxis uses the same indices, and the two must change together.
    const int start = x ? 1 : 3;
    const AxisSettings& s = session.state.settings;
    JsonValue value = JsonValue::object();
    value.add("start", pointValue(p.axisPointX[start], p.axisPointY[start]));
    value.add("end", pointValue(p.axisPointX[start + 1], p.axisPointY[start + 1]));
    // The end values are stored as the text in the boxes, not as numbers, so that reopening shows
    // what was typed. readAxis works the numbers out of this text again.
    value.add("startValue", JsonValue::of(session.axisValueText[x ? 0 : 2]));
    value.add("endValue", JsonValue::of(session.axisValueText[x ? 1 : 3]));
    value.add("log", JsonValue::of((x ? s.XLogFlag : s.YLogFlag) == 1));
    value.add("pattern", JsonValue::of(x ? s.XDataForm : s.YDataForm));
    return value;
}

// The last row of `series` above its count that holds anything: rows kept
// for redo. Rows beyond it are all 0.
int lastKeptRow(const DigitizingState& state, int series) {
    // Searches downwards, so an empty row between kept ones does not end it: with a count of 3,
    // row 4 at 0, 0 and row 5 filled, the result is 5 and row 4 is written as a zero point. With
    // nothing kept, the result is the count itself.
    for (int row = kMaxSamples; row > state.sampleCount[series]; --row) {
        if (state.samplePixels[row][2 * series] != 0 ||
            state.samplePixels[row][2 * series + 1] != 0) {
            return row;
        }
    }
    return state.sampleCount[series];
}

// `map` may be null, which means that no perspective map is active. The values of each sample are
// written for whoever reads the file; readSeries takes the positions and ignores them.
JsonValue seriesValue(const DigitizingState& state, const PerspectiveMap* map, int s) {
    JsonValue value = JsonValue::object();
    value.add("name", JsonValue::of(state.seriesName[s]));
    value.add("tick", JsonValue::of(state.seriesSaveFlag[s] != 0));
    value.add("count", JsonValue::of(state.sampleCount[s]));
    JsonValue samples = JsonValue::array();
    for (int row = 1; row <= state.sampleCount[s]; ++row) {
        const double px = state.samplePixels[row][2 * s];
        const double py = state.samplePixels[row][2 * s + 1];
        const PerspectiveValues v = valuesOfSample(state, map, s, row);
        samples.items.push_back(JsonValue::array(
            {JsonValue::of(px), JsonValue::of(py), JsonValue::of(v.x), JsonValue::of(v.y)}));
    }
    value.add("samples", std::move(samples));
    JsonValue kept = JsonValue::array();
    // Starts just above the count, so the list is empty when lastKeptRow returns the count.
    for (int row = state.sampleCount[s] + 1; row <= lastKeptRow(state, s); ++row) {
        kept.items.push_back(
            pointValue(state.samplePixels[row][2 * s], state.samplePixels[row][2 * s + 1]));
    }
    value.add("kept", std::move(kept));
    return value;
}

// A number, or null for one that JSON cannot hold (a value typed as no number).
JsonValue finiteOrNull(double value) {
    // Infinity and NaN both become null, and numberOrNull reads null as NaN, so an infinity does
    // not come back as one.
    return std::isfinite(value) ? JsonValue::of(value) : JsonValue::null();
}

JsonValue perspectiveValue(const PerspectiveCalibration& calibration) {
    JsonValue value = JsonValue::object();
    value.add("use", JsonValue::of(calibration.use));
    JsonValue& points = value.add("points", JsonValue::array());
    for (int i = 0; i < kPerspectivePoints; ++i) {
        const PerspectivePoint& p = calibration.points[i];
        JsonValue point = JsonValue::object();
        // A point not yet set on the picture has null here while its typed x and y are still
        // written; readPerspective derives the set flag from this member.
        point.add("at", calibration.set[i] ? pointValue(p.px, p.py) : JsonValue::null());
        point.add("x", finiteOrNull(p.x));
        point.add("y", finiteOrNull(p.y));
        points.items.push_back(std::move(point));
    }
    return value;
}

// Handles a referenced and an embedded picture; sessionText leaves the member out when there is no
// picture, so the else branch below means embedded.
JsonValue pictureValue(const SessionPicture& picture) {
    JsonValue value = JsonValue::object();
    if (picture.kind == SessionPicture::Kind::Referenced) {
        value.add("kind", JsonValue::of("file"));
        value.add("path", JsonValue::of(picture.path));
        value.add("relativePath", JsonValue::of(picture.relativePath));
        value.add("bytes", JsonValue::of(static_cast<double>(picture.byteCount)));
        value.add("sha256", JsonValue::of(picture.sha256));
    } else {
        value.add("kind", JsonValue::of("embedded"));
    }
    value.add("width", JsonValue::of(picture.width));
    value.add("height", JsonValue::of(picture.height));
    if (picture.kind == SessionPicture::Kind::Embedded) {
        value.add("png", JsonValue::of(picture.pngBase64));
    }
    return value;
}

JsonValue extractionValue(const ExtractionSettings& e) {
    JsonValue value = JsonValue::object();
    value.add("colour", e.colour ? JsonValue::array({JsonValue::of(e.colour->red),
                                                     JsonValue::of(e.colour->green),
                                                     JsonValue::of(e.colour->blue)})
                                 : JsonValue::null());
    value.add("tolerance", JsonValue::of(e.tolerance));
    // These two words are the ones readExtraction accepts; a new target needs a word in both
    // places.
    value.add("what",
              JsonValue::of(e.what == ExtractionSettings::Target::Curve ? "curve" : "markers"));
    value.add("likeThisOne", optionalPoint(e.templateAt));
    value.add("spacing", JsonValue::of(e.spacing));
    value.add("gap", JsonValue::of(e.gap));
    value.add("curveStart", optionalPoint(e.curveStart));
    value.add("limitAreas", areasValue(e.limitAreas));
    value.add("excludeAreas", areasValue(e.excludeAreas));
    return value;
}

// Reads a session out of the JSON tree. Each refusal names where in the file
// it is ("series 2, \"count\"") and what was expected there.
class SessionReader {
public:
    // Keeps a reference to the tree, not a copy, so the root must outlive the reader.
    explicit SessionReader(const JsonValue& root) : root_(root) {}

    // The root's "perspective" member; the default calibration without one.
    bool perspective(PerspectiveCalibration& out) { return readPerspective(out); }
    [[nodiscard]] const std::string& error() const { return error_; }

    // The session is handed out only when all of it was read. The methods below fill their targets
    // as they go, and this is what keeps a half-filled session from the caller.
    SessionRead read() {
        SessionRead result;
        Session session;
        if (readAll(session)) {
            result.session = std::move(session);
        } else {
            result.error = error_;
        }
        return result;
    }

private:
    // Returns false so that a caller can refuse in one statement. With "series 2, \"count\"" as
    // the place, the message reads: It is damaged: series 2, "count": a whole number in its range
    // expected. A later call replaces the earlier message.
    bool fail(const std::string& where, std::string_view expected) {
        error_ = "It is damaged: " + where + ": " + std::string(expected) + " expected.";
        return false;
    }

    // The place and the member are joined by a comma; a member of the root has an empty place and
    // gives just its quoted name.
    static std::string named(const std::string& where, std::string_view name) {
        return (where.empty() ? "" : where + ", ") + "\"" + std::string(name) + "\"";
    }

    // A missing member and one of the wrong kind are refused alike. On null the error is already
    // set, so callers just return false.
    const JsonValue* need(const JsonValue& object, const std::string& where, std::string_view name,
                          JsonValue::Kind kind, std::string_view expected) {
        const JsonValue* value = object.member(name);
        if (value == nullptr || value->kind != kind) {
            fail(named(where, name), expected);
            return nullptr;
        }
        return value;
    }

    // A null `value` stands for a missing member and is refused. Both limits are included, and
    // `out` is written only on success.
    bool number(const JsonValue* value, const std::string& where, double low, double high,
                bool whole, double& out) {
        const char* expected = whole ? "a whole number in its range" : "a number in its range";
        if (value == nullptr || value->kind != JsonValue::Kind::Number ||
            !std::isfinite(value->number) || value->number < low || value->number > high ||
            (whole && std::floor(value->number) != value->number)) {
            return fail(where, expected);
        }
        out = value->number;
        return true;
    }

    bool numberMember(const JsonValue& object, const std::string& where, std::string_view name,
                      double low, double high, bool whole, double& out) {
        return number(object.member(name), named(where, name), low, high, whole, out);
    }

    bool intMember(const JsonValue& object, const std::string& where, std::string_view name,
                   int low, int high, int& out) {
        // The limits are ints and the value has to be whole and between them, so the cast below
        // neither cuts off a fraction nor overflows.
        double value = 0;
        if (!numberMember(object, where, name, low, high, true, value)) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }

    // Refuses a text over the length limit rather than shortening it; an empty text is accepted.
    bool text(const JsonValue& object, const std::string& where, std::string_view name,
              std::string& out) {
        const JsonValue* value = need(object, where, name, JsonValue::Kind::String, "a text");
        if (value == nullptr) {
            return false;
        }
        if (value->text.size() > kMaxTextBytes) {
            return fail(named(where, name), "a shorter text");
        }
        out = value->text;
        return true;
    }

    bool flag(const JsonValue& object, const std::string& where, std::string_view name, bool& out) {
        const JsonValue* value = need(object, where, name, JsonValue::Kind::Bool, "true or false");
        if (value == nullptr) {
            return false;
        }
        out = value->boolean;
        return true;
    }

    // An array of `size` numbers, each within [low, high].
    bool numbers(const JsonValue* value, const std::string& where, std::size_t size, double low,
                 double high, double* out) {
        const std::string expected = "an array of " + std::to_string(size) + " numbers";
        if (value == nullptr || value->kind != JsonValue::Kind::Array ||
            value->items.size() != size) {
            return fail(where, expected);
        }
        // Items are stored as they pass, so on failure `out` may hold the first few; callers pass
        // a local array and use it only on success.
        for (std::size_t i = 0; i < size; ++i) {
            if (!number(&value->items[i], where, low, high, false, out[i])) {
                return false;
            }
        }
        return true;
    }

    // Reads into a local pair first, so that x and y stay untouched unless both numbers are good.
    bool position(const JsonValue* value, const std::string& where, double& x, double& y) {
        double xy[2] = {};
        if (!numbers(value, where, 2, -kMaxPosition, kMaxPosition, xy)) {
            return false;
        }
        x = xy[0];
        y = xy[1];
        return true;
    }

    // A missing member and null both succeed with an empty result; anything else must be a proper
    // position, so a damaged point is reported and not taken as absent.
    bool optionalPosition(const JsonValue& object, const std::string& where, std::string_view name,
                          std::optional<ViewPoint>& out) {
        const JsonValue* value = object.member(name);
        if (value == nullptr || value->kind == JsonValue::Kind::Null) {
            out.reset();
            return true;
        }
        ViewPoint point;
        if (!position(value, named(where, name), point.x, point.y)) {
            return false;
        }
        out = point;
        return true;
    }

    bool readAxis(Session& session, Axis axis) {
        const bool x = axis == Axis::X;
        const std::string where = x ? "the X axis" : "the Y axis";
        // Both axes are members of one object. When that object itself is missing, the second
        // lookup is skipped and the error from the first stands.
        const JsonValue* axes = need(root_, "", "axes", JsonValue::Kind::Object, "an object");
        const JsonValue* value =
            axes ? need(*axes, "", x ? "x" : "y", JsonValue::Kind::Object, "an object") : nullptr;
        if (value == nullptr) {
            return false;
        }
        const int start = x ? 1 : 3;
        ReferencePoints& p = session.state.points;
        AxisSettings& s = session.state.settings;
        std::string& startText = session.axisValueText[x ? 0 : 2];
        std::string& endText = session.axisValueText[x ? 1 : 3];
        bool log = false;
        double pattern = 0;
        // The position checks run first, then the texts, the log flag and the pattern; the
        // settings are filled below once all have passed. The axis limits come from the texts
        // through numericValue, so the numbers and the boxes cannot disagree.
        if (!position(value->member("start"), named(where, "start"), p.axisPointX[start],
                      p.axisPointY[start]) ||
            !position(value->member("end"), named(where, "end"), p.axisPointX[start + 1],
                      p.axisPointY[start + 1]) ||
            !text(*value, where, "startValue", startText) ||
            !text(*value, where, "endValue", endText) || !flag(*value, where, "log", log) ||
            !numberMember(*value, where, "pattern", -1e9, 1e9, false, pattern)) {
            return false;
        }
        (x ? s.XaxisMin : s.YaxisMin) = numericValue(startText);
        (x ? s.XaxisMax : s.YaxisMax) = numericValue(endText);
        (x ? s.XLogFlag : s.YLogFlag) = log ? 1 : 0;
        (x ? s.XDataForm : s.YDataForm) = pattern;
        return true;
    }

    // Fills columns 2s and 2s + 1 of the sample table, live samples first and the rows kept for
    // redo directly above them. `s` counts from 0, while messages name the series from 1.
    bool readSeries(DigitizingState& state, const JsonValue& value, int s) {
        const std::string where = "series " + std::to_string(s + 1);
        if (value.kind != JsonValue::Kind::Object) {
            return fail(where, "an object");
        }
        bool tick = false;
        int count = 0;
        // The count has to be checked here, before it serves as a row limit: the loops below index
        // the sample table with it.
        if (!text(value, where, "name", state.seriesName[s]) || !flag(value, where, "tick", tick) ||
            !intMember(value, where, "count", 0, kMaxSamples, count)) {
            return false;
        }
        state.seriesSaveFlag[s] = tick ? 1 : 0;
        state.sampleCount[s] = count;
        const JsonValue* samples =
            need(value, where, "samples", JsonValue::Kind::Array, "an array of samples");
        if (samples == nullptr) {
            return false;
        }
        // The count and the list say the same thing twice; a mismatch is taken as damage, and it
        // would otherwise let the loop below index past the list.
        if (samples->items.size() != static_cast<std::size_t>(count)) {
            return fail(named(where, "samples"), "as many samples as \"count\" says");
        }
        // Each sample is its position, then its two values, which are the
        // calibration's to give again and so are not read.
        for (int row = 1; row <= count; ++row) {
            const JsonValue& sample = samples->items[static_cast<std::size_t>(row - 1)];
            const std::string at = named(where, "samples") + ", sample " + std::to_string(row);
            if (sample.kind != JsonValue::Kind::Array || sample.items.size() < 2) {
                return fail(at, "an array of a position and two values");
            }
            // The first two items are wrapped in an array of their own, because position() demands
            // exactly two numbers and a written sample has four.
            JsonValue position2 = JsonValue::array({sample.items[0], sample.items[1]});
            if (!position(&position2, at, state.samplePixels[row][2 * s],
                          state.samplePixels[row][2 * s + 1])) {
                return false;
            }
        }
        const JsonValue* kept = value.member("kept");
        // A file without this member is valid and just has nothing to redo.
        if (kept == nullptr) {
            return true;
        }
        // The live and kept rows share one column of kMaxSamples rows, so the kept ones may fill
        // just what the count leaves. The count is already at most kMaxSamples, so the difference
        // is not negative.
        if (kept->kind != JsonValue::Kind::Array ||
            kept->items.size() > static_cast<std::size_t>(kMaxSamples - count)) {
            return fail(named(where, "kept"), "an array of at most 500 samples with \"samples\"");
        }
        // Kept rows follow the live ones: with a count of 3, the first kept item goes to row 4.
        int row = count;
        for (const JsonValue& item : kept->items) {
            ++row;
            if (!position(&item, named(where, "kept") + ", row " + std::to_string(row),
                          state.samplePixels[row][2 * s], state.samplePixels[row][2 * s + 1])) {
                return false;
            }
        }
        return true;
    }

    // A missing or null member gives a session without a picture. Otherwise the kind and size come
    // first, and the kind decides which further members are required.
    bool readPicture(SessionPicture& picture) {
        const JsonValue* value = root_.member("picture");
        if (value == nullptr || value->kind == JsonValue::Kind::Null) {
            picture = {};
            return true;
        }
        const std::string where = "\"picture\"";
        if (value->kind != JsonValue::Kind::Object) {
            return fail(where, "an object");
        }
        std::string kind;
        if (!text(*value, where, "kind", kind) ||
            !intMember(*value, where, "width", 1, 1 << 20, picture.width) ||
            !intMember(*value, where, "height", 1, 1 << 20, picture.height)) {
            return false;
        }
        if (kind == "embedded") {
            picture.kind = SessionPicture::Kind::Embedded;
            // Uses need() and not text(), whose length limit would refuse most pictures. Whether
            // the text decodes to a picture is found out when the session is opened.
            const JsonValue* png =
                need(*value, where, "png", JsonValue::Kind::String, "a PNG picture in base64");
            if (png == nullptr) {
                return false;
            }
            picture.pngBase64 = png->text;
            return true;
        }
        if (kind != "file") {
            return fail(named(where, "kind"), "\"file\" or \"embedded\"");
        }
        picture.kind = SessionPicture::Kind::Referenced;
        // JSON numbers are doubles, and the upper limit below is 2 to the power 53, up to which a
        // double holds each whole number exactly, so the conversion to an integer loses nothing.
        double bytes = 0;
        if (!text(*value, where, "path", picture.path) ||
            !text(*value, where, "relativePath", picture.relativePath) ||
            !numberMember(*value, where, "bytes", 0, 9007199254740992.0, true, bytes) ||
            !text(*value, where, "sha256", picture.sha256)) {
            return false;
        }
        picture.byteCount = static_cast<std::uint64_t>(bytes);
        // Upper-case digits are refused too, since the digest is later compared as plain text,
        // where "AB" and "ab" would differ.
        const bool hex = picture.sha256.size() == 64 &&
                         picture.sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (!hex) {
            return fail(named(where, "sha256"), "64 lower-case hexadecimal digits");
        }
        return true;
    }

    bool areas(const JsonValue& object, const std::string& where, std::string_view name,
               std::vector<PictureRect>& out) {
        const JsonValue* list = object.member(name);
        // Cleared before the checks, so a missing list gives no areas rather than those held
        // before.
        out.clear();
        if (list == nullptr) {
            return true;
        }
        if (list->kind != JsonValue::Kind::Array || list->items.size() > kMaxAreas) {
            return fail(named(where, name), "an array of at most 1000 areas");
        }
        for (const JsonValue& item : list->items) {
            double edges[4] = {};
            if (!numbers(&item, named(where, name), 4, -kMaxPosition, kMaxPosition, edges)) {
                return false;
            }
            // Opposite edges may be equal; only a reversed pair is refused, such as left 20 with
            // right 10.
            if (edges[0] > edges[2] || edges[1] > edges[3]) {
                return fail(named(where, name), "areas given as left, top, right, bottom");
            }
            out.push_back({edges[0], edges[1], edges[2], edges[3]});
        }
        return true;
    }

    bool readExtraction(std::optional<ExtractionSettings>& out) {
        const JsonValue* value = root_.member("extraction");
        if (value == nullptr || value->kind == JsonValue::Kind::Null) {
            out.reset();
            return true;
        }
        const std::string where = "\"extraction\"";
        if (value->kind != JsonValue::Kind::Object) {
            return fail(where, "an object");
        }
        // Built in a local, so that `out` changes only after the last member has passed.
        ExtractionSettings e;
        const JsonValue* colour = value->member("colour");
        if (colour != nullptr && colour->kind != JsonValue::Kind::Null) {
            double rgb[3] = {};
            // numbers() checks the count and the range, and the floor tests refuse fractions such
            // as 12.5. The message set here replaces the one from numbers(), because it also says
            // that the numbers must be whole.
            if (!numbers(colour, named(where, "colour"), 3, 0, 255, rgb) ||
                std::floor(rgb[0]) != rgb[0] || std::floor(rgb[1]) != rgb[1] ||
                std::floor(rgb[2]) != rgb[2]) {
                return fail(named(where, "colour"), "three whole numbers from 0 to 255");
            }
            e.colour =
                Rgb{static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2])};
        }
        std::string what;
        if (!intMember(*value, where, "tolerance", 0, 255, e.tolerance) ||
            !text(*value, where, "what", what)) {
            return false;
        }
        if (what != "markers" && what != "curve") {
            return fail(named(where, "what"), "\"markers\" or \"curve\"");
        }
        e.what = what == "curve" ? ExtractionSettings::Target::Curve
                                 : ExtractionSettings::Target::Markers;
        // Read in this order until one fails. The comma expression at the end runs only when all
        // have passed; it stores the settings and makes the chain true. The spacing must be above
        // 0, hence its lower limit of 0.001, while the gap may be 0.
        return optionalPosition(*value, where, "likeThisOne", e.templateAt) &&
               numberMember(*value, where, "spacing", 1e-3, kMaxPosition, false, e.spacing) &&
               numberMember(*value, where, "gap", 0, kMaxPosition, false, e.gap) &&
               optionalPosition(*value, where, "curveStart", e.curveStart) &&
               areas(*value, where, "limitAreas", e.limitAreas) &&
               areas(*value, where, "excludeAreas", e.excludeAreas) && (out = e, true);
    }

    // A number, or null for a value that is no number.
    bool numberOrNull(const JsonValue& object, const std::string& where, std::string_view name,
                      double& out) {
        const JsonValue* value = object.member(name);
        // An explicit null is accepted, but a missing member falls through to number(), which
        // refuses it.
        if (value != nullptr && value->kind == JsonValue::Kind::Null) {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        return number(value, named(where, name), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max(), false, out);
    }

    bool readPerspective(PerspectiveCalibration& out) {
        const JsonValue* value = root_.member("perspective");
        // Reset first, so that a file without the member, or a point without a position, leaves
        // the default values.
        out = {};
        if (value == nullptr || value->kind == JsonValue::Kind::Null) {
            return true;
        }
        const std::string where = "\"perspective\"";
        if (value->kind != JsonValue::Kind::Object) {
            return fail(where, "an object");
        }
        const JsonValue* points =
            need(*value, where, "points", JsonValue::Kind::Array, "an array of six points");
        if (points == nullptr || !flag(*value, where, "use", out.use)) {
            return false;
        }
        // Checked before the loop, which indexes both this list and the fixed arrays of the
        // calibration by the same number.
        if (points->items.size() != kPerspectivePoints) {
            return fail(named(where, "points"), "an array of six points");
        }
        for (int i = 0; i < kPerspectivePoints; ++i) {
            const JsonValue& point = points->items[static_cast<std::size_t>(i)];
            const std::string at = named(where, "points") + ", point " + std::to_string(i + 1);
            if (point.kind != JsonValue::Kind::Object) {
                return fail(at, "an object");
            }
            PerspectivePoint& p = out.points[i];
            std::optional<ViewPoint> position;
            if (!optionalPosition(point, at, "at", position) ||
                !numberOrNull(point, at, "x", p.x) || !numberOrNull(point, at, "y", p.y)) {
                return false;
            }
            // The flag is not a member of its own in the file: a position means that the point is
            // set, null or no position means that it is not. x and y are read either way, so
            // values typed for an unset point are kept.
            out.set[i] = position.has_value();
            if (position) {
                p.px = position->x;
                p.py = position->y;
            }
        }
        return true;
    }

    // Stops at the first refusal, so the message names the first fault in this order, which need
    // not be the first in the file. Members are looked up by name, and ones the reader does not
    // know are passed over.
    bool readAll(Session& session) {
        DigitizingState& state = session.state;
        if (!readAxis(session, Axis::X) || !readAxis(session, Axis::Y)) {
            return false;
        }
        const JsonValue* series =
            need(root_, "", "series", JsonValue::Kind::Array, "an array of the seven series");
        if (series == nullptr) {
            return false;
        }
        // Exactly one entry per series is demanded, including the empty ones, because an entry's
        // place in the list is what says which series it is.
        if (series->items.size() != kSeriesCount) {
            return fail("\"series\"", "an array of the seven series");
        }
        for (int s = 0; s < kSeriesCount; ++s) {
            if (!readSeries(state, series->items[static_cast<std::size_t>(s)], s)) {
                return false;
            }
        }
        int current = 1;
        if (!intMember(root_, "", "currentSeries", 1, kSeriesCount, current) ||
            !text(root_, "", "title", state.headerText) ||
            !text(root_, "", "mode", state.interactionMode)) {
            return false;
        }
        // The file counts series from 1 and the program from 0, so 3 in the file becomes index 2;
        // sessionText adds the 1 back.
        state.currentSeries = current - 1;
        // Checked against the mode table, so that the window is never given a mode name it does
        // not know.
        if (!isMode(state.interactionMode)) {
            return fail("\"mode\"",
                        "one of \"\", \"X\", \"X2\", \"Y\", \"Y2\", \"D\" and \"P1\" to \"P6\"");
        }
        return readPicture(session.picture) && readExtraction(session.extraction) &&
               readPerspective(state.perspective);
    }

    // Not owned; see the constructor.
    const JsonValue& root_;
    std::string error_;
};

}  // namespace

// Gives the same object as the "perspective" member of a session file, but on one line, for
// readPerspectiveText to read back.
std::string perspectiveText(const PerspectiveCalibration& calibration) {
    std::string text = writeJson(perspectiveValue(calibration));
    // The last character is dropped, and the line breaks left inside become spaces. That does not
    // alter the meaning, since JSON allows either between its tokens and this object has no texts
    // of its own to hold a line break.
    text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::optional<PerspectiveCalibration> readPerspectiveText(std::string_view text) {
    JsonRead read = readJson(text);
    // Anything but an object is refused here, because readPerspective takes null as a valid
    // absence and would give the default calibration for it.
    if (!read.value || read.value->kind != JsonValue::Kind::Object) {
        return std::nullopt;
    }
    // The reader looks for the calibration as a member of a root object, so the value is wrapped
    // in one. This lets the same checks serve both forms.
    JsonValue root = JsonValue::object();
    root.add("perspective", std::move(*read.value));
    PerspectiveCalibration calibration;
    if (!SessionReader(root).perspective(calibration)) {
        return std::nullopt;
    }
    // The reader's message is not passed on; a caller learns just that there is no usable
    // calibration.
    return calibration;
}

// openSessionFile asks about unsaved work only when this returns true.
bool holdsPoints(const DigitizingState& state) {
    for (int s = 0; s < kSeriesCount; ++s) {
        if (state.sampleCount[s] > 0) {
            return true;
        }
    }
    for (int k = 1; k <= 4; ++k) {
        if (state.points.axisPointX[k] != 0) {
            return true;
        }
    }
    return false;
}

// For a state that comes without the typed axis texts: they are made from the numeric axis limits.
// The picture and the extraction settings stay at their defaults.
Session sessionOfState(const DigitizingState& state) {
    Session session;
    session.state = state;
    const AxisSettings& s = state.settings;
    session.axisValueText = {axisValueText(s.XaxisMin), axisValueText(s.XaxisMax),
                             axisValueText(s.YaxisMin), axisValueText(s.YaxisMax)};
    return session;
}

std::string sessionText(const Session& session) {
    const DigitizingState& state = session.state;
    JsonValue root = JsonValue::object();
    // Added first, so that the format name stands near the start of the file; looksLikeSession
    // searches only there.
    root.add("format", JsonValue::of(std::string(kSessionFormatName)));
    root.add("version", JsonValue::of(kSessionVersion));
    if (session.picture.kind != SessionPicture::Kind::None) {
        root.add("picture", pictureValue(session.picture));
    }
    // Filled before root is given its next member, so this reference does not have to stay valid
    // across a later add; the same goes for the series list below.
    JsonValue& axes = root.add("axes", JsonValue::object());
    axes.add("x", axisValue(session, Axis::X));
    axes.add("y", axisValue(session, Axis::Y));
    root.add("title", JsonValue::of(state.headerText));
    root.add("mode", JsonValue::of(state.interactionMode));
    root.add("currentSeries", JsonValue::of(state.currentSeries + 1));
    JsonValue& series = root.add("series", JsonValue::array());
    // Worked out once for all series; null is passed on when no map is active.
    const std::optional<PerspectiveMap> map = activeMap(state);
    for (int s = 0; s < kSeriesCount; ++s) {
        series.items.push_back(seriesValue(state, map ? &*map : nullptr, s));
    }
    // Written once the Perspective window has been used, so that the files
    // of work without it stay as they were.
    if (state.perspective != PerspectiveCalibration{}) {
        root.add("perspective", perspectiveValue(state.perspective));
    }
    if (session.extraction) {
        root.add("extraction", extractionValue(*session.extraction));
    }
    return writeJson(root);
}

// Checks in order that the text is JSON, that it names the format and that its version can be
// read, before any other member is looked at. A newer file is therefore reported as newer and not
// as damaged.
SessionRead readSessionText(std::string_view text) {
    SessionRead result;
    const JsonRead json = readJson(text);
    if (!json.value) {
        // Broken JSON that still shows the format name is called damaged, with the parser's
        // message; other text is called no session at all.
        result.error = looksLikeSession(text) ? "It is damaged: " + json.error + "."
                                              : "It is not a VARDELK session file.";
        return result;
    }
    const JsonValue& root = *json.value;
    const JsonValue* format = root.member("format");
    if (format == nullptr || format->kind != JsonValue::Kind::String ||
        format->text != kSessionFormatName) {
        result.error = "It is not a VARDELK session file.";
        return result;
    }
    const JsonValue* version = root.member("version");
    // Written as "not at least 1" so that a NaN is refused too, which "less than 1" would let
    // through. The floor test refuses a version such as 1.5.
    if (version == nullptr || version->kind != JsonValue::Kind::Number || !(version->number >= 1) ||
        std::floor(version->number) != version->number) {
        result.error = "It is damaged: \"version\": a whole number from 1 expected.";
        return result;
    }
    if (version->number > kSessionVersion) {
        result.error = "It is of version " + shortestNumberText(version->number) +
                       "; this program reads versions up to " + std::to_string(kSessionVersion) +
                       ".";
        return result;
    }
    return SessionReader(root).read();
}

bool looksLikeSession(std::string_view bytes) {
    // A UTF-8 byte order mark, which some editors put in front, would otherwise hide the opening
    // brace.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    // A session's first character after white space is an opening brace. Empty input and input of
    // white space alone find none and are no session.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || bytes[first] != '{') {
        return false;
    }
    // A cheap test on the beginning, not a parse: the text may be cut off, as openNamedFile passes
    // just the start of a file. A true result therefore does not promise that the session can be
    // read.
    return bytes.substr(first, 4096).find(kSessionFormatName) != std::string_view::npos;
}

SessionRead readSessionFile(const std::filesystem::path& path) {
    SessionRead result;
    std::error_code ec;
    // Tested before opening, since some systems let a folder be opened as a file and fail only on
    // reading. An error from the test itself counts as no folder, and opening then decides.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = "It is a folder.";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = std::error_code(errno, std::generic_category()).message() + ".";
        return result;
    }
    // Read in pieces up to the limit, so that a file that never ends (a
    // device, a pipe) or grows meanwhile cannot take all memory.
    std::string text;
    char piece[1 << 16];
    // The last piece is usually shorter than the buffer, and read() then reports failure although
    // bytes arrived; the gcount() test keeps them. A file of 70000 bytes gives a piece of 65536
    // and one of 4464, and the next round reads none and ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        // Tested after each piece, so the text exceeds the limit by less than one piece before
        // reading stops.
        if (text.size() > kMaxSessionFileBytes) {
            result.error = "It is larger than any session file (512 MiB).";
            return result;
        }
    }
    // The loop ends the same way at the end of the file and on a read error; this tells them
    // apart, so that a part of a file is not parsed as the whole.
    if (in.bad()) {
        result.error = "It cannot be read to its end.";
        return result;
    }
    return readSessionText(text);
}

// The whole text is built in memory before the file is touched. Returns 0 on success, else an
// error number, which saveSession turns into words with strerror.
int writeSessionFile(const std::filesystem::path& path, const Session& session) {
    return writeFileSafely(path, sessionText(session), ClosedFolder::Fail);
}
