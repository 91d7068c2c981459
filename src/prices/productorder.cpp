#include "prices/productorder.h"

#include "core/names.h"

// Gathers product names in notebook order so the name-based ordering's returned indices are
// notebook positions.
QList<qsizetype> productNameOrder(const LoadedNotebook& notebook) {
    QList<QStringView> names;
    names.reserve(notebook.productCount());
    for (qsizetype i = 0; i < notebook.productCount(); ++i)
        names << notebook.name(i);
    return productNameOrder(names);
}
