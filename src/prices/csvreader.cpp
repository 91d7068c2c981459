/*
 * Reads CSV records from text held as a view. The position at_ and the line count line_ carry over
 * from one call of next to the following one. A quoted field may span lines, and line_ counts
 * those breaks so that later records report the right line. A failure stores its line and reason
 * and moves to the end, so the caller tells an error from the end of the text by checking
 * errorLine after next returns false. decode picks the text's encoding from its bytes.
 */
#include "prices/csvreader.h"

#include "core/language.h"
#include "core/textfile.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace csv {

bool Reader::fail(qsizetype line, const QString& reason) {
    errorLine_ = line;
    errorReason_ = reason;
    // Jumping to the end makes every later next() return false.
    at_ = text_.size();
    return false;
}

// Steps over the line break at at_ (CR LF counts once) and counts it.
void Reader::takeLineBreak() {
    // Expects at_ < size; CR LF, lone CR and lone LF each count as one line.
    if (text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n')
        ++at_;
    ++at_;
    ++line_;
}

bool Reader::next(Record& record) {
    const qsizetype n = text_.size();
    // A final line break leaves at_ at n, so it adds no empty record.
    if (at_ >= n)
        return false;
    record.line = line_;
    record.fields.clear();
    while (true) {
        QString field;
        if (at_ < n && text_[at_] == u'"') {
            // An unclosed quote is reported on the line where it opened, not at the end of the
            // text.
            const qsizetype openedOn = line_;
            ++at_;
            qsizetype start = at_;
            while (true) {
                if (at_ >= n)
                    return fail(openedOn,
                                localized(u"引用符 \" が閉じていません"_s, u"a quote \" is not closed"_s));
                const QChar c = text_[at_];
                if (c == u'"') {
                    field += text_.sliced(start, at_ - start);
                    if (at_ + 1 < n && text_[at_ + 1] == u'"') {
                        field += u'"';
                        at_ += 2;
                        start = at_;
                        continue;
                    }
                    ++at_;
                    break;
                }
                // Line breaks inside quotes stay in the field as written, but they still advance
                // line_.
                if (c == u'\r' || c == u'\n')
                    takeLineBreak();
                else
                    ++at_;
            }
            // After a closing quote only a comma, a line break or the end of text may follow.
            if (at_ < n && text_[at_] != u',' && text_[at_] != u'\r' && text_[at_] != u'\n')
                return fail(line_, localized(u"閉じた引用符 \" のあとに文字があります"_s,
                                             u"characters follow a closing quote \""_s));
        } else {
            const qsizetype start = at_;
            while (at_ < n && text_[at_] != u',' && text_[at_] != u'\r' && text_[at_] != u'\n') {
                if (text_[at_] == u'"')
                    return fail(line_, localized(u"引用符 \" で囲まれていない欄に \" があります"_s,
                                                 u"a field not in quotes holds a quote \""_s));
                ++at_;
            }
            field = text_.sliced(start, at_ - start).toString();
        }
        record.fields << field;
        // A trailing comma at the end of text gives one more empty field: "a," reads as the fields
        // a and an empty string.
        if (at_ < n && text_[at_] == u',') {
            ++at_;
            continue;
        }
        // The last record may end without a line break.
        if (at_ < n)
            takeLineBreak();
        return true;
    }
}

QString decode(QByteArrayView bytes) {
    const auto unicode = [](QStringDecoder::Encoding encoding, QByteArrayView body) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(body));
    };
    // A byte-order mark decides the encoding, and the mark itself is dropped.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return unicode(QStringDecoder::Utf8, bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return unicode(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return unicode(QStringDecoder::Utf16BE, bytes.sliced(2));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sends the whole text to code page 932; pure ASCII is valid UTF-8 and is
    // kept as it is.
    if (!utf8.hasError())
        return text;
    return textfile::decodeCp932(bytes);
}

} // namespace csv
