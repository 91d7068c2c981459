/*
 * Merges the observations of one product and writes them back as a record's lines. newestFive
 * drops repeats and sorts the rest stably by date. For short lists it compares each new
 * observation with every kept one through sameObservation; for long ones it looks up identity()
 * keys in a set. It then keeps the last PriceSlots and numbers their slots from 1. recordLines
 * writes the name, the standard price, three lines for each slot and the memo.
 */
#include "prices/observations.h"

#include "core/dates.h"
#include "notebook/pricebook.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// Shop, price and date are joined with NUL separators. A price or date that does not read goes in
// as its text behind a quote mark, so that text can never match a number's digits.
QString identity(const Observation& o) {
    QString key = o.shop;
    key += QChar(0);
    key += o.price ? QString::number(*o.price) : u'"' + o.priceText;
    key += QChar(0);
    key += o.date ? QString::number(o.date->toJulianDay()) : u'"' + o.dateText;
    return key;
}

// Dates that do not read take the smallest value, so they sort first and keep their incoming order
// among themselves.
qint64 dateOrder(const Observation& o) {
    return o.date ? o.date->toJulianDay() : std::numeric_limits<qint64>::min();
}

} // namespace

bool sameObservation(const Observation& a, const Observation& b) {
    // As identity() compares them, without making the keys.
    const bool samePrice = a.price || b.price ? a.price == b.price : a.priceText == b.priceText;
    const bool sameDate = a.date || b.date ? a.date == b.date : a.dateText == b.dateText;
    return samePrice && sameDate && a.shop == b.shop;
}

QList<Observation> newestFive(const QList<Observation>& observations) {
    // A product's few observations are compared one by one; only a long list (an import of many
    // rows of one product) is worth keys in a set.
    constexpr qsizetype ComparedOneByOne = 16;
    const bool many = observations.size() > ComparedOneByOne;
    QList<Observation> kept;
    QSet<QString> seen;
    for (const Observation& o : observations) {
        const bool repeated = many ? seen.contains(identity(o))
                                   : std::any_of(kept.cbegin(), kept.cend(),
                                                 [&](const Observation& k) { return sameObservation(k, o); });
        if (repeated)
            continue;
        if (many)
            seen.insert(identity(o));
        kept << o;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Observation& a, const Observation& b) { return dateOrder(a) < dateOrder(b); });
    // With seven kept and five slots, the first two, which are the oldest, are removed.
    if (kept.size() > PriceSlots)
        kept.remove(0, kept.size() - PriceSlots);
    for (qsizetype i = 0; i < kept.size(); ++i)
        kept[i].slot = int(i + 1);
    return kept;
}

QStringList recordLines(const ProductView& product, const QDate& today) {
    QStringList lines;
    lines.reserve(RecordLines);
    lines << product.name << product.standardPriceText;
    for (int j = 1; j <= PriceSlots; ++j) {
        // Slots beyond the given observations still take three lines, so the record always has the
        // same length.
        if (j <= product.observations.size()) {
            const Observation& o = product.observations[j - 1];
            lines << o.shop << o.priceText << o.dateText;
        } else {
            lines << QString() << QString() << formatStoredDate(today);
        }
    }
    lines << product.memo;
    return lines;
}
