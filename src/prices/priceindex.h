// The household's price index: a product's price in a period is the lowest seen in it, and from one
// period to the next the index moves by the geometric mean of the price ratios of the products
// priced in both (a chained Jevons index), from 100 in the first period.
#pragma once

#include "prices/pricehistory.h"

#include <QList>
#include <QString>
#include <optional>

enum class IndexPeriod { Month, Quarter, Year };

struct IndexPoint {
    QString period;       // "2026-01", "2026-Q1" or "2026"
    double index = 0;     // unrounded; shown with one decimal
    int products = 0;     // how many products it rests on: the first period's, then those shared
    bool carried = false; // no product in common with the period priced before: the index carried over
    std::optional<double> yearChange; // percent against the same period a year before
};

// Every period from the first priced one to the last, in order; a period without prices carries
// the index over. Each period is compared with the last one before it that has prices.
QList<IndexPoint> priceIndex(const QList<DayPrice>& prices, IndexPeriod by);

// "104.9": the index as shown, one decimal.
QString indexText(double index);
