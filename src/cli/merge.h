// Merging products into a notebook (merge A B, import --into): an incoming product goes into the
// product of the same name, else into one whose name differs only in case; two products of one
// notebook are never merged into one.
#pragma once

#include "notebook/pricebook.h"
#include "notebook/productview.h"

#include <QDate>
#include <QStringList>
#include <functional>

struct IncomingProduct {
    ProductView view;
    // The product's 18 lines as stored in another notebook, copied as they are when the target has
    // no such product; empty for a product read from a CSV file, whose record is then built.
    QStringList record;
};

// Names of the two sides in the notes (the files).
struct MergeSides {
    QString target;
    QString incoming;
};

// The product's texts with the code page 932 twins of 〜 − ‖ — ¢ £ ¬ (textfile::withCp932Twins).
ProductView withCp932Twins(ProductView view);

// Adds `count` incoming products to `target`, product i as incoming(i) gives it (one at a time, so
// that no list of them is kept), which holds only whole, named records. Names are
// compared after the code page 932 twins; when the target is a code page 932 notebook, the
// incoming texts take those twins, so that it stays one. Each product of the target takes at most
// one incoming product, and a product appended takes none. A product the
// target has keeps its standard price and memo unless they are empty there; when the incoming
// product brings an observation the target's lacks, the observations of both are combined as
// newestFive says and written to slots 1 to 5 again; otherwise the record stays as it was. A
// product the target lacks is appended. Returns one note for each standard price and each memo
// that differed (both sides filled, the target's kept).
QStringList mergeProducts(PriceBook& target, qsizetype count,
                          const std::function<IncomingProduct(qsizetype)>& incoming, const MergeSides& sides,
                          const QDate& today);
