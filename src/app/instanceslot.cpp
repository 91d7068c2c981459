/*
 * Tries the slot lock files 0 to 9 in order and returns the number of the first one it takes.
 */
#include "app/instanceslot.h"

using namespace Qt::StringLiterals;

namespace {

// More copies than this share the last position.
constexpr int MaxSlots = 10;

} // namespace

int InstanceSlot::take(const QString& folder) {
    for (int slot = 0; slot < MaxSlots; ++slot) {
        switch (lock_.take(folder + u"/.pricotta-window-%1.lock"_s.arg(slot))) {
        case FileLock::Result::Taken:
            return slot;
        case FileLock::Result::NoFile:
            // When a slot file cannot be made, the search stops at slot 0.
            return 0;
        case FileLock::Result::HeldElsewhere:
            break;
        }
    }
    // With all ten slots held elsewhere, this copy shares slot 9.
    return MaxSlots - 1;
}
