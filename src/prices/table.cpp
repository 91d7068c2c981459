#include "prices/table.h"

#include "prices/textwidth.h"

#include <algorithm>

namespace {

constexpr int ColumnGap = 2;

void appendLine(QString& out, const QList<TableColumn>& columns, const QList<int>& widths,
                const QStringList& cells, const QList<int>& cellWidths) {
    const qsizetype start = out.size();
    const auto pad = [&](int spaces) { out.resize(out.size() + std::max(spaces, 0), u' '); };
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QString& cell = cells[c];
        const int padding = widths[c] - cellWidths[c];
        if (c > 0)
            pad(ColumnGap);
        if (columns[c].alignRight) {
            pad(padding);
            out += cell;
        } else {
            out += cell;
            pad(padding);
        }
    }
    qsizetype end = out.size();
    while (end > start && out[end - 1] == u' ')
        --end;
    out.truncate(end);
    out += u'\n';
}

// The cell cut to `width` columns, with "…" (one column) at the end.
QString cutTo(const QString& cell, int width) {
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const qsizetype length = cell[i].isHighSurrogate() && i + 1 < cell.size() ? 2 : 1;
        const QStringView c = QStringView(cell).sliced(i, length);
        const int w = displayWidth(c);
        if (used + w > width - 1)
            break;
        cut += c;
        used += w;
        i += length - 1;
    }
    return cut + u'…';
}

// Narrows the widest text column a column at a time until the line fits or every text column is
// down to a few characters.
void fitWidths(const QList<TableColumn>& columns, QList<int>& widths, int width) {
    constexpr int Narrowest = 6;
    const auto total = [&] {
        int sum = ColumnGap * int(columns.size() - 1);
        for (int w : widths)
            sum += w;
        return sum;
    };
    while (total() > width) {
        qsizetype widest = -1;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (columns[c].kind != CellKind::Text && columns[c].kind != CellKind::List)
                continue;
            if (widths[c] > Narrowest && (widest < 0 || widths[c] > widths[widest]))
                widest = c;
        }
        if (widest < 0)
            return;
        widths[widest] = std::max(Narrowest, widths[widest] - (total() - width));
    }
}

// The cells of a row as a terminal shows them: a list joined by "、", control characters replaced.
QStringList safeCells(const QList<TableColumn>& columns, const QStringList& row) {
    QStringList safe;
    safe.reserve(columns.size());
    for (qsizetype c = 0; c < columns.size(); ++c) {
        QString cell = row.value(c);
        if (columns[c].kind == CellKind::List)
            cell.replace(u'\n', u'、');
        safe << terminalSafe(cell);
    }
    return safe;
}

// Hands each line of the table to `line`: the rows are made once for the widths and once more
// for their lines.
void writeTable(const TableData& table, int width, const std::function<void(const QString&)>& line) {
    const QList<TableColumn>& columns = table.columns;
    QStringList header;
    for (const TableColumn& c : columns)
        header << c.header;
    QList<int> widths(columns.size(), 0);
    const auto widen = [&](const QStringList& cells) {
        for (qsizetype c = 0; c < columns.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(cells[c]));
    };
    widen(header);
    for (qsizetype r = 0; r < table.rowCount; ++r)
        widen(safeCells(columns, table.row(r)));

    const QList<int> natural = widths;
    if (width > 0)
        fitWidths(columns, widths, width);
    QString text;
    const auto write = [&](QStringList cells) {
        QList<int> cellWidths;
        cellWidths.reserve(columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            int w = displayWidth(cells[c]);
            if (widths[c] < natural[c] && w > widths[c]) {
                cells[c] = cutTo(cells[c], widths[c]);
                w = displayWidth(cells[c]);
            }
            cellWidths << w;
        }
        text.clear();
        appendLine(text, columns, widths, cells, cellWidths);
        line(text);
    };
    write(header);
    QStringList rules;
    for (int w : widths)
        rules << QString(w, u'-');
    write(rules);
    for (qsizetype r = 0; r < table.rowCount; ++r)
        write(safeCells(columns, table.row(r)));
}

} // namespace

QString formatTable(const QList<TableColumn>& columns, const QList<QStringList>& rows, int width) {
    QString out;
    writeTable({columns, rows.size(), [&](qsizetype r) { return rows[r]; }}, width,
               [&](const QString& line) { out += line; });
    return out;
}

QByteArray formatTable(const TableData& table, int width) {
    QByteArray out;
    writeTable(table, width, [&](const QString& line) { out += line.toUtf8(); });
    return out;
}
