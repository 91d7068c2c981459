/*
 * Writes CSV fields and records, putting a field in quotes only when it holds a comma, a quote, CR
 * or LF. It writes either to a QString or to a Utf8Buffer.
 */
#include "prices/csv.h"

namespace csv {

namespace {

bool needsQuotes(QStringView field) {
    for (const QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

void appendField(QString& out, QStringView field) {
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += u'"';
    for (const QChar c : field) {
        // Each quote is doubled, so a"b is written as "a""b".
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

void appendField(Utf8Buffer& out, QStringView field) {
    if (!needsQuotes(field)) {
        out << field;
        return;
    }
    out << '"';
    qsizetype start = 0;
    // This writes runs rather than single characters: for a"b it writes the opening quote, then a"
    // followed by one extra quote, then b and the closing quote.
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == u'"') {
            out << field.sliced(start, i + 1 - start) << '"';
            start = i + 1;
        }
    }
    out << field.sliced(start) << '"';
}

// An empty list still writes CR LF.
void appendRecord(QString& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        appendField(out, fields[i]);
    }
    out += u"\r\n";
}

} // namespace csv
