// Where the price history lives and whether the user wants one: the folder of the database, the
// user's off/on choice kept there, and PRICOTTA_HISTORY=off for a program started without one.
#pragma once

#include <QString>

namespace pricehistory {

// history.sqlite in `folder` (appfiles::userDataFolder).
QString databasePath(const QString& folder);

// PRICOTTA_HISTORY=off: nothing of the history is read or written.
bool disabledByEnvironment();

// The user's choice, kept as a file in the folder so that it outlives a damaged database set
// aside: every program records only while it is on (the default).
bool isSwitchedOn(const QString& folder);
// Throws AppError when the folder or the file cannot be written.
void switchOn(const QString& folder, bool on);

} // namespace pricehistory
