/*
 * Turns a ShoppingPlan into terminal text, CSV and JSON, and gives the summary and note lines that
 * the HTML list and the companion share. planText draws one table row per item and a subtotal row
 * per shop. Under the table it adds the summary, the unpriced and unknown lines and the old-price
 * and not-proven notes, each passed through terminalSafe. planCsv and planJson write the same
 * stops and items as CSV records or as a JSON object built by hand. Amounts there are whole
 * numbers without thousands separators.
 */
#include "prices/planformats.h"

#include "core/dates.h"
#include "prices/csv.h"
#include "prices/table.h"
#include "prices/textwidth.h"
#include "prices/utf8buffer.h"

using namespace Qt::StringLiterals;

namespace {

// totalText gives the display form with commas, so removing them leaves a plain integer: "1,234"
// becomes "1234".
QString wholeNumber(AmountDifference value) {
    return totalText(value).remove(u',');
}

} // namespace

QString unknownLineText(const UnknownLine& line) {
    // With no close names only the typed text is returned; otherwise the names are joined with 、
    // inside the parentheses.
    return line.closest.isEmpty() ? line.text
                                  : u"%1（もしかして: %2）"_s.arg(line.text, line.closest.join(u'、'));
}

QString oldPricesNote(const ShoppingPlan& plan) {
    return u"※ 古い価格: %1 以前の記録で、回る店にはそれより新しい価格がありません"_s.arg(
        formatStoredDate(plan.oldCutOff));
}

QStringList planSummaryLines(const ShoppingPlan& plan) {
    QStringList lines{u"合計: %1 円（%2 店、%3 品）"_s.arg(totalText(plan.total))
                          .arg(plan.stops.size())
                          .arg(plan.itemCount())};
    if (plan.singleShop) {
        const SingleShop& single = *plan.singleShop;
        QString line = u"1 店で買うなら: %1 で %2 円"_s.arg(single.shop, totalText(single.total));
        if (!single.missing.isEmpty())
            line += u"（ない品: %1）"_s.arg(single.missing.join(u'、'));
        lines << line;
    }
    if (plan.standardTotal)
        lines << u"標準価格なら: %1 円"_s.arg(totalText(*plan.standardTotal));
    // The saving counts only what the plan buys, each at its standard price against its cost.
    std::optional<AmountDifference> saving;
    for (const PlanStop& stop : plan.stops) {
        for (const PlannedItem& item : stop.items) {
            if (item.standardPrice)
                saving =
                    saving.value_or(0) + AmountDifference(*item.standardPrice) * item.quantity - item.cost;
        }
    }
    // A negative saving is shown by its absolute value, with the wording for costing more.
    if (saving)
        lines << (*saving >= 0 ? u"標準価格より %1 円お得"_s.arg(totalText(*saving))
                               : u"標準価格より %1 円高い"_s.arg(totalText(-*saving)));
    return lines;
}

QString notProvenText() {
    return u"※ 時間内に最善と確かめられなかったプランです（見つかった中で最も安いもの）"_s;
}

QString totalText(AmountDifference value) {
    return formatDifferenceDisplay(value);
}

QString planText(const ShoppingPlan& plan) {
    const QList<TableColumn> columns{{u"店名"_s},       {u"商品名"_s},     {u"単価"_s, true},
                                     {u"数量"_s, true}, {u"金額"_s, true}, {u"記録日"_s, true}};
    QList<QStringList> rows;
    for (const PlanStop& stop : plan.stops) {
        // Only the first row of a shop shows its name; the following rows leave that column blank.
        bool first = true;
        for (const PlannedItem& item : stop.items) {
            rows << QStringList{first ? stop.shop : QString(),
                                item.name,
                                formatDisplay(item.price.price),
                                QString::number(item.quantity),
                                totalText(item.cost),
                                shownDate(item.price.date, item.price.dateText) +
                                    (item.price.old ? u"※"_s : QString())};
            first = false;
        }
        rows << QStringList{QString(), u"小計"_s, QString(), QString(), totalText(stop.subtotal), QString()};
    }
    QString text;
    // With no stops there is no table, and the text starts with the summary.
    if (!rows.isEmpty())
        text = formatTable(columns, rows);
    QStringList lines = planSummaryLines(plan);
    if (!plan.unpriced.isEmpty())
        lines << u"価格の分からない品: "_s + plan.unpriced.join(u'、');
    if (!plan.unknown.isEmpty()) {
        lines << u"ノートにない品:"_s;
        for (const UnknownLine& u : plan.unknown)
            lines << u"  "_s + unknownLineText(u);
    }
    if (plan.anyOld())
        lines << oldPricesNote(plan);
    if (!plan.proven)
        lines << notProvenText();
    for (const QString& line : lines)
        text += terminalSafe(line) + u'\n';
    return text;
}

