// The JSON that `export --format json` writes, read as it streams instead of as one document, which
// for a large file takes many times its size.
#pragma once

#include "cli/columns.h"

#include <QStringView>
#include <functional>

// Calls `row(i, fields)` for each observation of products[i] in turn, with the product's own fields
// in each, or once for a product without one, as the document would give them. Gives false, having
// stopped somewhere, for text that is not plainly of the export's form: a fault of JSON, a key
// twice in one object, "products" missing or not an array of objects, "observations" not an array
// of objects, an escaped surrogate, a number beyond the range of a double, or nesting deeper than
// 64. The whole text is then read as a document instead, which names its fault.
bool readJsonRows(QStringView text, const std::function<void(qsizetype, const ImportedRow&)>& row);
