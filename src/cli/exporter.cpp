/*
 * Turns a loaded notebook into CSV or JSON bytes handed to a sink, and collects warnings about
 * stored values that do not read. Both exporters walk the products in order and call nextProduct
 * on the warnings before each product's rows, so that a product's repeated values warn once. Every
 * row goes through the column list from exportColumns, with csvField or jsonField choosing the
 * written form by the column's field kind. Output builds up in a Utf8Buffer that passOn hands to
 * the sink once it reaches PieceBytes. Code page 932 CSV instead stays whole and is encoded at the
 * end, and refuseCp932 then finds the first character that failed.
 */
#include "cli/exporter.h"

#include "cli/clierror.h"
#include "cli/columns.h"
#include "core/language.h"
#include "core/textfile.h"
#include "prices/csv.h"
#include "prices/utf8buffer.h"

using namespace Qt::StringLiterals;

namespace {

void warnAmount(const StoredField& f, const LoadedNotebook& nb, ExportWarnings& warnings) {
    // The message points at the notebook line the field was stored on, and quotes the field's text
    // shortened.
    warnings.add(atLine(nb.path, lineNumber(f.lineIndex),
                        localized(u"'%1' は金額ではありません。空として書き出しました"_s,
                                  u"'%1' is not an amount; it was written as empty"_s)
                            .arg(shortened(f.text))));
}

void warnDate(const StoredField& f, const LoadedNotebook& nb, ExportWarnings& warnings) {
    warnings.add(atLine(nb.path, lineNumber(f.lineIndex),
                        localized(u"'%1' は正しい日付ではありません"_s, u"'%1' is not a valid date"_s)
                            .arg(shortened(f.text))));
}

// A CSV field: amounts in storage form, a text that is no amount as empty (as the window shows
// it), a date that does not read as stored (an import then names it).
void csvField(Utf8Buffer& out, const ExportColumn& column, const StoredField& f, const LoadedNotebook& nb,
              ExportWarnings& warnings) {
    switch (column.kind) {
    case FieldKind::Text:
        csv::appendField(out, f.text);
        break;
    case FieldKind::Amount:
        // An amount that reads is written in storage form. One that does not read leaves the field
        // empty. The warning is given only when there was text, so an empty amount gives an empty
        // field without a warning.
        if (f.amount)
            out.storageAmount(*f.amount);
        else if (!f.text.isEmpty())
            warnAmount(f, nb, warnings);
        break;
    case FieldKind::Date:
        // A field that is not present stays an empty CSV field with no warning. A present date
        // that does not parse is written as its own text after a warning.
        if (!f.present)
            break;
        if (f.date) {
            out.date(*f.date);
        } else {
            warnDate(f, nb, warnings);
            csv::appendField(out, f.text);
        }
        break;
    }
}

// A JSON value: amounts as whole numbers, dates as yyyy-mm-dd, a date that does not read as
// stored; an amount that does not read is null.
void jsonField(Utf8Buffer& out, const ExportColumn& column, const StoredField& f, const LoadedNotebook& nb,
               ExportWarnings& warnings) {
    switch (column.kind) {
    case FieldKind::Text:
        out.jsonString(f.text);
        break;
    case FieldKind::Amount:
        // Unlike CSV, a missing amount must still produce a JSON value, so null stands in the
        // member's place.
        if (f.amount)
            out.storageAmount(*f.amount);
        else
            out << "null";
        if (!f.text.isEmpty() && !f.amount)
            warnAmount(f, nb, warnings);
        break;
    case FieldKind::Date:
        // Three cases: a parsed date becomes a quoted yyyy-mm-dd; unreadable text is warned about
        // and kept as a JSON string; empty text is also warned about and written as null.
        if (f.date) {
            out << '"';
            out.date(*f.date, '-') << '"';
        } else if (!f.text.isEmpty()) {
            warnDate(f, nb, warnings);
            out.jsonString(f.text);
        } else {
            warnDate(f, nb, warnings);
            out << "null";
        }
        break;
    }
}

// The JSON members of `row` for the columns of one level: a product's or an observation's.
void jsonMembers(Utf8Buffer& out, const ExportedRow& row, bool perObservation, const LoadedNotebook& nb,
                 ExportWarnings& warnings) {
    // Each column carries the level it belongs to, so one column list serves both the product
    // object and each observation object. The first flag puts ", " only between members that were
    // written.
    bool first = true;
    for (const ExportColumn& column : exportColumns()) {
        if (column.perObservation != perObservation)
            continue;
        if (!first)
            out << ", ";
        first = false;
        out << '"';
        out.raw(column.jsonKey) << "\": ";
        jsonField(out, column, column.stored(row), nb, warnings);
    }
}

// Finds the first value code page 932 cannot hold and refuses the export at its line.
[[noreturn]] void refuseCp932(const LoadedNotebook& nb) {
    const PriceBook& book = nb.book;
    for (const qsizetype nameLine : nb.nameLines) {
        for (qsizetype k = 0; k < RecordLines; ++k) {
            const QStringView value = book.lineView(nameLine + k);
            for (qsizetype i = 0; i < value.size(); ++i) {
                // A high surrogate followed by another unit is tested as one two-unit character,
                // so a character beyond the Basic Multilingual Plane is encoded and named whole.
                // The step at the end of the loop then skips its second unit.
                const qsizetype length = value[i].isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
                bool ok = false;
                textfile::encodeCp932(QStringView(value).sliced(i, length), &ok);
                if (!ok)
                    refuseData(nb.path, lineNumber(nameLine + k),
                               localized(u"'%1' はコードページ 932 で書けません（UTF-8 なら書けます）"_s,
                                         u"'%1' cannot be written in code page 932 (UTF-8 can hold it)"_s)
                                   .arg(value.sliced(i, length)));
                i += length - 1;
            }
        }
    }
    refuseData(nb.path, 0,
               localized(u"コードページ 932 で書けない文字があります"_s,
                         u"some characters cannot be written in code page 932"_s));
}

// Pieces of about this size go to the sink: a reader of a pipe sees the first rows at once.
constexpr qsizetype PieceBytes = 64 * 1024;

void passOn(Utf8Buffer& out, const ByteSink& sink) {
    // Nothing is sent until the buffer holds at least PieceBytes, so small notebooks reach the
    // sink in one piece at the end. take empties the buffer, so it is reserved again to leave
    // headroom for the next product's rows.
    if (out.size() >= PieceBytes) {
        sink(out.take());
        out.reserve(PieceBytes + 4096);
    }
}

} // namespace

