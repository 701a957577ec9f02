// SPDX-License-Identifier: MIT
#include "apply_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "figure_file.h"
#include "session_file.h"
#include "transform.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vardelk-apply-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A recipe made for the figure `name`: the axes calibrated on its frame
// (truth "area"): its left edge at X `x0`, its right at `x1`, its bottom at
// Y `y0` and its top at `y1`, four decimals in the output.
Session recipeFor(const std::string& name, double x0, double x1, double y0, double y1) {
    const FigureFile figure = loadFigure(name);
    const std::vector<ViewPoint>& corners = figure.points("area");
    const double left = corners.at(0).x, right = corners.at(1).x;
    const double top = corners.at(0).y, bottom = corners.at(1).y;
    DigitizingState state;
    state.points.axisPointX = {0, left, right, left, left, 0, 0};
    state.points.axisPointY = {0, bottom, bottom, bottom, top, 0, 0};
    state.settings = {x0, x1, y0, y1, 1, 1, 0, 0};
    state.currentSeries = 2;
    state.seriesName[2] = "found";
    state.seriesSaveFlag = {0, 0, 0, 0, 0, 0, 0};
    Session session = sessionOfState(state);
    session.extraction = ExtractionSettings{};
    return session;
}

fs::path writeRecipe(const fs::path& folder, const Session& session) {
    const fs::path path = folder / "recipe.vardelk";
    EXPECT_EQ(writeSessionFile(path, session), 0);
    return path;
}

struct ApplyRun {
    int status = 0;
    std::string errors;
};

ApplyRun apply(const fs::path& recipe, const std::vector<std::string>& pictures, TableFormat format,
          const fs::path& outputDir, bool sessions) {
    std::FILE* errors = std::tmpfile();
    ApplyRun run;
    run.status =
        applySessionRecipe(recipe.string(), pictures, format, outputDir.string(), sessions, errors);
    std::rewind(errors);
    char line[1024];
    while (std::fgets(line, sizeof line, errors) != nullptr) {
        run.errors += line;
    }
    std::fclose(errors);
    return run;
}

// The values of a picture's result, read back from its session.
std::vector<ViewPoint> resultValues(const fs::path& sessionFile) {
    const SessionRead read = readSessionFile(sessionFile);
    EXPECT_TRUE(read.session.has_value()) << read.error;
    std::vector<ViewPoint> values;
    if (!read.session) {
        return values;
    }
    const DigitizingState& state = read.session->state;
    for (int p = 1; p <= state.sampleCount[2]; ++p) {
        values.push_back({sampleXValue(state.settings, state.points, state.samplePixels, 2, p),
                          sampleYValue(state.settings, state.points, state.samplePixels, 2, p)});
    }
    return values;
}

}  // namespace

// One recipe for the red squares of a figure, applied to it and to its JPEG
// copy of the same layout: every square is found once, in the order of X,
// at the value the plotter put it; a missing file and a figure without red
// markers fail by name and the others still get their files.
TEST(ApplySession, ExtractsTheMarkersOfEveryPictureOfTheLayout) {
    TempFolder out;
    Session recipe = recipeFor("marker_extract", 0, 10, 0, 10);
    recipe.extraction->colour = Rgb{0xd6, 0x27, 0x28};
    const fs::path recipeFile = writeRecipe(out.path, recipe);
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& corners = figure.points("area");
    const double left = corners.at(0).x, right = corners.at(1).x;
    const double top = corners.at(0).y, bottom = corners.at(1).y;
    std::vector<ViewPoint> truth;
    for (const ViewPoint p : figure.points("square:8:1")) {
        truth.push_back({10 * (p.x - left) / (right - left), 10 * (bottom - p.y) / (bottom - top)});
    }
    const std::string folder = figureFolder() + "/";
    const ApplyRun run = apply(recipeFile,
                          {folder + "marker_extract.ppm", folder + "missing.ppm",
                           folder + "marker_shapes.ppm", folder + "marker_extract_q60.ppm"},
                          TableFormat::Csv, out.path, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("vardelk: " + folder + "missing.ppm: "), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("vardelk: " + folder + "marker_shapes.ppm: No markers were found."),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(out.path / "missing.csv"));
    EXPECT_FALSE(fs::exists(out.path / "marker_shapes.csv"));
    EXPECT_FALSE(fs::exists(out.path / "marker_shapes.vardelk"));
    for (const std::string stem : {"marker_extract", "marker_extract_q60"}) {
        SCOPED_TRACE(stem);
        const std::vector<ViewPoint> values = resultValues(out.path / (stem + ".vardelk"));
        ASSERT_EQ(values.size(), truth.size());
        for (std::size_t n = 0; n < values.size(); ++n) {
            if (n > 0) {
                EXPECT_LE(values[n - 1].x, values[n].x);
            }
            double nearest = 1e9;
            for (const ViewPoint t : truth) {
                nearest = std::min(nearest, std::hypot(values[n].x - t.x, values[n].y - t.y));
            }
            // A tenth of a pixel is 0.0015 here.
            EXPECT_LT(nearest, 0.005) << values[n].x << " " << values[n].y;
        }
        const std::string csv = fileText(out.path / (stem + ".csv"));
        std::istringstream rows(csv);
        std::string header, first;
        std::getline(rows, header);
        std::getline(rows, first);
        EXPECT_EQ(header, "found X,found Y");
        EXPECT_NEAR(std::strtod(first.c_str(), nullptr), values[0].x, 0.0001);
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + static_cast<long>(truth.size()));
    }
}

