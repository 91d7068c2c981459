// Where windows open: the main window at the bounds read from the settings file, moved and cut to
// lie within the free area of a screen; a dialog in the middle of its screen.
#pragma once

#include "app/mainform.h"

#include <QList>
#include <QRect>

class QWidget;

// `screens` holds the screens' available areas (without panels and docks), the primary screen first.
// A width or height of zero or less gives the default size. The window goes to the screen its title
// bar is on, or to the default position on the primary screen when it is on none; there it is cut
// to the screen's size and moved as little as it takes to lie wholly on it. A window that fits where
// it was saved is kept exactly there.
WindowBounds placeWindow(const WindowBounds& saved, const QList<QRect>& screens);

// Moves a dialog that is about to be shown to the middle of its screen.
void centreOnScreen(QWidget& dialog);
