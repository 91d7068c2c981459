// The order the window's product selector lists names in, for lists of products.
#pragma once

#include "prices/notebookinput.h"

#include <QList>

// Products of the notebook in product-name order (Japanese collation ignoring case, made total);
// equal names (possible in a file made elsewhere) in notebook order.
QList<qsizetype> productNameOrder(const LoadedNotebook& notebook);
