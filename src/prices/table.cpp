#include "prices/table.h"

#include "prices/textwidth.h"

#include <algorithm>

namespace {

constexpr int ColumnGap = 2;

void appendLine(QString& out, const QList<TableColumn>& columns, const QList<int>& widths,
                const QStringView* cells, const int* cellWidths) {
    const qsizetype start = out.size();
    const auto pad = [&](int spaces) { out.resize(out.size() + std::max(spaces, 0), u' '); };
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const int padding = widths[c] - cellWidths[c];
        if (c > 0)
            pad(ColumnGap);
        if (columns[c].alignRight) {
            pad(padding);
            out += cells[c];
        } else {
            out += cells[c];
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
QString cutTo(QStringView cell, int width) {
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const qsizetype length = cell[i].isHighSurrogate() && i + 1 < cell.size() ? 2 : 1;
        const QStringView c = cell.sliced(i, length);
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

// Hands the table's text to `sink` a piece of whole lines at a time. Each row is made once: its
// cells are kept one after another in one string, with their widths, until the columns' widths
// are known.
void writeLines(const TableData& table, int width, const std::function<void(const QString&)>& sink) {
    const QList<TableColumn>& columns = table.columns;
    const qsizetype n = columns.size();
    QString cells;
    QList<qsizetype> ends; // of each cell in `cells`: the header's, then each row's
    QList<int> cellWidths;
    QList<int> widths(n, 0);
    const auto keep = [&](const QStringList& row) {
        for (qsizetype c = 0; c < n; ++c) {
            cells += row[c];
            ends << cells.size();
            cellWidths << displayWidth(row[c]);
            widths[c] = std::max(widths[c], cellWidths.last());
        }
    };
    QStringList header;
    for (const TableColumn& c : columns)
        header << c.header;
    keep(header);
    for (qsizetype r = 0; r < table.rowCount; ++r)
        keep(safeCells(columns, table.row(r)));

    const QList<int> natural = widths;
    if (width > 0)
        fitWidths(columns, widths, width);
    constexpr qsizetype PieceSize = 32 * 1024;
    QString text;
    QList<QStringView> line(n);
    QList<int> lineWidths(n);
    QStringList cut(n);
    const auto write = [&](qsizetype row) {
        for (qsizetype c = 0; c < n; ++c) {
            const qsizetype i = row * n + c;
            const qsizetype start = i > 0 ? ends[i - 1] : 0;
            line[c] = QStringView(cells).sliced(start, ends[i] - start);
            lineWidths[c] = cellWidths[i];
            if (widths[c] < natural[c] && lineWidths[c] > widths[c]) {
                cut[c] = cutTo(line[c], widths[c]);
                line[c] = cut[c];
                lineWidths[c] = displayWidth(cut[c]);
            }
        }
        appendLine(text, columns, widths, line.constData(), lineWidths.constData());
        if (text.size() >= PieceSize) {
            sink(text);
            text.clear();
        }
    };
    write(0);
    QStringList rules;
    for (qsizetype c = 0; c < n; ++c) {
        rules << QString(widths[c], u'-');
        line[c] = rules[c];
    }
    appendLine(text, columns, widths, line.constData(), widths.constData());
    for (qsizetype r = 1; r <= table.rowCount; ++r)
        write(r);
    sink(text);
}

} // namespace

QString formatTable(const QList<TableColumn>& columns, const QList<QStringList>& rows, int width) {
    QString out;
    writeLines({columns, rows.size(), [&](qsizetype r) { return rows[r]; }}, width,
               [&](const QString& piece) { out += piece; });
    return out;
}

void writeTable(const TableData& table, int width, const ByteSink& sink) {
    writeLines(table, width, [&](const QString& piece) { sink(piece.toUtf8()); });
}
