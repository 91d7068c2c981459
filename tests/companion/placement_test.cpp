// Where the companion window opens: wholly on the screen's free area, at any scale, with a
// notebook open. The test runs at the scale of the run; ctest runs it again on a 1600 x 1000 screen
// at a scale factor of 2, where the designed 1000 x 640 would not fit.
#include "companion/companionwindow.h"
#include "support/notebooklines.h"
#include "support/testfiles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CompanionPlacement, TheWindowFitsTheScreenAtAnyScale) {
    TestDir dir;
    const QString notebook =
        dir.write(u"家計.txt"_s, cp932Lines(::notebook({productLines(u"卵"_s, u"250"_s)})));
    CompanionDesktop desktop;
    desktop.askFile = [](QWidget*, const QString&, bool) { return QString(); };
    desktop.tell = [](QWidget*, const QString&) {};
    desktop.openInBrowser = [](const QString&) { return QString(); };
    CompanionWindow window(dir.path() + u'/', desktop);
    ASSERT_TRUE(window.openNotebook(notebook));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();
    // Where the screen has room, the window has its designed size.
    if (area.width() >= 1000 && area.height() >= 640) {
        EXPECT_EQ(window.size(), QSize(1000, 640));
    }
}

} // namespace