void ExportWarnings::add(const QString& warning) {
    // The check only covers the product being written, because nextProduct clears product_. The
    // same text on two different products is therefore added twice.
    if (product_.contains(warning))
        return;
    product_ << warning;
    // kept starts out holding the notebook's own warnings, so they count toward MaxKeptWarnings.
    // Once the limit is reached, every further new warning only raises more.
    if (kept.size() < MaxKeptWarnings)
        kept << warning;
    else
        ++more;
}

void exportCsv(const LoadedNotebook& nb, CsvEncoding encoding, const ByteSink& sink,
               ExportWarnings& warnings) {
    // Only UTF-8 output is streamed. The code page 932 buffer must hold the whole text, so it is
    // sized from the product count at about 24 bytes each plus 256.
    const bool streamed = encoding == CsvEncoding::Utf8WithMark;
    Utf8Buffer out;
    out.reserve(streamed ? PieceBytes + 4096 : 256 + nb.book.count() * 24);
    if (encoding == CsvEncoding::Utf8WithMark)
        out << "\xEF\xBB\xBF";
    const auto& columns = exportColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out << ',';
        // Header titles are written as they stand, not through csv::appendField, unlike the field
        // values.
        out << columns[i].header;
    }
    out << "\r\n";
    const auto writeRow = [&](const ExportedRow& row) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out << ',';
            csvField(out, columns[i], columns[i].stored(row), nb, warnings);
        }
        out << "\r\n";
    };
    for (qsizetype p = 0; p < nb.productCount(); ++p) {
        const ProductView v = nb.view(p);
        warnings.nextProduct();
        // A product without observations still gets one row, with a null observation pointer.
        // Otherwise there is one row per observation.
        if (v.observations.isEmpty())
            writeRow({v, nb.nameLine(p), nullptr});
        for (const Observation& o : v.observations)
            writeRow({v, nb.nameLine(p), &o});
        if (streamed)
            passOn(out, sink);
    }
    if (streamed) {
        sink(out.take());
        return;
    }
    bool ok = false;
    // The UTF-8 buffer is decoded and re-encoded as a whole. refuseCp932 throws, so on failure the
    // sink never receives any of the export.
    const QByteArray bytes = textfile::encodeCp932(QString::fromUtf8(out.take()), &ok);
    if (!ok)
        refuseCp932(nb);
    sink(bytes);
}

void exportJson(const LoadedNotebook& nb, const ByteSink& sink, ExportWarnings& warnings) {
    Utf8Buffer out;
    out.reserve(PieceBytes + 4096);
    // The layout is fixed by hand. An empty notebook yields {\n  "products": []\n}\n, because
    // firstProduct is still true when the array is closed.
    out << "{\n  \"products\": [";
    bool firstProduct = true;
    for (qsizetype p = 0; p < nb.productCount(); ++p) {
        const ProductView v = nb.view(p);
        warnings.nextProduct();
        out.raw(firstProduct ? "\n    {" : ",\n    {");
        firstProduct = false;
        jsonMembers(out, {v, nb.nameLine(p), nullptr}, false, nb, warnings);
        out << ", \"observations\": [";
        bool firstObservation = true;
        for (const Observation& o : v.observations) {
            out.raw(firstObservation ? "\n      {" : ",\n      {");
            firstObservation = false;
            jsonMembers(out, {v, nb.nameLine(p), &o}, true, nb, warnings);
            out << '}';
        }
        // A product without observations closes as "observations": []} on its own line. Otherwise
        // the closing bracket goes on a new line indented under the product.
        out.raw(firstObservation ? "]}" : "\n    ]}");
        // This is checked once per finished product object, so a piece handed to the sink can end
        // anywhere after the product just completed.
        passOn(out, sink);
    }
    out.raw(firstProduct ? "]\n}\n" : "\n  ]\n}\n");
    sink(out.take());
}
