/*
 * Turns notebook bytes or a notebook file into a PriceBook or a refusal, and a PriceBook back into
 * bytes or a file. The size limit is checked before anything is decoded. Decoded lines become a
 * book only when the first one is the magic line. A file read also carries a stamp taken from the
 * bytes read.
 */
#include "notebook/notebookfile.h"

#include "core/textfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// An empty text is refused before the magic line is compared. The NUL offset is passed on whether
// the book is accepted or refused.
NotebookRead fromText(DecodedLines text) {
    NotebookRead read;
    if (text.lines.count() == 0)
        read.refusal = refusal(RefusalKind::Empty);
    else if (text.lines.line(0) != QStringView(MagicLine))
        read.refusal = refusal(RefusalKind::WrongMagic);
    else
        read.book.emplace().assign(std::move(text.lines));
    read.nulOffset = text.nulOffset;
    return read;
}

NotebookRead refused(RefusalKind kind) {
    NotebookRead read;
    read.refusal = refusal(kind);
    return read;
}

} // namespace

// TooLarge breaks out of the switch, so it shares the size message with any value the switch does
// not name.
NotebookRefusal refusal(RefusalKind kind) {
    switch (kind) {
    case RefusalKind::Empty:
        return {kind, u"当ソフトで作成されたデータではありません(0バイト)"_s};
    case RefusalKind::WrongMagic:
        return {kind, u"当ソフトで作成されたデータではありません(ID)"_s};
    case RefusalKind::TooLarge:
        break;
    }
    return {RefusalKind::TooLarge, u"ファイルが大きすぎます（64MBまで）"_s};
}

NotebookRead readNotebook(QByteArrayView bytes) {
    if (bytes.size() > MaxNotebookBytes)
        return refused(RefusalKind::TooLarge);
    return fromText(textfile::decodeLines(bytes));
}

NotebookRead readNotebookFile(const QString& path) {
    const QFileInfo info(path);
    // The size on disk settles a regular file before reading it. The bytes actually read are
    // measured again, since the first check only looks at regular files.
    if (info.isFile() && info.size() > MaxNotebookBytes)
        return refused(RefusalKind::TooLarge);
    QByteArray bytes = textfile::readBytes(path, MaxNotebookBytes);
    if (bytes.size() > MaxNotebookBytes)
        return refused(RefusalKind::TooLarge);
    // The stamp is taken here because the bytes are moved into decoding on the next line.
    const FileStamp stamp = FileStamp::of(path, bytes);
    NotebookRead read = fromText(textfile::decodeLines(std::move(bytes)));
    read.stamp = stamp;
    return read;
}

QByteArray notebookBytes(const PriceBook& book) {
    return textfile::encode(book.textLines(), TextEncoding::Cp932);
}

FileStamp writeNotebookFile(const QString& path, const PriceBook& book) {
    return textfile::writeFile(path, book.textLines());
}
