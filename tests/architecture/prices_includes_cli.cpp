// Must not compile: the prices layer sees neither command line (tests/architecture/probes.cmake).
// clang-format off
#include "prices/report.h"
#include "cli/command.h"
// clang-format on
