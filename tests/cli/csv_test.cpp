// CSV writing and reading: quoting, line numbers of records, malformed text, and the encodings
// a spreadsheet saves in.
#include "prices/csv.h"
#include "prices/csvreader.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every record the reader gives, and where it stopped being CSV.
struct Parsed {
    // Filled in the order next() handed them out, so the tests can index records as they stand in
    // the text.
    QList<csv::Record> records;
    // Read only after the loop has stopped, so it describes where reading ended; the tests treat
    // any value here as malformed input.
    std::optional<qsizetype> errorLine;
    QString errorReason;
};

// Calls next() until it returns false and only then asks for the error, so any records before a
// malformed spot are kept and reported along with it.
Parsed parse(QStringView text) {
    Parsed parsed;
    csv::Reader reader(text);
    csv::Record record;
    while (reader.next(record))
        parsed.records << record;
    parsed.errorLine = reader.errorLine();
    parsed.errorReason = reader.errorReason();
    return parsed;
}

} // namespace

TEST(Csv, QuotesOnlyFieldsThatNeedItAndReadsEveryFieldBack) {
    // One field per quoting rule: non-ASCII text and an empty field go out bare, a comma, a quote
    // or a CRLF force quotes with inner quotes doubled, and surrounding spaces stay unquoted.
    const QStringList fields{u"牛乳"_s, u""_s, u"a,b"_s, u"say \"hi\""_s, u"two\r\nlines"_s, u" spaced "_s};
    QString text;
    csv::appendRecord(text, fields);
    EXPECT_EQ(text, u"牛乳,,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\", spaced \r\n"_s);
    const Parsed parsed = parse(text);
    ASSERT_FALSE(parsed.errorLine.has_value());
    ASSERT_EQ(parsed.records.size(), 1);
    EXPECT_EQ(parsed.records[0].fields, fields);
}

TEST(Csv, NumbersRecordsByTheLineTheyStartOn) {
    const Parsed parsed = parse(u"a,b\r\n\"x\ny\",1\nlast,\r\n\rend"_s);
    ASSERT_FALSE(parsed.errorLine.has_value());
    ASSERT_EQ(parsed.records.size(), 5);
    const qsizetype lines[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(parsed.records[i].line, lines[i]);
    EXPECT_EQ(parsed.records[1].fields, (QStringList{u"x\ny"_s, u"1"_s}));
    EXPECT_EQ(parsed.records[2].fields, (QStringList{u"last"_s, u""_s}));
    EXPECT_EQ(parsed.records[3].fields, QStringList{u""_s}); // the empty line
}

TEST(Csv, NamesTheLineWhereTheTextStopsBeingCsv) {
    const struct {
        QString text;
        qsizetype line;
    } cases[] = {
        {u"a,b\r\nc,d\"e\r\n"_s, 2},        // quote inside an unquoted field
        {u"a\r\n\"b\"c\r\n"_s, 2},          // text after the closing quote
        {u"a\r\n\"open\r\nstill\r\n"_s, 2}, // never closed: the line it opened on
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.text);
        ASSERT_TRUE(parsed.errorLine.has_value()) << c.text.toStdString();
        EXPECT_EQ(*parsed.errorLine, c.line) << c.text.toStdString();
        EXPECT_FALSE(parsed.errorReason.isEmpty());
    }
}

TEST(Csv, DecodesMarkedUtf8Utf16UnmarkedUtf8AndCodePage932) {
    const QString text = u"商品名,店名\r\n牛乳,Ａ店～①\r\n"_s;
    QStringEncoder sjis("Shift_JIS");
    QStringEncoder utf16le(QStringEncoder::Utf16LE);
    // The same text four ways; the last has no mark, so decode must tell it from plain UTF-8 by
    // its bytes alone.
    const QByteArray encodings[] = {
        "\xEF\xBB\xBF" + text.toUtf8(),
        text.toUtf8(),
        "\xFF\xFE" + QByteArray(utf16le.encode(text)),
        QByteArray(sjis.encode(text)),
    };
    for (const QByteArray& bytes : encodings)
        EXPECT_EQ(csv::decode(bytes), text) << bytes.toHex().toStdString();
}
