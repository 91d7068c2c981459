/*
 * Turns a TableData into the text, CSV or JSON form and hands the bytes to a ByteSink in pieces.
 * Text is left entirely to writeTable. CSV and JSON fetch each row once through table.row, convert
 * each cell by its column's CellKind with csvCell or jsonCell, and append the result to one byte
 * buffer. The buffer goes to the sink once it reaches PieceSize, and whatever is left goes at the
 * end.
 */
#include "prices/tableoutput.h"

#include "core/amount.h"
#include "prices/csv.h"
#include "prices/utf8buffer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// "1,980" as "1980"; the display form is already a whole number.
QString storedAmount(const QString& cell) {
    // The copy is needed because remove changes the string it is called on; "1,980" becomes "1980"
    // and an empty cell stays empty.
    return QString(cell).remove(u',');
}

// Only the shape is checked: ten characters with slashes at positions 4 and 7, as in "2014/05/01".
// The digits themselves are not tested.
bool isStoredDate(const QString& cell) {
    return cell.size() == 10 && cell[4] == u'/' && cell[7] == u'/';
}

QJsonValue jsonCell(CellKind kind, const QString& cell) {
    switch (kind) {
    case CellKind::Text:
        return cell;
    // An empty or non-numeric cell fails toLongLong and becomes null; "1,980" becomes the number
    // 1980.
    case CellKind::Amount: {
        bool ok = false;
        const qint64 value = storedAmount(cell).toLongLong(&ok);
        return ok ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
    }
    case CellKind::Date:
        return isStoredDate(cell) ? QJsonValue(QString(cell).replace(u'/', u'-'))
                                  : QJsonValue(QJsonValue::Null);
    // "123日" loses its 日 and becomes 123; an empty cell fails the conversion and becomes null.
    case CellKind::Days: {
        bool ok = false;
        const qint64 value = QString(cell).remove(u'日').toLongLong(&ok);
        return ok ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
    }
    case CellKind::List:
        // An empty cell gives [] rather than [""], since splitting an empty string yields one
        // empty entry.
        return QJsonArray::fromStringList(cell.isEmpty() ? QStringList() : cell.split(u'\n'));
    case CellKind::Flag:
        // Any non-empty word counts as true.
        return !cell.isEmpty();
    }
    // Reached only for a value outside the enum's named kinds.
    return cell;
}

QString csvCell(CellKind kind, const QString& cell) {
    switch (kind) {
    case CellKind::Amount:
        return storedAmount(cell);
    case CellKind::Days:
        return QString(cell).remove(u'日');
    case CellKind::List:
        return QString(cell).replace(u'\n', u'、');
    case CellKind::Text:
    case CellKind::Date:
    case CellKind::Flag:
        break;
    }
    return cell;
}

} // namespace

void writeOutput(OutputFormat format, const TableData& table, int width, const ByteSink& sink) {
    const QList<TableColumn>& columns = table.columns;
    // Pieces of about this size go to the sink.
    constexpr qsizetype PieceSize = 64 * 1024;
    QByteArray out;
    const auto passOn = [&] {
        // A piece is passed on only after a whole record is appended, so a piece can exceed
        // PieceSize by up to one record.
        if (out.size() >= PieceSize) {
            sink(out);
            out.clear();
        }
    };
    switch (format) {
    case OutputFormat::Text:
        // Returns before the final sink call, since writeTable hands over its own pieces.
        writeTable(table, width, sink);
        return;
    case OutputFormat::Csv: {
        out = "\xEF\xBB\xBF";
        QString record;
        QStringList header;
        for (const TableColumn& c : columns)
            header << c.header;
        csv::appendRecord(record, header);
        out += record.toUtf8();
        for (qsizetype r = 0; r < table.rowCount; ++r) {
            // row.value gives an empty string for a column the row lacks.
            const QStringList row = table.row(r);
            QStringList fields;
            for (qsizetype c = 0; c < columns.size(); ++c)
                fields << csvCell(columns[c].kind, row.value(c));
            record.clear();
            csv::appendRecord(record, fields);
            out += record.toUtf8();
            passOn();
        }
        break;
    }
    case OutputFormat::Json: {
        // The bytes QJsonDocument gives for the array of every row, written a row at a time.
        out = "[\n";
        for (qsizetype r = 0; r < table.rowCount; ++r) {
            const QStringList row = table.row(r);
            QJsonObject object;
            for (qsizetype c = 0; c < columns.size(); ++c)
                object.insert(columns[c].key, jsonCell(columns[c].kind, row.value(c)));
            if (r > 0)
                out += ",\n";
            // Each object is serialized on its own, so no document of every row is held at once.
            QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
            text.chop(1); // its line break: the array's "," or "]" follows
            // Indenting every line by four spaces nests the object inside the array, matching
            // Indented output for the whole array.
            out += "    " + text.replace("\n", "\n    ");
            passOn();
        }
        // An empty table gives "[\n]\n"; otherwise the last object's line is closed before the
        // bracket.
        out += table.rowCount > 0 ? "\n]\n" : "]\n";
        break;
    }
    }
    // The remainder goes out here, possibly empty.
    sink(out);
}
