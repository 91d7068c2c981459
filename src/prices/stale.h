// Products to check again: those whose newest observation (at a shop, when one is named) is N
// months old or older, the oldest first.
#pragma once

#include "prices/notebookinput.h"
#include "prices/table.h"

#include <QDate>
#include <optional>

inline constexpr int DefaultStaleMonths = 12;

struct StaleProduct {
    qsizetype product = 0; // in the notebook
    int newestSlot = 0;    // the slot of the newest observation; 0: none with a readable date
    QDate newestDate;      // its date
    bool observed = false; // there is an observation (at the shop), dated or not
};

// The day on or before which an observation is stale: N months before today, on the same day of
// the month or, where that month is shorter, its last day (29 February gives 28 February).
QDate staleCutOff(const QDate& today, int months);

// Products whose newest observation is on or before the cut-off, oldest first, then in name order.
// Without a shop, products without any dated observation lead the list (never checked); with a
// shop, products never seen there are left out.
QList<StaleProduct> staleProducts(const LoadedNotebook& notebook, int months,
                                  const std::optional<QString>& shop);

// The table of the products, its rows made as they are written.
TableData staleRows(const LoadedNotebook& notebook, const QList<StaleProduct>& stale);
