// How the program meets the Linux desktop: its icon, and Qt's own settings kept out of the user's
// folders. Opening a file with the desktop's program for it is core/desktopopener.h.
#pragma once

#include <QIcon>
#include <QString>

// The program's icon in every size it comes in, for its windows.
QIcon programIcon();

// Qt's file dialog keeps its history in a settings file of its own in the user's configuration
// folder; the program promises to keep only its two files. Sends Qt's user settings nowhere.
void keepQtSettingsOutOfUserFolders();
