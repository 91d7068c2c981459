/*
 * Builds UTF-8 bytes directly from UTF-16 text and values, in a std::string that take or moveTo
 * empties. codePointAt pairs surrogates and appendCodePoint writes one to four bytes; operator<<,
 * escaped and jsonString all build on those two. number, the amount forms and date write digits
 * without an intermediate QString.
 */
#include "prices/utf8buffer.h"

#include <charconv>

namespace {

// The code point at i, stepping over the low half of a pair; a lone surrogate is U+FFFD.
char32_t codePointAt(QStringView text, qsizetype& i) {
    // When a pair is joined, i is advanced past the low half so the caller's loop moves on to the
    // next unit; a lone high or low half becomes U+FFFD.
    const char16_t c = text[i].unicode();
    if (!QChar::isSurrogate(c))
        return c;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i].unicode());
    return QChar::ReplacementCharacter;
}

} // namespace

QByteArray Utf8Buffer::take() {
    QByteArray bytes(bytes_.data(), qsizetype(bytes_.size()));
    bytes_.clear();
    return bytes;
}

void Utf8Buffer::moveTo(QByteArray& out) {
    out.append(bytes_.data(), qsizetype(bytes_.size()));
    bytes_.clear();
}

void Utf8Buffer::appendCodePoint(char32_t c) {
    // U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9: two bytes. U+FFFD falls in
    // the three-byte range.
    if (c < 0x80) {
        bytes_.push_back(char(c));
    } else if (c < 0x800) {
        const char b[] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        bytes_.append(b, 2);
    } else if (c < 0x10000) {
        const char b[] = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        bytes_.append(b, 3);
    } else {
        const char b[] = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)),
                          char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        bytes_.append(b, 4);
    }
}

Utf8Buffer& Utf8Buffer::operator<<(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        appendCodePoint(codePointAt(text, i));
    return *this;
}

Utf8Buffer& Utf8Buffer::escaped(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The switch tests single UTF-16 units; surrogates reach codePointAt through the default
        // branch and are paired there.
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'&':
            *this << "&amp;";
            break;
        case u'<':
            *this << "&lt;";
            break;
        case u'>':
            *this << "&gt;";
            break;
        case u'"':
            *this << "&quot;";
            break;
        case u'\'':
            *this << "&#39;";
            break;
        default:
            // This covers C0, DEL and C1, so tab and newline are replaced too.
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
                appendCodePoint(QChar::ReplacementCharacter);
            else
                appendCodePoint(codePointAt(text, i));
        }
    }
    return *this;
}

Utf8Buffer& Utf8Buffer::number(qint64 value) {
    char digits[24];
    // Twenty-four bytes hold any qint64 with its sign; result.ptr marks the end, and no terminator
    // is written.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    bytes_.append(digits, size_t(result.ptr - digits));
    return *this;
}

Utf8Buffer& Utf8Buffer::count(qint64 value) {
    // Scaling to an amount lets the grouping of displayAmount apply: 10000 becomes "10,000".
    return displayAmount(value * UnitsPerWhole);
}

Utf8Buffer& Utf8Buffer::storageAmount(Amount value) {
    // Stored prices are whole numbers; anything else takes the rounding of the amount module.
    if (value % UnitsPerWhole == 0)
        return number(value / UnitsPerWhole);
    return *this << formatStorage(value);
}

Utf8Buffer& Utf8Buffer::displayAmount(Amount value) {
    if (value % UnitsPerWhole != 0)
        return *this << formatDisplay(value);
    const qint64 whole = value / UnitsPerWhole; // never the most negative qint64
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole);
    const qsizetype count = result.ptr - digits;
    if (whole < 0)
        bytes_.push_back('-');
    for (qsizetype i = 0; i < count; ++i) {
        // A comma goes before digit i when the digits left, count - i, are a multiple of three:
        // for "1980", count is 4, so at i = 1 three remain, giving "1,980".
        if (i > 0 && (count - i) % 3 == 0)
            bytes_.push_back(',');
        bytes_.push_back(digits[i]);
    }
    return *this;
}

Utf8Buffer& Utf8Buffer::date(const QDate& date, char separator) {
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    // Each digit is taken by division, so the year always takes four characters and month and day
    // two: May becomes "05".
    const char text[] = {char('0' + year / 1000 % 10),
                         char('0' + year / 100 % 10),
                         char('0' + year / 10 % 10),
                         char('0' + year % 10),
                         separator,
                         char('0' + month / 10),
                         char('0' + month % 10),
                         separator,
                         char('0' + day / 10),
                         char('0' + day % 10)};
    bytes_.append(text, sizeof text);
    return *this;
}

// Runs of unescaped text are buffered between start and the current index and written in one
// encoding step by flush; each escaped character ends a run.
Utf8Buffer& Utf8Buffer::jsonString(QStringView text) {
    Utf8Buffer& out = *this;
    out << '"';
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) { out << text.sliced(start, end - start); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char* escape = nullptr;
        switch (c) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            // Other controls, and the two separators a script would take as line ends.
            if (c >= 0x20 && c != 0x2028 && c != 0x2029)
                continue;
        }
        flush(i);
        start = i + 1;
        if (escape) {
            out.raw(escape);
        } else {
            const char hex[] = "0123456789abcdef";
            const char code[] = {'\\',        'u', hex[c >> 12], hex[(c >> 8) & 15], hex[(c >> 4) & 15],
                                 hex[c & 15], 0};
            out.raw(code);
        }
    }
    // Writes the run after the last escaped character, or the whole text if none was escaped.
    flush(text.size());
    out << '"';
    return *this;
}
