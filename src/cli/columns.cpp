/*
 * Defines the six export columns, each with its titles, its kind and two links into the rows: a
 * function that reads the stored field from an ExportedRow, and a member pointer into ImportedRow.
 */
#include "cli/columns.h"

using namespace Qt::StringLiterals;

namespace {

// A plain text field, with no amount or date read from it.
StoredField text(QStringView stored, qsizetype lineIndex) {
    return {true, stored, std::nullopt, std::nullopt, lineIndex};
}

StoredField name(const ExportedRow& row) {
    return text(row.product.name, row.nameLine);
}

StoredField standardPrice(const ExportedRow& row) {
    const ProductView& v = row.product;
    // Keeps both the text as written and its value, together with the line taken from
    // PriceBook::standardPriceLine for warnings.
    return {true, v.standardPriceText, v.standardPrice, std::nullopt,
            PriceBook::standardPriceLine(row.nameLine)};
}

StoredField memo(const ExportedRow& row) {
    return text(row.product.memo, PriceBook::memoLine(row.nameLine));
}

StoredField shop(const ExportedRow& row) {
    // A row without an observation gives a default StoredField with present set to false. Export
    // can then leave the cell empty.
    if (!row.observation)
        return {};
    const Observation& o = *row.observation;
    return {true, o.shop, std::nullopt, std::nullopt, PriceBook::shopLine(row.nameLine, o.slot)};
}

StoredField price(const ExportedRow& row) {
    if (!row.observation)
        return {};
    const Observation& o = *row.observation;
    return {true, o.priceText, o.price, std::nullopt, PriceBook::priceLine(row.nameLine, o.slot)};
}

StoredField date(const ExportedRow& row) {
    if (!row.observation)
        return {};
    const Observation& o = *row.observation;
    return {true, o.dateText, std::nullopt, o.date, PriceBook::dateLine(row.nameLine, o.slot)};
}

} // namespace

const std::array<ExportColumn, ColumnCount>& exportColumns() {
    // Built once on first call. The entries must stay in the order of the enum Column, because
    // exportColumn indexes this array with size_t(column).
    static const std::array<ExportColumn, ColumnCount> columns{{
        {u"商品名"_s, "name", FieldKind::Text, false, name, &ImportedRow::name},
        {u"標準価格"_s, "standardPrice", FieldKind::Amount, false, standardPrice,
         &ImportedRow::standardPrice},
        {u"店名"_s, "shop", FieldKind::Text, true, shop, &ImportedRow::shop},
        {u"時価"_s, "price", FieldKind::Amount, true, price, &ImportedRow::price},
        {u"記録日"_s, "date", FieldKind::Date, true, date, &ImportedRow::date},
        {u"メモ"_s, "memo", FieldKind::Text, false, memo, &ImportedRow::memo},
    }};
    return columns;
}

const ExportColumn& exportColumn(Column column) {
    return exportColumns()[size_t(column)];
}

QStringList exportHeaders() {
    QStringList headers;
    for (const ExportColumn& c : exportColumns())
        headers << c.header;
    return headers;
}
