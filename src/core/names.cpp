#include "core/names.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace {

// Japanese collation ignoring letter case. Building a collator is costly and the order is needed
// for every insertion, so one is kept.
const QCollator& japaneseCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Japanese)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The tie-breaks after collation: ignoring case, then code units.
int tieBreak(QStringView a, QStringView b) {
    if (const int ignoringCase = a.compare(b, Qt::CaseInsensitive); ignoringCase != 0)
        return ignoringCase;
    return a.compare(b, Qt::CaseSensitive);
}

// Positions of `names` in name order, equal names by position. One collation key per name,
// compared as bytes: the collator runs n times instead of n log n.
template <class Names> std::vector<qsizetype> nameOrder(const Names& names) {
    struct Entry {
        QCollatorSortKey key;
        qsizetype position;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.push_back({japaneseCollator().sortKey(QStringView(names.at(i)).toString()), i});
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (const int byKey = a.key.compare(b.key); byKey != 0)
            return byKey < 0;
        if (const int tie = tieBreak(names.at(a.position), names.at(b.position)); tie != 0)
            return tie < 0;
        return a.position < b.position;
    });
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.position);
    return order;
}

} // namespace

bool sameProductName(QStringView a, QStringView b) {
    // Ignoring case folds each UTF-16 unit to one unit, so equal names have equal lengths: most
    // names of a notebook are told apart without folding a character.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool productNameLess(const QString& a, const QString& b) {
    // The collator alone calls different names equal (ミルク and ﾐﾙｸ, milk and Milk); the two
    // tie-breaks make the order total, so sorting and insertion never depend on the input order.
    if (const int byCollation = japaneseCollator().compare(a, b); byCollation != 0)
        return byCollation < 0;
    return tieBreak(a, b) < 0;
}

qsizetype sortedInsertPosition(const QStringList& sorted, const QString& name) {
    return std::upper_bound(sorted.cbegin(), sorted.cend(), name, productNameLess) - sorted.cbegin();
}

qsizetype sortedInsertPosition(qsizetype count, const std::function<QString(qsizetype)>& itemAt,
                               const QString& name) {
    qsizetype low = 0;
    qsizetype high = count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (productNameLess(name, itemAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void sortProductNames(QStringList& names) {
    const std::vector<qsizetype> order = nameOrder(names);
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order)
        sorted.append(std::move(names[i]));
    names = std::move(sorted);
}

QList<qsizetype> productNameOrder(const QStringList& names) {
    const std::vector<qsizetype> order = nameOrder(names);
    return QList<qsizetype>(order.begin(), order.end());
}

QList<qsizetype> productNameOrder(const QList<QStringView>& names) {
    const std::vector<qsizetype> order = nameOrder(names);
    return QList<qsizetype>(order.begin(), order.end());
}

QStringList sortedProductNames(const QList<QStringView>& names) {
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : nameOrder(names))
        sorted.append(names.at(i).toString());
    return sorted;
}
