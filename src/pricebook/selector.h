// The product selector (CBO_SYOMEI) read through the seam without copying its items.
#pragma once

#include "core/controls.h"
#include "core/names.h"
#include "core/windownames.h"

// Where `name` goes in the selector, which is kept in product name order.
inline int selectorInsertPosition(const Controls& c, const QString& name) {
    return int(sortedInsertPosition(
        c.itemCount(fmain::CBO_SYOMEI), [&](qsizetype i) { return c.itemText(fmain::CBO_SYOMEI, int(i)); },
        name));
}

// The first entry of the selector naming `name`, ignoring case, or -1.
inline int selectorIndexOf(const Controls& c, const QString& name) {
    const int count = c.itemCount(fmain::CBO_SYOMEI);
    for (int i = 0; i < count; ++i) {
        if (sameProductName(c.itemText(fmain::CBO_SYOMEI, i), name))
            return i;
    }
    return -1;
}
