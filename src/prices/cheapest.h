// The table of the cheapest command.
#pragma once

#include "prices/notebookinput.h"
#include "prices/table.h"
#include "prices/tableoutput.h"

#include <QDate>
#include <QString>
#include <optional>

// Every product in name order: its cheapest trusted price (shopprices.h: each shop's newest price,
// old prices only where nothing newer is known), where and when, standard price, difference, and
// whether the price is old. With a shop: only the products whose cheapest price is there (ties
// included), without the shop column.
// The rows are made as the table is written: the notebook and the shop must outlive it.
TableData cheapestRows(const LoadedNotebook& notebook, const std::optional<QString>& shop,
                       const QDate& oldCutOff);
// The rows in a form of --format, handed to `sink` as they are made; as text the old prices'
// dates are marked "※", explained below.
void writeCheapest(OutputFormat format, const LoadedNotebook& notebook, const std::optional<QString>& shop,
                   const QDate& oldCutOff, int width, const ByteSink& sink);