QByteArray planCsv(const ShoppingPlan& plan) {
    // U+FEFF at the start of the string becomes the three-byte UTF-8 byte-order mark when toUtf8
    // runs.
    QString out = u"\uFEFF"_s;
    csv::appendRecord(out, {u"店名"_s, u"商品名"_s, u"単価"_s, u"数量"_s, u"金額"_s, u"記録日"_s,
                            u"古い価格"_s, u"備考"_s});
    for (const PlanStop& stop : plan.stops) {
        for (const PlannedItem& item : stop.items)
            csv::appendRecord(out, {stop.shop, item.name, formatStorage(item.price.price),
                                    QString::number(item.quantity), wholeNumber(item.cost),
                                    shownDate(item.price.date, item.price.dateText),
                                    item.price.old ? u"古い"_s : QString(), QString()});
    }
    for (const QString& name : plan.unpriced)
        csv::appendRecord(out, {QString(), name, QString(), QString(), QString(), QString(), QString(),
                                u"価格の分からない品"_s});
    // The lines that named no product, as typed: on the list, to be bought all the same.
    for (const UnknownLine& u : plan.unknown)
        csv::appendRecord(out, {QString(), u.text, QString(), QString(), QString(), QString(), QString(),
                                u.closest.isEmpty()
                                    ? u"ノートにない品"_s
                                    : u"ノートにない品（もしかして: %1）"_s.arg(u.closest.join(u'、'))});
    return out.toUtf8();
}

QByteArray planJson(const ShoppingPlan& plan) {
    Utf8Buffer out;
    // Writes a JSON array of strings into the same buffer, with the items separated by ", ".
    const auto names = [&](const QStringList& list) {
        out << '[';
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                out << ", ";
            out.jsonString(list[i]);
        }
        out << ']';
    };
    out << "{\n  \"shops\": [";
    for (qsizetype s = 0; s < plan.stops.size(); ++s) {
        const PlanStop& stop = plan.stops[s];
        // Every shop object after the first is preceded by a comma; the newline and indent come
        // before each one.
        out.raw(s > 0 ? ",\n    {\"shop\": " : "\n    {\"shop\": ");
        out.jsonString(stop.shop) << ", \"subtotal\": " << wholeNumber(stop.subtotal) << ", \"items\": [";
        for (qsizetype i = 0; i < stop.items.size(); ++i) {
            const PlannedItem& item = stop.items[i];
            out.raw(i > 0 ? ",\n      {\"name\": " : "\n      {\"name\": ");
            out.jsonString(item.name) << ", \"price\": ";
            out.storageAmount(item.price.price) << ", \"quantity\": ";
            out.number(item.quantity) << ", \"date\": ";
            if (item.price.date)
                out << '"' << formatStoredDate(*item.price.date).replace(u'/', u'-') << '"';
            else
                out << "null";
            out << ", \"old\": ";
            out.raw(item.price.old ? "true}" : "false}");
        }
        out << "]}";
    }
    // An empty shops list closes as [] on the same line; otherwise the bracket goes on its own
    // indented line.
    out.raw(plan.stops.isEmpty() ? "],\n" : "\n  ],\n");
    out << "  \"total\": " << wholeNumber(plan.total) << ",\n  \"single_shop\": ";
    if (plan.singleShop) {
        out << "{\"shop\": ";
        out.jsonString(plan.singleShop->shop)
            << ", \"total\": " << wholeNumber(plan.singleShop->total) << ", \"missing\": ";
        names(plan.singleShop->missing);
        out << '}';
    } else {
        out << "null";
    }
    out << ",\n  \"standard_total\": ";
    if (plan.standardTotal)
        out << wholeNumber(*plan.standardTotal);
    else
        out << "null";
    out << ",\n  \"unpriced\": ";
    names(plan.unpriced);
    out << ",\n  \"unknown\": [";
    for (qsizetype i = 0; i < plan.unknown.size(); ++i) {
        const UnknownLine& u = plan.unknown[i];
        // Unknown lines are written inline, one object after another, separated by ", ".
        out.raw(i > 0 ? ", {\"line\": " : "{\"line\": ");
        out.number(u.line) << ", \"text\": ";
        out.jsonString(u.text) << ", \"closest\": ";
        names(u.closest);
        out << '}';
    }
    out << "],\n  \"proven\": ";
    // proven is false when the search stopped at its limits, as notProvenText tells the terminal.
    out.raw(plan.proven ? "true" : "false");
    out << "\n}\n";
    return out.take();
}
