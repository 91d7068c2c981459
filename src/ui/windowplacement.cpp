#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The title bar as the position check sees it: the top strip of the window's outer rectangle, and
// how much of it must lie on one screen for the user to take hold of it.
constexpr qint64 TitleBarHeight = 24;
constexpr qint64 GripWidth = 32;
constexpr qint64 GripHeight = 8;

// Whether a piece of the title bar large enough to grip lies on the screen. Computed in 64 bits:
// the saved position may be anywhere an int reaches.
bool titleBarOn(const QRect& screen, qint64 left, qint64 top, qint64 width) {
    const qint64 across =
        std::min(left + width, qint64(screen.x()) + screen.width()) - std::max(left, qint64(screen.x()));
    const qint64 down = std::min(top + TitleBarHeight, qint64(screen.y()) + screen.height()) -
                        std::max(top, qint64(screen.y()));
    return across >= std::min(GripWidth, width) && down >= GripHeight;
}

// `wanted` moved, if need be, so that `length` from it lies within `from` to `from + room`.
qint64 within(qint64 wanted, qint64 length, qint64 from, qint64 room) {
    return std::max(from, std::min(wanted, from + room - length));
}

} // namespace

WindowBounds placeWindow(const WindowBounds& saved, const QList<QRect>& screens) {
    const WindowBounds defaults;
    const int width = saved.width > 0 ? saved.width : defaults.width;
    const int height = saved.height > 0 ? saved.height : defaults.height;
    if (screens.isEmpty())
        return {defaults.left, defaults.top, width, height};
    // The screen the title bar is on; else the primary one, at the default position there.
    qint64 left = saved.left;
    qint64 top = saved.top;
    auto screen = std::find_if(screens.begin(), screens.end(), [&](const QRect& area) {
        return titleBarOn(area, left, top, std::min(width, area.width()));
    });
    if (screen == screens.end()) {
        screen = screens.begin();
        left = qint64(screen->x()) + defaults.left;
        top = qint64(screen->y()) + defaults.top;
    }
    // Within that screen's free area, however large the saved size or the scale makes the window.
    WindowBounds placed;
    placed.width = std::min(width, screen->width());
    placed.height = std::min(height, screen->height());
    placed.left = int(within(left, placed.width, screen->x(), screen->width()));
    placed.top = int(within(top, placed.height, screen->y(), screen->height()));
    return placed;
}

void centreOnScreen(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : &dialog;
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}
