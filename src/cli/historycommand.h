// pricotta-cli's price history commands: `history` (a notebook's prices over time, and switching
// the history off and on, seeding it from old copies, carrying it to a moved file) and `index` (the
// household's price index). Arguments in, output and messages through the environment; failures
// are thrown as CliFailure or AppError, as the other commands do.
#pragma once

#include "cli/command.h"

#include <QStringList>

int runHistoryCommand(const QStringList& args, CliEnvironment& env);
int runIndexCommand(const QStringList& args, CliEnvironment& env);
