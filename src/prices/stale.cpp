/*
 * Finds products whose latest dated observation, at one shop when a shop is given, falls on or
 * before a cut-off N months before the notebook's today, and lays them out as a four-column table.
 * staleProducts walks the products in name order. A stable sort then puts undated ones first and
 * the rest oldest first. The row function of staleRows keeps references to the notebook and the
 * list, so both must outlive the table.
 */
#include "prices/stale.h"

#include "core/dates.h"
#include "prices/productorder.h"
#include "prices/table.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QDate staleCutOff(const QDate& today, int months) {
    // QDate::addMonths clamps to the last day of the month: 31 March minus one month gives the
    // last day of February.
    return today.addMonths(-months);
}

QList<StaleProduct> staleProducts(const LoadedNotebook& nb, int months, const std::optional<QString>& shop) {
    const QDate cutOff = staleCutOff(nb.today, months);
    QList<StaleProduct> stale;
    for (const qsizetype i : productNameOrder(nb)) {
        const ProductView v = nb.view(i);
        // Undated observations also set seenAtShop, so a shop seen only without dates still lists
        // the product.
        bool seenAtShop = false;
        const Observation* newest = nullptr;
        for (const Observation& o : v.observations) {
            if (shop && o.shop != *shop)
                continue;
            seenAtShop = true;
            // Only dated observations can be the newest. Among equal dates the earliest slot
            // stays, because the test is strict.
            if (o.date && (!newest || *o.date > *newest->date))
                newest = &o;
        }
        if (shop && !seenAtShop)
            continue;
        // Slot 0 marks a product with no dated observation, which counts as never checked.
        if (!newest)
            stale.append({i, 0, QDate(), seenAtShop});
        else if (*newest->date <= cutOff)
            stale.append({i, newest->slot, *newest->date, seenAtShop});
    }
    // Stable: equal dates keep the name order.
    std::stable_sort(stale.begin(), stale.end(), [](const StaleProduct& a, const StaleProduct& b) {
        // A product without a dated observation sorts before any dated one, and two such products
        // keep their name order.
        if (!a.newestSlot || !b.newestSlot)
            return !a.newestSlot && b.newestSlot;
        return a.newestDate < b.newestDate;
    });
    return stale;
}

TableData staleRows(const LoadedNotebook& nb, const QList<StaleProduct>& stale) {
    const QList<TableColumn> columns{{u"商品名"_s, false, CellKind::Text, u"name"_s},
                                     {u"最終記録日"_s, true, CellKind::Date, u"lastDate"_s},
                                     {u"店名"_s, false, CellKind::Text, u"shop"_s},
                                     {u"経過日数"_s, true, CellKind::Days, u"days"_s}};
    return {
        columns, stale.size(), [&nb, &stale](qsizetype r) {
            const StaleProduct& s = stale[r];
            const QString name = nb.name(s.product).toString();
            // A slot-0 row shows one of two texts instead of a date, chosen by whether any
            // observation exists, and leaves the shop and days empty.
            if (!s.newestSlot)
                return QStringList{name, s.observed ? u"日付不明"_s : u"記録なし"_s, QString(), QString()};
            return QStringList{name, formatStoredDate(s.newestDate),
                               nb.book.shop(nb.nameLine(s.product), s.newestSlot),
                               u"%1日"_s.arg(s.newestDate.daysTo(nb.today))};
        }};
}
