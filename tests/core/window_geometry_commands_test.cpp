// SPDX-License-Identifier: MIT
// The main window's size and place across runs, on two screens side by side
// of the offscreen platform (set up in CMakeLists.txt): 1920 x 1200 and
// 1280 x 1024 to its right.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

#include "main_window_fixture.h"
#include "settings_store.h"
#include "test_files.h"
#include "window_geometry_store.h"

namespace {

class WindowGeometryTest : public MainWindowTest {
protected:
    // A run of the program: the window built from the start and shown as the
    // program shows it.
    std::unique_ptr<MainWindow> run(std::optional<WindowGeometry> saved) {
        StartupData start = firstStart();
        start.savedWindow = saved;
        auto window = std::make_unique<MainWindow>(start, settingsFile());
        window->showAsLastTime();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // The next run's start, from what the last one left.
    [[nodiscard]] std::optional<WindowGeometry> kept() const {
        return readWindowGeometry(windowGeometryFilePath(settingsFile()));
    }
};

TEST_F(WindowGeometryTest, TheScreensAreTheOnesTheTestsAskFor) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens()[1]->geometry(), QRect(1920, 0, 1280, 1024));
}

TEST_F(WindowGeometryTest, TheNextRunOpensWhereAndAsLargeAsTheLastOneEnded) {
    auto window = run(std::nullopt);
    EXPECT_EQ(window->geometry(), QRect(29, 36, 972, 690)) << "a first start";
    EXPECT_FALSE(window->isMaximized());

    window->setGeometry(200, 100, 1500, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->keptGeometry() == (WindowGeometry{{200, 100, 1500, 1000}, false});
    }));
    EXPECT_EQ(window->design().picture1->size(), QSize(825 + 528, 609 + 310));
    window->close();
    EXPECT_EQ(kept(), (WindowGeometry{{200, 100, 1500, 1000}, false}));

    // The settings file holds the settings alone, as a run that never
    // changed the window's size writes them.
    const std::string settings = readBytes(settingsFile());
    const std::filesystem::path plain = settingsFile().parent_path() / "plain.ini";
    saveSettings(window->state().settings, plain);
    EXPECT_EQ(settings, readBytes(plain));

    window = run(kept());
    EXPECT_EQ(window->geometry(), QRect(200, 100, 1500, 1000));
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }));
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1920, 1200));
    window->close();
    EXPECT_EQ(kept(), (WindowGeometry{{200, 100, 1500, 1000}, true}))
        << "maximized, with the place it returns to";

    window = run(kept());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->design().picture1->size(), QSize(825 + 948, 609 + 510));
    window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == QRect(200, 100, 1500, 1000); }));
    EXPECT_EQ(window->design().picture1->size(), QSize(825 + 528, 609 + 310));
}

TEST_F(WindowGeometryTest, AMaximizedSizeThatArrivesBeforeTheStateIsNotKeptAsTheNormalOne) {
    auto window = run(WindowGeometry{{300, 200, 1100, 800}, false});
    // A window manager may resize the window for its maximized state first.
    window->setGeometry(0, 0, 1920, 1200);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return window->keptGeometry() &&
               window->keptGeometry()->normal == (ScreenRect{0, 0, 1920, 1200});
    }));
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }));
    EXPECT_EQ(window->keptGeometry(), (WindowGeometry{{300, 200, 1100, 800}, true}));
}

TEST_F(WindowGeometryTest, ASavedPlaceOffTheScreensOpensOnThem) {
    struct Row {
        const char* what;
        WindowGeometry saved;
        QRect opening;
    };
    const Row rows[] = {
        {"on the second screen", {{2000, 50, 1100, 900}, false}, {2000, 50, 1100, 900}},
        {"too large for the second screen", {{2000, 50, 1500, 1100}, false}, {1920, 0, 1280, 1024}},
        {"where no screen is", {{5000, 3000, 1100, 900}, false}, {29, 36, 1100, 900}},
        {"smaller than the design", {{400, 300, 640, 480}, false}, {400, 300, 972, 690}},
    };
    for (const Row& row : rows) {
        auto window = run(row.saved);
        EXPECT_EQ(window->geometry(), row.opening) << row.what;
    }
}

}  // namespace
