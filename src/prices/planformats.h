// A shopping plan written out: a table for the terminal, CSV, JSON, and an HTML shopping list to
// carry (grouped by shop, a check box per item, the totals; readable on a phone, one A4 page for a
// list of 40 items; no script, nothing fetched).
#pragma once

#include "prices/shoppingplan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

QString planText(const ShoppingPlan& plan);
// UTF-8 with a byte-order mark: one row per item, the items without a price last with the price empty
// and then the lines that named no product as typed, each with its note in the last column (備考).
QByteArray planCsv(const ShoppingPlan& plan);
// One object: shops, total, single_shop, standard_total, unpriced, unknown (objects of line, text as
// typed and closest names), proven; amounts as integers, dates yyyy-mm-dd (null when the stored date
// does not read).
QByteArray planJson(const ShoppingPlan& plan);

enum class CheckBoxes {
    Inputs,  // form check boxes a browser lets the user tick
    Squares, // "☐" characters and tables in points, for Qt's text documents (the companion's paper)
};
QByteArray planHtml(const ShoppingPlan& plan, const QString& notebookName,
                    CheckBoxes boxes = CheckBoxes::Inputs);

// The summary under a plan, in the same words in the terminal, the HTML list, the companion window
// and its paper: the total (shops, items), the best single shop, the standard prices' total and what
// the plan saves against the standard prices of the items it buys.
QStringList planSummaryLines(const ShoppingPlan& plan);

// A line that named no product, as typed, with the closest names: "ぎゅうにゅう（もしかして: 牛乳）".
QString unknownLineText(const UnknownLine& line);
// "※ 古い価格: …": what the mark of an old price means, under a plan that has one.
QString oldPricesNote(const ShoppingPlan& plan);
// The note of a plan whose search ended at its limits.
QString notProvenText();

// The whole-number display form of a total ("1,234").
QString totalText(AmountDifference value);
