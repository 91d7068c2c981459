#include "prices/cheapest.h"

#include "core/dates.h"
#include "prices/productorder.h"
#include "prices/shopprices.h"
#include "prices/table.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString amountCell(const std::optional<Amount>& value) {
    return value ? formatDisplay(*value) : QString();
}

// The standard price less the cheapest, wider than an amount as the window takes it: two amounts
// apart may lie beyond an amount's range.
QString differenceCell(const std::optional<Amount>& standard, const std::optional<Amount>& cheapest) {
    if (!standard || !cheapest)
        return QString();
    return formatDifferenceDisplay(AmountDifference(*standard) - *cheapest);
}

// A price's date as the table shows it: yyyy/MM/dd, the form the window stores (kept as stored,
// which saves writing it out again on every row), or as stored when it does not read.
QString dateCell(const ShopPrice& p) {
    const QString& t = p.dateText;
    const auto digits = [&](qsizetype from, qsizetype count) {
        return std::all_of(t.cbegin() + from, t.cbegin() + from + count,
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const bool storedForm =
        t.size() == 10 && t[4] == u'/' && t[7] == u'/' && digits(0, 4) && digits(5, 2) && digits(8, 2);
    return !p.date || storedForm ? t : formatStoredDate(*p.date);
}

// The product's row; nothing with a shop where its cheapest price is not.
std::optional<QStringList> cheapestRow(const ProductView& v, const std::optional<QString>& shop,
                                       const QDate& oldCutOff) {
    QList<ShopPrice> prices = newestPriceAtEachShop(v, oldCutOff);
    keepTrusted(prices);
    std::optional<Amount> cheapest;
    for (const ShopPrice& p : prices)
        cheapest = cheapest ? std::min(*cheapest, p.price) : p.price;
    // The shops of the cheapest price (only the given one with --shop), the newest first.
    QList<const ShopPrice*> tied;
    for (const ShopPrice& p : prices) {
        if (p.price == cheapest && (!shop || p.shop == *shop))
            tied << &p;
    }
    if (shop && tied.isEmpty())
        return std::nullopt;
    std::stable_sort(tied.begin(), tied.end(), [](const ShopPrice* a, const ShopPrice* b) {
        return a->date && (!b->date || *a->date > *b->date);
    });
    QStringList shops;
    for (const ShopPrice* p : tied)
        shops << (p->shop.isEmpty() ? u"（店名なし）"_s : p->shop);
    const ShopPrice* newest = tied.isEmpty() ? nullptr : tied.first();
    QStringList row{v.name, cheapest ? formatDisplay(*cheapest) : u"記録なし"_s};
    if (!shop)
        row << shops.join(u'\n');
    row << (newest ? dateCell(*newest) : QString()) << amountCell(v.standardPrice)
        << differenceCell(v.standardPrice, cheapest) << (newest && newest->old ? u"古い"_s : QString());
    return row;
}

} // namespace

TableData cheapestRows(const LoadedNotebook& nb, const std::optional<QString>& shop, const QDate& oldCutOff) {
    QList<TableColumn> columns{{u"商品名"_s, false, CellKind::Text, u"name"_s},
                               {u"最安値"_s, true, CellKind::Amount, u"price"_s}};
    if (!shop)
        columns << TableColumn{u"店名"_s, false, CellKind::List, u"shops"_s};
    columns << TableColumn{u"記録日"_s, true, CellKind::Date, u"date"_s}
            << TableColumn{u"標準価格"_s, true, CellKind::Amount, u"standardPrice"_s}
            << TableColumn{u"差額"_s, true, CellKind::Amount, u"difference"_s}
            << TableColumn{u"古い価格"_s, false, CellKind::Flag, u"old"_s};

    QList<qsizetype> products = productNameOrder(nb);
    if (shop)
        products.removeIf([&](qsizetype i) { return !cheapestRow(nb.view(i), shop, oldCutOff); });
    return {columns, products.size(), [&nb, shop, oldCutOff, products](qsizetype r) {
                return *cheapestRow(nb.view(products[r]), shop, oldCutOff);
            }};
}

void writeCheapest(OutputFormat format, const LoadedNotebook& nb, const std::optional<QString>& shop,
                   const QDate& oldCutOff, int width, const ByteSink& sink) {
    TableData table = cheapestRows(nb, shop, oldCutOff);
    if (format != OutputFormat::Text) {
        writeOutput(format, table, width, sink);
        return;
    }
    // On a terminal the old mark follows the date, explained under the table.
    const qsizetype date = table.columns.size() - 4;
    table.columns.removeLast();
    bool anyOld = false;
    table.row = [&anyOld, date, row = table.row](qsizetype r) {
        QStringList cells = row(r);
        if (!cells.takeLast().isEmpty()) {
            cells[date] += u"※"_s;
            anyOld = true;
        }
        return cells;
    };
    writeTable(table, width, sink);
    if (anyOld)
        sink(u"※ 古い価格（%1 以前の記録。これより新しい価格がありません）\n"_s
                 .arg(formatStoredDate(oldCutOff))
                 .toUtf8());
}
