// Must not compile: the companion window stands on the prices layer, not on pricotta-cli
// (tests/architecture/probes.cmake).
// clang-format off
#include "companion/companionwindow.h"
#include "cli/command.h"
// clang-format on
