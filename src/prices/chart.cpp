/*
 * Works out the cheapest and dearest marks of a product's prices and writes its small SVG chart.
 * priceMarks scans every priced observation once for the lowest and highest price, and appendChart
 * later reads those marks by observation position, so both must come from the same product.
 * appendChart collects at most PriceSlots observations that have a price and a date, orders them
 * by day and then by slot, and scales them into the plot area. The x scale comes from the TimeAxis
 * shared by all charts, and the y scale from this product's prices widened by its standard price.
 * It then writes a line through the points, the marked points again on top, and the high and low
 * labels.
 */
#include "prices/chart.h"

#include <algorithm>

namespace {

// Sizes in CSS pixels, as the style sheet gives the chart: prices written left of the plot.
constexpr int Width = 200;
constexpr int Height = 44;
// The plot area is 200 - 44 - 4 = 152 pixels wide and 44 - 5 - 5 = 34 pixels high.
constexpr int Left = 44; // the price labels end here
constexpr int Right = 4;
constexpr int Top = 5;
constexpr int Bottom = 5;

struct Point {
    qint64 day;
    Amount price;
    // Keeps the tie order within one day and finds the point's mark in the PriceMarks.
    qsizetype index; // in product.observations
};

} // namespace

PriceMarks priceMarks(const ProductView& product) {
    PriceMarks marks(product.observations.size(), PriceMark::None);
    std::optional<Amount> low;
    std::optional<Amount> high;
    for (const Observation& o : product.observations) {
        if (!o.price)
            continue;
        low = low ? std::min(*low, *o.price) : *o.price;
        high = high ? std::max(*high, *o.price) : *o.price;
    }
    // With no price, one price, or only equal prices, every mark stays None; prices 90, 100, 90
    // mark both 90s Cheapest and the 100 Dearest.
    if (!low || *low == *high)
        return marks;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const std::optional<Amount>& price = product.observations[i].price;
        if (price && *price == *low)
            marks[i] = PriceMark::Cheapest;
        else if (price && *price == *high)
            marks[i] = PriceMark::Dearest;
    }
    return marks;
}

qsizetype chartPoints(const ProductView& product) {
    return std::count_if(product.observations.cbegin(), product.observations.cend(),
                         [](const Observation& o) { return o.price && o.date; });
}

void appendChart(Utf8Buffer& html, const ProductView& product, const PriceMarks& marks,
                 const TimeAxis& axis) {
    // The array holds PriceSlots points, which is why the loop stops once count reaches that size.
    Point points[PriceSlots] = {};
    qsizetype count = 0;
    for (qsizetype i = 0; i < product.observations.size() && count < PriceSlots; ++i) {
        const Observation& o = product.observations[i];
        if (o.price && o.date)
            points[count++] = {o.date->toJulianDay(), *o.price, i};
    }
    if (count == 0)
        return;
    // By date; of one date, in slot order.
    std::sort(points, points + count, [](const Point& a, const Point& b) {
        return a.day != b.day ? a.day < b.day : a.index < b.index;
    });

    Amount low = points[0].price;
    Amount high = low;
    for (qsizetype i = 0; i < count; ++i) {
        low = std::min(low, points[i].price);
        high = std::max(high, points[i].price);
    }
    // The standard price joins the range so that its dashed line stays inside the plot.
    if (product.standardPrice) {
        low = std::min(low, *product.standardPrice);
        high = std::max(high, *product.standardPrice);
    }
    const double plotWidth = Width - Left - Right;
    const double plotHeight = Height - Top - Bottom;
    // With firstDay 0 and lastDay 100, day 50 gives 44 + 152 × 0.5 + 0.5 = 120.5, which truncates
    // to 120; a single-day axis puts every point at the centre, 44 + 76 = 120.
    const auto x = [&](qint64 day) {
        if (axis.lastDay == axis.firstDay)
            return qint64(Left + plotWidth / 2);
        return qint64(Left + plotWidth * double(day - axis.firstDay) / double(axis.lastDay - axis.firstDay) +
                      0.5);
    };
    // Higher prices sit nearer the top: high maps to 5 and low to 39, and with high 200 and low
    // 100, a price of 150 gives 5 + 17 + 0.5, which truncates to 22.
    const auto y = [&](Amount price) {
        if (high == low)
            return qint64(Top + plotHeight / 2);
        return qint64(Top + plotHeight * (double(high) - double(price)) / (double(high) - double(low)) + 0.5);
    };

    html << "<svg>";
    if (product.standardPrice) {
        // The line runs from Left to Width - Right (196), which are written here as literals and
        // must follow the constants.
        html << "<path class=s d=\"M"
             << "44 ";
        html.number(y(*product.standardPrice)) << "H196\"/>";
    }
    // The line's dots are its markers; the cheapest and dearest are drawn again over them.
    html << "<path d=\"M";
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            html << ' ';
        html.number(x(points[i].day)) << ' ';
        html.number(y(points[i].price));
    }
    html << "\"/>";
    for (const PriceMark mark : {PriceMark::Cheapest, PriceMark::Dearest}) {
        bool any = false;
        for (qsizetype i = 0; i < count; ++i) {
            if (marks[points[i].index] != mark)
                continue;
            // Each mark's points share one path: the first opens it with class c or x, and each
            // later point starts a new subpath with M; "h0" is a zero-length segment at the point.
            html.raw(any ? "M" : mark == PriceMark::Cheapest ? "<path class=c d=\"M" : "<path class=x d=\"M");
            any = true;
            html.number(x(points[i].day)) << ' ';
            html.number(y(points[i].price)) << "h0";
        }
        if (any)
            html << "\"/>";
    }
    html << "<text y=10>";
    html.displayAmount(high) << "</text>";
    // Equal high and low, including a single price, show only one label.
    if (high != low) {
        html << "<text y=41>";
        html.displayAmount(low) << "</text>";
    }
    html << "</svg>";
}
