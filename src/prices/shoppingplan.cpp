#include "prices/shoppingplan.h"

#include <QHash>
#include <QSet>
#include <algorithm>

int ShoppingPlan::itemCount() const {
    int count = 0;
    for (const PlanStop& s : stops)
        count += int(s.items.size());
    return count;
}

bool ShoppingPlan::anyOld() const {
    for (const PlanStop& s : stops) {
        for (const PlannedItem& i : s.items) {
            if (i.price.old)
                return true;
        }
    }
    return false;
}

QStringList orderedShops(const LoadedNotebook& notebook, const QStringList& shopList) {
    QStringList shops;
    QSet<QStringView> seen; // views into the list and the notebook
    for (const QString& s : shopList) {
        if (!s.isEmpty() && !seen.contains(s)) {
            seen.insert(s);
            shops << s;
        }
    }
    // Only shops that hold a price count: the list's own order stays, whatever it holds.
    QSet<QStringView> priced;
    for (const qsizetype nameLine : notebook.nameLines) {
        for (int slot = 1; slot <= PriceSlots; ++slot) {
            const QStringView shop = notebook.book.lineView(PriceBook::shopLine(nameLine, slot));
            if (shop.isEmpty())
                continue;
            priced.insert(shop);
            if (!seen.contains(shop)) {
                seen.insert(shop);
                shops << shop.toString();
            }
        }
    }
    shops.removeIf([&](const QString& s) { return !priced.contains(s); });
    return shops;
}

ShoppingPlan makePlan(const LoadedNotebook& notebook, const ShoppingList& list, const PlanOptions& options) {
    ShoppingPlan plan;
    plan.unknown = list.unknown;
    plan.oldCutOff = options.oldCutOff;
    const std::optional<QSet<QString>> allowed =
        options.onlyShops ? std::optional<QSet<QString>>(
                                QSet<QString>(options.onlyShops->cbegin(), options.onlyShops->cend()))
                          : std::nullopt;

    // Each item's newest price at each shop it may be bought at, old ones too: an old price counts
    // wherever the plan's own shops have no newer one.
    struct Item {
        const ListEntry* entry;
        QList<ShopPrice> prices;
    };
    QList<Item> items;
    QSet<QString> carrying;
    AmountDifference dearest = 0;
    for (const ListEntry& e : list.entries) {
        const ProductView view = notebook.view(e.product);
        if (view.standardPrice)
            plan.standardTotal =
                plan.standardTotal.value_or(0) + AmountDifference(*view.standardPrice) * e.quantity;
        QList<ShopPrice> prices = newestPriceAtEachShop(view, options.oldCutOff);
        prices.removeIf(
            [&](const ShopPrice& p) { return p.shop.isEmpty() || (allowed && !allowed->contains(p.shop)); });
        AmountDifference itemDearest = 0;
        for (const ShopPrice& p : prices) {
            carrying.insert(p.shop);
            const AmountDifference cost = AmountDifference(p.price) * e.quantity;
            itemDearest = std::max(itemDearest, cost < 0 ? -cost : cost);
        }
        dearest += itemDearest;
        items.append({&e, prices});
    }
    // An item at an old price weighs more than any difference of cost: of two sets that leave out
    // as many items, the one with fewer items at old prices, then the cheaper.
    const AmountDifference oldWeight = 1 + 2 * dearest;
    const auto weighed = [&](const ShopPrice& p, int quantity) {
        return AmountDifference(p.price) * quantity + (p.old ? oldWeight : 0);
    };

    // The shops that have something, in the order that breaks ties.
    QStringList shops = orderedShops(notebook, options.shopList);
    shops.removeIf([&](const QString& s) { return !carrying.contains(s); });
    QHash<QString, int> shopIndex;
    for (int s = 0; s < shops.size(); ++s)
        shopIndex.insert(shops[s], s);
    QList<QList<ShopChoice::Offer>> offers(shops.size());
    for (int i = 0; i < items.size(); ++i) {
        for (const ShopPrice& p : items[i].prices)
            offers[shopIndex.value(p.shop)].append({i, weighed(p, items[i].entry->quantity)});
    }

    ShopChoice choice(int(items.size()), offers);
    const QList<int> chosen = choice.choose(options.maxShops.value_or(int(shops.size())), options.limits);
    plan.proven = choice.proven();
    const QList<int> single = choice.choose(1, options.limits);
    QList<bool> isChosen(shops.size(), false);
    for (const int s : chosen)
        isChosen[s] = true;

    // Each item at the cheapest chosen shop, a current price before an old one, the earlier shop
    // of equal ones.
    QList<PlanStop> stops(shops.size());
    for (const Item& item : items) {
        const ProductView view = notebook.view(item.entry->product);
        const ShopPrice* at = nullptr;
        int atIndex = 0;
        for (const ShopPrice& p : item.prices) {
            const int s = shopIndex.value(p.shop);
            if (!isChosen[s])
                continue;
            const AmountDifference w = weighed(p, item.entry->quantity);
            const AmountDifference atW = at ? weighed(*at, item.entry->quantity) : 0;
            if (!at || w < atW || (w == atW && s < atIndex)) {
                at = &p;
                atIndex = s;
            }
        }
        if (!at) {
            plan.unpriced << view.name;
            continue;
        }
        const AmountDifference cost = AmountDifference(at->price) * item.entry->quantity;
        stops[atIndex].shop = at->shop;
        stops[atIndex].items.append({view.name, item.entry->quantity, *at, cost, view.standardPrice});
        stops[atIndex].subtotal += cost;
        plan.total += cost;
    }
    for (PlanStop& s : stops) {
        if (!s.items.isEmpty())
            plan.stops << std::move(s);
    }

    if (!single.isEmpty()) {
        SingleShop best{shops[single.first()], 0, {}};
        for (const Item& item : items) {
            const auto at = std::find_if(item.prices.cbegin(), item.prices.cend(),
                                         [&](const ShopPrice& p) { return p.shop == best.shop; });
            if (at == item.prices.cend())
                best.missing << notebook.name(item.entry->product).toString();
            else
                best.total += AmountDifference(at->price) * item.entry->quantity;
        }
        plan.singleShop = best;
    }
    return plan;
}
