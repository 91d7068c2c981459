/*
 * Reduces a product's observations to one price per shop and marks each as old or current for the
 * shopping plan. The cut-off comes from the stale count, so the plan and the stale list agree on
 * what is old.
 */
#include "prices/shopprices.h"

#include "prices/stale.h"

#include <algorithm>

QDate oldPriceCutOff(const QDate& today, int months) {
    return staleCutOff(today, months);
}

QList<ShopPrice> newestPriceAtEachShop(const ProductView& product, const QDate& oldCutOff) {
    QList<ShopPrice> prices;
    for (const Observation& o : product.observations) {
        if (!o.price)
            continue;
        // An observation whose date does not read is old, whatever the cut-off.
        const ShopPrice seen{o.shop, *o.price, o.date, o.dateText, !o.date || *o.date <= oldCutOff};
        auto it =
            std::find_if(prices.begin(), prices.end(), [&](const ShopPrice& p) { return p.shop == o.shop; });
        if (it == prices.end()) {
            prices << seen;
            continue;
        }
        // An unreadable date is older than any readable one.
        const bool newer = o.date ? !it->date || *o.date >= *it->date : !it->date;
        if (newer)
            *it = seen;
    }
    return prices;
}

void keepTrusted(QList<ShopPrice>& prices) {
    // If every price is old, the list is kept as it is, so the product still has a price
    // somewhere.
    if (std::any_of(prices.cbegin(), prices.cend(), [](const ShopPrice& p) { return !p.old; }))
        prices.removeIf([](const ShopPrice& p) { return p.old; });
}