// The session's areas hold for every picture: of the red squares only those
// inside its limits and outside its exclude area are taken.
TEST(ApplySession, TakesOnlyWhatLiesInTheSessionsAreas) {
    TempFolder out;
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    const std::vector<ViewPoint>& corners = figure.points("area");
    const double left = corners.at(0).x, right = corners.at(1).x;
    const double top = corners.at(0).y, bottom = corners.at(1).y;
    // Values in picture pixels, so that the truth compares directly.
    Session recipe = recipeFor("marker_extract", left, right, bottom, top);
    recipe.extraction->colour = Rgb{0xd6, 0x27, 0x28};
    const ViewPoint a = squares.at(0), b = squares.at(1), c = squares.at(2);
    recipe.extraction->limitAreas = {{left, top, (left + right) / 2, bottom},
                                     {b.x - 8, b.y - 8, b.x + 8, b.y + 8},
                                     {c.x - 8, c.y - 8, c.x + 8, c.y + 8}};
    recipe.extraction->excludeAreas = {{a.x - 8, a.y - 8, a.x + 8, a.y + 8}};
    std::vector<ViewPoint> truth;
    for (const ViewPoint p : squares) {
        const bool limited = p.x < (left + right) / 2 || p == b || p == c;
        if (limited && p != a) {
            truth.push_back(p);
        }
    }
    ASSERT_GT(truth.size(), 3u);
    ASSERT_LT(truth.size(), squares.size() - 1);
    const ApplyRun run = apply(writeRecipe(out.path, recipe),
                               {figureFolder() + "/marker_extract.ppm"}, TableFormat::Csv,
                               out.path, true);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<ViewPoint> values = resultValues(out.path / "marker_extract.vardelk");
    ASSERT_EQ(values.size(), truth.size());
    for (const ViewPoint t : truth) {
        const bool found = std::any_of(values.begin(), values.end(), [&](ViewPoint v) {
            return std::hypot(v.x - t.x, v.y - t.y) < 0.5;
        });
        EXPECT_TRUE(found) << "the square at " << t.x << ", " << t.y << " was not taken";
    }
}

// A curve's recipe starts where the session's start point was: on the same
// figure and on its JPEG copy the curve is followed in path order along the
// truth; the table is written beside the picture when no folder is given.
TEST(ApplySession, TracesTheCurveFromNearTheSessionsStart) {
    TempFolder out;
    const FigureFile figure = loadFigure("curve_w2");
    const std::vector<ViewPoint>& corners = figure.points("area");
    const double left = corners.at(0).x, right = corners.at(1).x;
    const double top = corners.at(0).y, bottom = corners.at(1).y;
    // Values in picture pixels, so that the truth compares directly.
    Session recipe = recipeFor("curve_w2", left, right, bottom, top);
    recipe.extraction->what = ExtractionSettings::Target::Curve;
    recipe.extraction->colour = Rgb{0x1f, 0x4f, 0xbf};
    const ViewPoint seed = figure.points("seed").at(0);
    // A start point a few pixels off the line, as a click from another figure lands.
    recipe.extraction->curveStart = ViewPoint{seed.x + 1.5, seed.y - 4};
    const fs::path recipeFile = writeRecipe(out.path, recipe);
    for (const std::string stem : {"curve_w2", "curve_w2_jpeg60"}) {
        SCOPED_TRACE(stem);
        fs::copy_file(figureFolder() + "/" + stem + ".ppm", out.path / (stem + ".ppm"));
    }
    const ApplyRun run = apply(recipeFile,
                          {(out.path / "curve_w2.ppm").string(),
                           (out.path / "curve_w2_jpeg60.ppm").string()},
                          TableFormat::Json, {}, true);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::vector<ViewPoint>& curve = figure.points("curve");
    for (const std::string stem : {"curve_w2", "curve_w2_jpeg60"}) {
        SCOPED_TRACE(stem);
        EXPECT_TRUE(fs::exists(out.path / (stem + ".json")));
        const std::vector<ViewPoint> values = resultValues(out.path / (stem + ".vardelk"));
        ASSERT_GT(values.size(), 50u);
        double squares = 0;
        for (std::size_t n = 0; n < values.size(); ++n) {
            const ViewPoint p{values[n].x, values[n].y};
            // The ends, where the curve meets the frame, lie a pixel off at most.
            const double off = distanceToPolyline(p, curve);
            EXPECT_LT(off, 1.5) << p.x << " " << p.y;
            squares += off * off;
            if (n > 0) {
                EXPECT_LT(std::hypot(p.x - values[n - 1].x, p.y - values[n - 1].y), 15);
            }
        }
        EXPECT_LT(std::sqrt(squares / double(values.size())), 0.3);
        // The whole curve from frame to frame, not a piece of it.
        const double span = std::abs(values.back().x - values.front().x);
        EXPECT_GT(span, 0.9 * std::abs(curve.back().x - curve.front().x));
    }
}

// A session without a recipe is refused once, naming it, and writes nothing.
TEST(ApplySession, RefusesASessionWithoutExtractionSettings) {
    TempFolder out;
    Session recipe = recipeFor("marker_extract", 0, 10, 0, 10);
    recipe.extraction.reset();
    const fs::path recipeFile = writeRecipe(out.path, recipe);
    const ApplyRun run = apply(recipeFile, {figureFolder() + "/marker_extract.ppm"}, TableFormat::Tsv,
                          out.path, false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "vardelk: " + recipeFile.string() +
                              ": The session holds no extraction settings: use the Extract "
                              "window once and save it.\n");
    EXPECT_FALSE(fs::exists(out.path / "marker_extract.dat"));
}
