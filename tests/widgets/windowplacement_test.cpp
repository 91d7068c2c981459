// Where the main window opens: wholly within the free area of a screen, at the saved bounds where
// they fit; and where a copy that the user did not move leaves the next start.
#include "support/testfiles.h"
#include "ui/mainwindow.h"
#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TEST(WindowPlacement, KeepsWhatFitsAScreenAndFitsTheRest) {
    // A wide screen with a smaller one to its left, a little lower.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(-1280, 200, 1280, 1024)};
    const struct {
        const char* name;
        WindowBounds saved;
        WindowBounds placed;
    } cases[] = {
        {"the default", {24, 24, 660, 450}, {24, 24, 660, 450}},
        {"on the second screen", {-1000, 500, 660, 450}, {-1000, 500, 660, 450}},
        {"partly off the right edge", {1800, 100, 660, 450}, {1260, 100, 660, 450}},
        {"title bar a little above the top", {100, -10, 660, 450}, {100, 0, 660, 450}},
        {"bottom below the screen", {100, 900, 660, 450}, {100, 630, 660, 450}},
        {"partly off the second screen's bottom left", {-1279, 1000, 660, 450}, {-1279, 774, 660, 450}},
        {"saved on the second screen, taller than it", {-1270, 300, 1200, 1100}, {-1270, 200, 1200, 1024}},
        {"saved on a larger screen", {3000, 2000, 660, 450}, {24, 24, 660, 450}},
        {"title bar above every screen", {100, -100, 660, 450}, {24, 24, 660, 450}},
        {"in the gap left of the second screen's top", {-1000, 0, 660, 150}, {24, 24, 660, 150}},
        {"only a sliver on the screen", {1900, 100, 660, 450}, {24, 24, 660, 450}},
        {"largest positions", {INT_MAX, INT_MAX, 660, 450}, {24, 24, 660, 450}},
        {"smallest positions", {INT_MIN, INT_MIN, 660, 450}, {24, 24, 660, 450}},
        {"no size", {24, 24, 0, -5}, {24, 24, 660, 450}},
        {"sizes beyond every screen", {24, 24, INT_MAX, 100000}, {0, 0, 1920, 1080}},
        {"a small size stays", {24, 24, 200, 100}, {24, 24, 200, 100}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const WindowBounds placed = placeWindow(k.saved, screens);
        EXPECT_EQ(QRect(placed.left, placed.top, placed.width, placed.height),
                  QRect(k.placed.left, k.placed.top, k.placed.width, k.placed.height));
    }
    // Without a screen at 0, 0 the default position is taken on the primary screen.
    const WindowBounds lost = placeWindow({5000, 5000, 660, 450}, {QRect(1920, 0, 1920, 1080)});
    EXPECT_EQ(QPoint(lost.left, lost.top), QPoint(1944, 24));
}

// A screen of 1600 x 1000 pixels at a scale factor of 2 leaves 800 x 500 to the window, less a
// panel; the saved place came from a larger screen or scale.
TEST(WindowPlacement, FitsTheFreeAreaOfASmallOrScaledScreen) {
    const QRect scaled(0, 0, 800, 500);
    const QRect belowTopPanel(0, 32, 800, 468);
    const struct {
        const char* name;
        QRect area;
        WindowBounds saved;
        QRect placed;
    } cases[] = {
        {"the default", scaled, {24, 24, 660, 450}, QRect(24, 24, 660, 450)},
        {"saved low on a larger screen", scaled, {300, 300, 660, 450}, QRect(140, 50, 660, 450)},
        {"saved twice the size", scaled, {24, 24, 1316, 880}, QRect(0, 0, 800, 500)},
        {"the default under a panel", belowTopPanel, {24, 24, 660, 450}, QRect(24, 32, 660, 450)},
        {"title bar under the panel", belowTopPanel, {24, 0, 660, 450}, QRect(24, 50, 660, 450)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const WindowBounds placed = placeWindow(k.saved, {k.area});
        EXPECT_EQ(QRect(placed.left, placed.top, placed.width, placed.height), k.placed);
    }
}

TEST(WindowPlacement, TheWindowShowsWhateverTheSettingsFileHolds) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* settings;
        QRect expected;
    } cases[] = {
        {"[Form]\r\nWIDTH=0\r\nHEIGHT=0\r\n", QRect(24, 24, 660, 450)},
        {"[Form]\r\nWIDTH=-660\r\nHEIGHT=450\r\nLEFT=40\r\nTOP=30\r\n", QRect(40, 30, 660, 450)},
        {"[Form]\r\nTOP=2147483647\r\nLEFT=2147483647\r\n", QRect(24, 24, 660, 450)},
        {"[Form]\r\nTOP=-2147483648\r\nLEFT=-2147483648\r\n", QRect(24, 24, 660, 450)},
        {"[Form]\r\nLEFT=3000\r\nTOP=2000\r\n", QRect(24, 24, 660, 450)},
        {"[Form]\r\nWIDTH=2147483647\r\nHEIGHT=2147483647\r\nLEFT=0\r\nTOP=0\r\n", screen},
        {"[Form]\r\nLEFT=100\r\nTOP=50\r\n", QRect(100, 50, 660, 450)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.settings);
        TestDir dir;
        dir.write(u"zorvan.ini"_s, k.settings);
        MainWindow window(dir.path());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.frameGeometry(), k.expected);
        EXPECT_FALSE(window.size().isEmpty());
    }
}

} // namespace

// Whatever the settings file holds and whatever the scale, the whole window, its bottom line
// included, lies on the screen's free area. The tests run at the scale of the run; ctest runs
// them again on a 1600 x 1000 screen at a scale factor of 2.
TEST(WindowPlacement, TheWindowFitsTheScreenAtAnyScale) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const char* const settings[] = {
        "",
        "[Form]\r\nLEFT=300\r\nTOP=300\r\n",
        "[Form]\r\nLEFT=24\r\nTOP=900\r\n",
        "[Form]\r\nWIDTH=1316\r\nHEIGHT=880\r\n",
        "[Form]\r\nWIDTH=1316\r\nHEIGHT=880\r\nLEFT=-200\r\nTOP=-5\r\n",
    };
    for (const char* k : settings) {
        SCOPED_TRACE(k);
        TestDir dir;
        dir.write(u"zorvan.ini"_s, k);
        MainWindow window(dir.path());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on "
            << area.width() << "x" << area.height();
    }
}

// A second copy opens a step down and right of the first. Closing both, the offset one last, and
// starting again opens where the first was, however often; a window the user moved is stored.
TEST(WindowPlacement, ACopyTheUserDidNotMoveLeavesTheStoredPlace) {
    TestDir dir;
    dir.write(u"zorvan.ini"_s, "[Form]\r\nLEFT=100\r\nTOP=50\r\n");
    const auto opened = [&] {
        auto window = std::make_unique<MainWindow>(dir.path());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        auto first = opened();
        auto second = opened();
        EXPECT_EQ(first->frameGeometry().topLeft(), QPoint(100, 50));
        EXPECT_EQ(second->frameGeometry().topLeft(), QPoint(132, 82));
        EXPECT_TRUE(first->close());
        EXPECT_TRUE(second->close());
        first.reset();
        second.reset();
        EXPECT_EQ(opened()->frameGeometry().topLeft(), QPoint(100, 50));
    }
    {
        auto moved = opened();
        moved->move(140, 60);
        EXPECT_TRUE(moved->close());
    }
    EXPECT_EQ(opened()->frameGeometry().topLeft(), QPoint(140, 60));
}
