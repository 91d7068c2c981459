// Must not compile: the companion window uses none of the main window's features
// (tests/architecture/probes.cmake).
// clang-format off
#include "companion/companionwindow.h"
#include "pricebook/document.h"
// clang-format on
