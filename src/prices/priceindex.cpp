/*
 * Builds a chained price index from day prices. Each product's lowest price is found for every
 * month, quarter or year. The periods are then walked from the first priced one to the last, and
 * the index moves by the geometric mean of the price ratios of products priced in both periods.
 * Periods are numbered as consecutive integers, so gaps are filled by counting. Each point also
 * gets its percent change against the point one year of periods earlier.
 */
#include "prices/priceindex.h"

#include <QHash>
#include <QMap>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int periodsPerYear(IndexPeriod by) {
    switch (by) {
    case IndexPeriod::Month:
        return 12;
    case IndexPeriod::Quarter:
        return 4;
    case IndexPeriod::Year:
        return 1;
    }
    return 1;
}

// Periods counted from year 0, so that the one after a period is the next number.
int periodNumber(const QDate& date, IndexPeriod by) {
    const int perYear = periodsPerYear(by);
    // For quarters, a May 2026 date gives 2026*4 + 4*4/12 = 8104 + 1 = 8105, which periodName
    // turns back into "2026-Q2".
    return date.year() * perYear + (date.month() - 1) * perYear / 12;
}

QString periodName(int number, IndexPeriod by) {
    const int perYear = periodsPerYear(by);
    const QString year = QString::number(number / perYear);
    const int within = number % perYear + 1;
    switch (by) {
    case IndexPeriod::Month:
        return year + u'-' + QString::number(within).rightJustified(2, u'0');
    case IndexPeriod::Quarter:
        return year + u"-Q"_s + QString::number(within);
    case IndexPeriod::Year:
        break;
    }
    return year;
}

} // namespace

QList<IndexPoint> priceIndex(const QList<DayPrice>& prices, IndexPeriod by) {
    // The bottom price of each product in each period. A product's prices come together from the
    // history: they are brought to one a period before its name is looked up.
    QMap<int, QHash<QString, qint64>> bottom;
    // Only consecutive entries with one name are merged here. If a name appears in two separate
    // runs, the merge into `bottom` below keeps the lower of the two bottoms.
    for (qsizetype i = 0; i < prices.size();) {
        const QString& name = prices[i].name;
        QMap<int, qint64> own;
        for (; i < prices.size() && prices[i].name == name; ++i) {
            const DayPrice& p = prices[i];
            // Skipping non-positive prices keeps the ratio in the log below positive.
            if (p.price <= 0 || !p.date.isValid())
                continue;
            const auto it = own.find(periodNumber(p.date, by));
            if (it == own.end())
                own.insert(periodNumber(p.date, by), p.price);
            else if (p.price < *it)
                *it = p.price;
        }
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            QHash<QString, qint64>& period = bottom[it.key()];
            const auto found = period.find(name);
            if (found == period.end())
                period.insert(name, it.value());
            else if (it.value() < *found)
                *found = it.value();
        }
    }
    QList<IndexPoint> points;
    if (bottom.isEmpty())
        return points;
    const int first = bottom.firstKey();
    const int last = bottom.lastKey();
    // `before` points into `bottom`, which is no longer modified after this point, so the pointer
    // stays valid.
    const QHash<QString, qint64>* before = nullptr;
    double index = 100.0;
    for (int n = first; n <= last; ++n) {
        IndexPoint point;
        point.period = periodName(n, by);
        const auto found = bottom.constFind(n);
        // A period number absent from `bottom` had no prices, so its index carries over with zero
        // products.
        if (found == bottom.cend()) {
            point.carried = true;
        } else if (!before) {
            point.products = int(found->size());
        } else {
            double logSum = 0;
            for (auto it = found->cbegin(); it != found->cend(); ++it) {
                const auto then = before->constFind(it.key());
                if (then == before->cend())
                    continue;
                logSum += std::log(double(it.value()) / double(then.value()));
                ++point.products;
            }
            if (point.products == 0)
                point.carried = true;
            else
                index *= std::exp(logSum / point.products);
        }
        if (found != bottom.cend())
            before = &found.value();
        point.index = index;
        // There is one point per period with no gaps, so the same period a year earlier sits
        // exactly periodsPerYear entries back.
        const qsizetype yearBefore = points.size() - periodsPerYear(by);
        if (yearBefore >= 0)
            point.yearChange = (index / points[yearBefore].index - 1.0) * 100.0;
        points.append(point);
    }
    return points;
}

QString indexText(double index) {
    return QString::number(index, 'f', 1);
}
