#include "notebook/pricebook.h"

#include "core/apperror.h"
#include "core/names.h"

// The limit is exclusive. Inserting passes count() + 1, so with 19 lines index 19 appends after
// the last line.
void PriceBook::check(qsizetype index, qsizetype limit) const {
    if (index < 0 || index >= limit)
        throw errors::listIndex(index);
}

QStringView PriceBook::lineView(qsizetype index) const {
    check(index, count());
    return lines_.line(index);
}

void PriceBook::assign(TextLines lines) {
    lines_ = std::move(lines);
}

void PriceBook::setLine(qsizetype index, const QString& text) {
    check(index, count());
    lines_.splice(index, 1, {text});
}

void PriceBook::insertLine(qsizetype index, const QString& text) {
    check(index, count() + 1);
    lines_.splice(index, 0, {text});
}

void PriceBook::removeLine(qsizetype index) {
    check(index, count());
    lines_.splice(index, 1, {});
}

void PriceBook::insertRecord(qsizetype nameLine, const QStringList& record) {
    Q_ASSERT(record.size() == RecordLines);
    check(nameLine, count() + 1);
    lines_.splice(nameLine, 0, record);
}

void PriceBook::setRecordValues(qsizetype nameLine, const QStringList& record) {
    Q_ASSERT(record.size() == RecordLines);
    // The memo line is tested first. With 30 lines, the record at 19 has its memo at 36, so the
    // error names 30, the first missing line, and nothing changes.
    if (memoLine(nameLine) >= count())
        throw errors::listIndex(count());
    check(nameLine, count());
    // The name stays.
    lines_.splice(nameLine + RecordOffset::StandardPrice, RecordLines - RecordOffset::StandardPrice,
                  record.mid(RecordOffset::StandardPrice));
}

void PriceBook::removeRecord(qsizetype nameLine) {
    // Checking the memo line first keeps an incomplete record whole and reports its last line.
    check(memoLine(nameLine), count());
    check(nameLine, count());
    lines_.splice(nameLine, RecordLines, {});
}

QStringList PriceBook::record(qsizetype nameLine) const {
    QStringList lines;
    lines.reserve(RecordLines);
    for (int k = 0; k < RecordLines; ++k)
        lines << line(nameLine + k);
    return lines;
}

bool PriceBook::isEmptySlot(qsizetype nameLine, int slot) const {
    return lineView(dateLine(nameLine, slot)).isEmpty() && lineView(shopLine(nameLine, slot)).isEmpty() &&
           lineView(priceLine(nameLine, slot)).isEmpty();
}

qsizetype PriceBook::FindProduct(const QString& name) const {
    qsizetype ignoringCase = -1;
    for (qsizetype i = 1; i < count(); i += RecordLines) {
        const QStringView line = lines_.line(i);
        if (!sameProductName(line, name))
            continue;
        if (line == name)
            return i;
        if (ignoringCase < 0)
            ignoringCase = i;
    }
    return ignoringCase;
}

QStringList PriceBook::productNames() const {
    QStringList names;
    names.reserve(nameLineCount());
    for (const QStringView name : productNameViews())
        names << name.toString();
    return names;
}

QList<QStringView> PriceBook::productNameViews() const {
    QList<QStringView> names;
    names.reserve(nameLineCount());
    // This walk stops at the first empty name, so records after it are not listed. An incomplete
    // last record's name is still listed.
    for (qsizetype i = 1; i < count(); i += RecordLines) {
        const QStringView name = lines_.line(i);
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}
