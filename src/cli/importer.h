// Reading exported rows back: a CSV file with the export's header (columns in any order; every
// column but 商品名 may be left out, columns of other titles are ignored), or the JSON that
// `export --format json` writes, becomes products grouped by name ignoring case.
#pragma once

#include "cli/textarena.h"
#include "notebook/productview.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The products read, kept as texts in one arena rather than a ProductView each, so that a large
// file takes a few times its size at most; product() gives one product as values.
struct ImportedProducts {
    struct Product {
        QStringView name, standardPrice, memo;
        qsizetype standardPriceRow = 0, memoRow = 0; // where each was read, for messages
        qsizetype firstSeen = -1, lastSeen = -1;     // its observations in `seen`, in the order read
    };
    struct Seen {
        QStringView shop, price, date;
        qsizetype next = -1; // the product's next observation, or -1
    };

    qsizetype size() const { return products.size(); }
    // The rows that brought a shop or a price, before duplicates are dropped.
    qsizetype observationCount() const { return seen.size(); }
    // Product i, in the order names first appear, its observations combined as newestFive says.
    ProductView product(qsizetype i) const;

    TextArena texts;
    QList<Product> products;
    QList<Seen> seen;
    bool json = false;
    QDate today;
    // Ignored columns and rounded prices, each once: the first MaxListedWarnings, then a count.
    QStringList warnings;
    qsizetype moreWarnings = 0;
};

inline constexpr qsizetype MaxListedWarnings = 100;

// The products in the order their names first appear, each with its observations combined as
// newestFive says (so at most five). Prices are checked and rounded as the window's price fields
// do, dates read as the window reads them or as yyyy-mm-dd. Throws CliFailure (exit status 1)
// naming `name` and every row that cannot be taken (the first 100, then how many more) and the
// reason; nothing is returned then.
ImportedProducts importProducts(const QString& name, QStringView text, const QDate& today);
