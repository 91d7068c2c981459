/*
 * Turns a raw notebook read into a LoadedNotebook. A file cut by a NUL and a file refused by the
 * reader both throw. Each product with an empty name is left out, and so is an incomplete final
 * record. A Write use refuses the file at the first such gap, because a write would lose it. Other
 * uses keep up to MaxKeptWarnings warnings and count the rest.
 */
#include "prices/notebookinput.h"

#include "core/language.h"
#include "notebook/notebookfile.h"
#include "prices/datamessages.h"

using namespace Qt::StringLiterals;

namespace {

// The window's words for a file that is no notebook, or in English.
QString refusalText(const NotebookRefusal& refusal) {
    // TooLarge leaves the switch and takes the final return.
    switch (refusal.kind) {
    case RefusalKind::Empty:
        return localized(refusal.text, u"this is no data of this program (0 bytes)"_s);
    case RefusalKind::WrongMagic:
        return localized(refusal.text,
                         u"this is no data of this program (its first line is not zorvandata)"_s);
    case RefusalKind::TooLarge:
        break;
    }
    return localized(refusal.text, u"the file is too large (up to 64 MB)"_s);
}

QString leftOutText() {
    return localized(u"。この商品は除きました"_s, u"; this product is left out"_s);
}

LoadedNotebook fromRead(const QString& path, NotebookRead read, const QDate& today, NotebookUse use) {
    // The reader stops at a NUL: what follows would be missing from every list and lost by a write.
    if (read.nulOffset >= 0)
        refuseData(path, 0,
                   nulByteRefusal(read.nulOffset,
                                  localized(u"読める部分だけでは商品が欠けるので、"_s,
                                            u"products would be missing from the part before it, so "_s)));
    if (read.refusal) {
        // The window's own words; the magic line is the first line of the file.
        const qsizetype line = read.refusal->kind == RefusalKind::WrongMagic ? 1 : 0;
        refuseData(path, line, refusalText(*read.refusal));
    }
    LoadedNotebook loaded;
    loaded.path = path;
    // Dereferences read.book, so a read without a refusal is expected to hold a book.
    loaded.book = std::move(*read.book);
    loaded.today = today;
    const PriceBook& book = loaded.book;
    // For a Write use, the first gap throws and nothing is loaded.
    const auto leaveOut = [&](qsizetype line, const QString& reason) {
        if (use == NotebookUse::Write)
            refuseData(path, lineNumber(line), reason);
        if (loaded.warnings.size() < MaxKeptWarnings)
            loaded.warnings << atLine(path, lineNumber(line), reason + leftOutText());
        else
            ++loaded.moreWarnings;
    };

    const qsizetype whole = book.productCount();
    const QString noName = emptyNameText();
    for (qsizetype p = 0; p < whole; ++p) {
        const qsizetype nameLine = PriceBook::nameLine(p);
        // Only named products enter nameLines, in file order, so later code skips the empty ones.
        if (book.lineView(nameLine).isEmpty())
            leaveOut(nameLine, noName);
        else
            loaded.nameLines.append(nameLine);
    }
    // nameLine(whole) is where a further record would start, and any lines from there on form a
    // partial record.
    const qsizetype tailStart = PriceBook::nameLine(whole);
    if (tailStart < book.count()) {
        const QString reason =
            localized(u"最後の商品が %1 行しかありません（1 商品は %2 行）"_s,
                      u"the last product has only %1 lines (a product has %2)"_s)
                .arg(QString::number(book.count() - tailStart), QString::number(RecordLines));
        leaveOut(tailStart, reason);
        loaded.cutShort = true;
    }
    return loaded;
}

} // namespace

LoadedNotebook loadNotebook(const QString& path, const QDate& today, NotebookUse use) {
    NotebookRead read = readNotebookFile(path);
    // The stamp is copied before read is moved into fromRead.
    const FileStamp stamp = read.stamp;
    LoadedNotebook loaded = fromRead(path, std::move(read), today, use);
    loaded.stamp = stamp;
    return loaded;
}

LoadedNotebook loadNotebookBytes(const QString& path, QByteArrayView bytes, const QDate& today,
                                 NotebookUse use) {
    // Bytes come with no file, so this result keeps a default stamp.
    return fromRead(path, readNotebook(bytes), today, use);
}
