// Export and import: the columns and rows of the CSV and the JSON, the round trip back into the
// same notebook, and the rows an import refuses with their line numbers.
#include "clitest.h"
#include "core/amount.h"
#include "core/textfile.h"
#include "notebook/notebookfile.h"
#include "notebook/pricebook.h"
#include "support/notebooklines.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The six column titles export writes as its first row; import finds columns by these titles, not
// by position.
const QString Header = u"商品名,標準価格,店名,時価,記録日,メモ"_s;

// A notebook as the window writes it after import: observations from slot 1 in date order, the
// empty slots dated today.
QStringList normalNotebook() {
    // Covers a memo that needs CSV quoting, a product with no observations, a negative standard
    // price, an observation with no shop, one with no price, and a product whose five slots are
    // all filled.
    return notebook({
        record(u"牛乳"_s, u"198"_s,
               {{u"A店"_s, u"178"_s, u"2014/05/01"_s}, {u"B店"_s, u"168"_s, u"2015/02/10"_s}},
               u"特売日は水曜, \"安い\""_s),
        record(u"卵"_s, QString(), {}, QString()),
        record(u"Ｔシャツ①"_s, u"-5"_s,
               {{QString(), u"980"_s, u"2016/01/01"_s}, {u"C店"_s, QString(), u"2016/01/02"_s}}),
        record(u"米"_s, u"4000"_s,
               {{u"A店"_s, u"3800"_s, u"2012/01/01"_s},
                {u"A店"_s, u"3700"_s, u"2013/01/01"_s},
                {u"B店"_s, u"3900"_s, u"2014/01/01"_s},
                {u"C店"_s, u"3600"_s, u"2015/01/01"_s},
                {u"D店"_s, u"3650"_s, u"2016/01/01"_s}}),
    });
}

QByteArray withMark(const QString& text) {
    // Prepends the UTF-8 byte order mark, which a default export writes first and which the import
    // tests give as well.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace

TEST(Export, WritesOneCsvRowPerObservationAndOneForAProductWithout) {
    TestDir dir;
    const QStringList lines = notebook({
        record(u"牛乳"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/5/1"_s}}, u"特売, 水曜"_s),
        record(u"卵"_s, u"1,980"_s, {}, QString()), // an amount, as the window reads it
        // Slot 2 empty between filled slots 1 and 3; a price that is no amount exports empty.
        [] {
            // Slot 1 is filled by record(), slot 3 by hand below, leaving slot 2 empty between
            // them; export writes no row for the empty slot.
            QStringList r = record(u"米"_s, QString(), {{u"A店"_s, u"12.5"_s, u"2015/01/01"_s}});
            r[RecordOffset::shop(3)] = u"B店"_s;
            r[RecordOffset::price(3)] = u"abc"_s;
            r[RecordOffset::date(3)] = u"2015/02/01"_s;
            return r;
        }(),
    });
    // Every notebook in these tests is written through cp932Lines, so the command reads the same
    // bytes each time.
    const QString path = dir.write(u"nb.txt"_s, cp932Lines(lines));
    const CliRun run = runCommand({u"export"_s, path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // "1,980" exports as 1980, "2014/5/1" as 2014/05/01 and "12.5" as 12, while "abc" in slot 3
    // leaves its price column empty; name and standard price repeat on each of a product's rows.
    EXPECT_EQ(run.out, withMark(Header + u"\r\n"_s
                                         u"牛乳,198,A店,178,2014/05/01,\"特売, 水曜\"\r\n"
                                         u"卵,1980,,,,\r\n"
                                         u"米,,A店,12,2015/01/01,\r\n"
                                         u"米,,B店,,2015/02/01,\r\n"_s));
    // The text that is no amount is named with its line.
    EXPECT_FALSE(run.err.contains(u"'1,980'"_s)) << run.err.toStdString();
    // The warning starts with the notebook's path and the line of the bad field, the form every
    // warning in these tests takes.
    EXPECT_TRUE(run.err.contains(path + u" 47行目: 'abc' は金額ではありません"_s)) << run.err.toStdString();
}

// A stored date that does not read is written as stored in CSV (an import then names it) and as
// null in JSON, each time named with its line.
TEST(Export, WritesADateThatDoesNotReadAsStored) {
    TestDir dir;
    const QString path = dir.write(
        u"nb.txt"_s,
        cp932Lines(notebook({record(u"牛乳"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/13/45"_s}})})));
    const CliRun csvRun = runCommand({u"export"_s, path});
    ASSERT_EQ(csvRun.status, 0) << csvRun.err.toStdString();
    // CSV carries the stored text unchanged, so a later import is the one that has to deal with
    // it.
    EXPECT_EQ(csvRun.out, withMark(Header + u"\r\n牛乳,198,A店,178,2014/13/45,\r\n"_s));
    const CliRun jsonRun = runCommand({u"export"_s, path, u"--format"_s, u"json"_s});
    ASSERT_EQ(jsonRun.status, 0) << jsonRun.err.toStdString();
    EXPECT_TRUE(jsonRun.out.contains(R"({"shop": "A店", "price": 178, "date": "2014/13/45"})"))
        << jsonRun.out.toStdString();
    // Both formats give the same warning with the same path and line.
    for (const CliRun& run : {csvRun, jsonRun})
        EXPECT_TRUE(run.err.contains(path + u" 6行目: '2014/13/45' は正しい日付ではありません"_s))
            << run.err.toStdString();
}

TEST(Export, TellsEachBadFieldOnceAndAtMostAHundred) {
    // A bad standard price on every product, each with two prices: its rows repeat the field.
    QList<QStringList> records;
    // Each product has two observations, so its bad standard price is repeated on two CSV rows.
    for (int i = 0; i < 150; ++i)
        records << record(u"品%1"_s.arg(i), u"abc"_s,
                          {{u"A店"_s, u"178"_s, u"2014/05/01"_s}, {u"B店"_s, u"180"_s, u"2014/05/02"_s}});
    TestDir dir;
    const QString path = dir.write(u"nb.txt"_s, cp932Lines(notebook(records)));
    const CliRun run = runCommand({u"export"_s, path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // One warning per bad field, not per row: 150 fields, the first 100 told, plus one closing
    // line for the other 150 − 100 = 50, all with the same prefix, gives 101.
    EXPECT_EQ(run.err.count(u"警告: "_s), 101) << run.err.toStdString();
    // The first product's field sits on two rows but is told only once.
    EXPECT_EQ(run.err.count(path + u" 3行目: "_s), 1) << run.err.toStdString(); // the first product's
    EXPECT_TRUE(run.err.endsWith(u"警告: ほかに 50 件あります\n"_s)) << run.err.toStdString();
}

TEST(Export, WritesCodePage932OnRequestAndRefusesACharacterItCannotHold) {
    TestDir dir;
    const QString path = dir.write(
        u"nb.txt"_s,
        cp932Lines(notebook({record(u"牛乳～①"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/05/01"_s}})})));
    const CliRun run = runCommand({u"export"_s, path, u"--encoding"_s, u"cp932"_s});
    ASSERT_EQ(run.status, 0);
    // With cp932 requested, the bytes must decode as code page 932, and this text fits in it.
    EXPECT_EQ(textfile::decodeCp932(run.out), Header + u"\r\n牛乳～①,198,A店,178,2014/05/01,\r\n"_s);
    // Unlike the default UTF-8 output, the cp932 output has no byte order mark.
    EXPECT_FALSE(run.out.startsWith("\xEF\xBB\xBF"));

    const QStringList korean =
        notebook({record(u"牛乳"_s, QString(), {{u"한국마트"_s, u"178"_s, u"2014/05/01"_s}})});
    const QString koreanPath = dir.file(u"korean.txt"_s);
    // The Hangul shop name has no code in 932, so this notebook has to be stored in another
    // encoding.
    textfile::writeFile(koreanPath, korean); // UTF-8 with a mark: the shop has no code in 932
    const CliRun refused =
        runCommand({u"export"_s, koreanPath, u"--encoding"_s, u"cp932"_s, u"-o"_s, dir.file(u"out.csv"_s)});
    // The refusal names the first character that cannot be written, with the notebook's path and
    // line.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(koreanPath + u" 4行目: '한' はコードページ 932 で書けません"_s))
        << refused.err.toStdString();
    // The output file is not created at all, so the characters are checked before anything is
    // written.
    EXPECT_FALSE(dir.exists(u"out.csv"_s));
}

TEST(Export, WritesJsonWithIntegerAmountsAndIsoDates) {
    TestDir dir;
    const QString path = dir.write(u"nb.txt"_s, cp932Lines(normalNotebook()));
    const CliRun run = runCommand({u"export"_s, path, u"--format"_s, u"json"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error;
    // The output must parse as JSON; the parse error is checked first so a bad document shows its
    // text.
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    const QJsonArray products = doc.object()[u"products"_s].toArray();
    ASSERT_EQ(products.size(), 4);
    const QJsonObject milk = products[0].toObject();
    EXPECT_EQ(milk[u"name"_s].toString(), u"牛乳"_s);
    // Comparing with QJsonValue(198) requires a number, not the string "198".
    EXPECT_EQ(milk[u"standardPrice"_s], QJsonValue(198));
    EXPECT_EQ(milk[u"memo"_s].toString(), u"特売日は水曜, \"安い\""_s);
    const QJsonArray seen = milk[u"observations"_s].toArray();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].toObject(),
              (QJsonObject{{u"shop"_s, u"B店"_s}, {u"price"_s, 168}, {u"date"_s, u"2015-02-10"_s}}));
    const QJsonObject egg = products[1].toObject();
    // An empty standard price becomes JSON null, and a product with no slots gets an empty array.
    EXPECT_TRUE(egg[u"standardPrice"_s].isNull());
    EXPECT_TRUE(egg[u"observations"_s].toArray().isEmpty());
    const QJsonArray shirt = products[2].toObject()[u"observations"_s].toArray();
    EXPECT_EQ(products[2].toObject()[u"standardPrice"_s], QJsonValue(-5));
    // The observation with an empty price keeps its place with a null price, and the negative
    // standard price stays −5.
    EXPECT_TRUE(shirt[1].toObject()[u"price"_s].isNull());
}

TEST(Import, ExportThenImportGivesTheSameNotebook) {
    TestDir dir;
    const QString original = dir.write(u"nb.txt"_s, cp932Lines(normalNotebook()));
    // Once with the default UTF-8 output and once with cp932; import must read both back to the
    // notebook's exact bytes.
    for (const QStringList& options : {QStringList{}, QStringList{u"--encoding"_s, u"cp932"_s}}) {
        const CliRun exported =
            runCommand(QStringList{u"export"_s, original, u"-o"_s, dir.file(u"nb.csv"_s)} + options);
        ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
        const CliRun imported =
            runCommand({u"import"_s, dir.file(u"nb.csv"_s), u"-o"_s, dir.file(u"back.txt"_s)});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        EXPECT_EQ(dir.read(u"back.txt"_s), dir.read(u"nb.txt"_s));
    }
}

TEST(Import, GroupsRowsByNameAndKeepsTheNewestFiveInDateOrder) {
    TestDir dir;
    const QString csv =
        dir.write(u"in.csv"_s, withMark(Header + u"\r\n"_s
                                                 u"Milk,198,A店,1,2016/01/06,memo\r\n"
                                                 u"Milk,,A店,2,2016/01/02,\r\n"
                                                 u"Milk,\"1,98\",A店,3,2016/01/04,memo\r\n"
                                                 u"Milk,,A店,7,2015/01/01,\r\n"
                                                 u"Tea,,,,,\r\n"
                                                 u"Milk,,A店,2,2016/1/2,\r\n" // the same again
                                                 u",,,,,\r\n"                 // an empty row
                                                 u"Milk,,B店,5,16/01/05,\r\n"
                                                 u"MILK,,C店,8,2016/01/01,\r\n" // another product
                                                 u"Milk,,B店,6,2016/01/03,\r\n"_s));
    const CliRun run = runCommand({u"import"_s, csv, u"-o"_s, dir.file(u"nb.txt"_s)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Products come in the order their names first appear; the five Milk observations are sorted
    // oldest first, Tea has no slots, and MILK stays a product of its own.
    EXPECT_EQ(dir.read(u"nb.txt"_s), cp932Lines(notebook({
                                         record(u"Milk"_s, u"198"_s,
                                                {{u"A店"_s, u"2"_s, u"2016/01/02"_s},
                                                 {u"B店"_s, u"6"_s, u"2016/01/03"_s},
                                                 {u"A店"_s, u"3"_s, u"2016/01/04"_s},
                                                 {u"B店"_s, u"5"_s, u"2016/01/05"_s},
                                                 {u"A店"_s, u"1"_s, u"2016/01/06"_s}},
                                                u"memo"_s),
                                         record(u"Tea"_s, QString(), {}),
                                         record(u"MILK"_s, QString(), {{u"C店"_s, u"8"_s, u"2016/01/01"_s}}),
                                     })));
}

// A notebook holding names that differ only in case (Ｔシャツ and ｔシャツ) goes out and comes back
// with both.
TEST(Import, ExportThenImportKeepsNamesThatDifferInCase) {
    TestDir dir;
    const QString today = QDate::currentDate().toString(u"yyyy/MM/dd"_s);
    const QByteArray original = cp932Lines(
        notebook({record(u"Ｔシャツ"_s, u"980"_s, {{u"A店"_s, u"900"_s, u"2016/01/01"_s}}, u"大"_s, today),
                  record(u"ｔシャツ"_s, u"500"_s, {{u"B店"_s, u"450"_s, u"2016/02/01"_s}}, u"小"_s, today)}));
    const QString path = dir.write(u"nb.txt"_s, original);
    // Each format is checked on its own; SCOPED_TRACE tells which one a failure came from.
    for (const QString& format : {u"csv"_s, u"json"_s}) {
        SCOPED_TRACE(format.toStdString());
        const QString exported = dir.file(u"nb."_s + format);
        ASSERT_EQ(runProgram({u"export"_s, path, u"--format"_s, format, u"-o"_s, exported}).status, 0);
        const ProgramRun imported = runProgram({u"import"_s, exported, u"-o"_s, dir.file(u"back.txt"_s)});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        EXPECT_EQ(dir.read(u"back.txt"_s), original);
    }
}

// An observation whose stored date does not read (a hand edit) is shown by the window; export
// writes its text and import takes it back, with a warning each way.
TEST(Import, ExportThenImportKeepsADateThatDoesNotRead) {
    TestDir dir;
    const QString today = QDate::currentDate().toString(u"yyyy/MM/dd"_s);
    // One date is malformed digits, one is a word that is no date at all, and the third reads
    // normally.
    const QByteArray original = cp932Lines(notebook({record(u"牛乳"_s, u"198"_s,
                                                            {{u"A店"_s, u"178"_s, u"2014/13/45"_s},
                                                             {u"B店"_s, u"170"_s, u"きのう"_s},
                                                             {u"C店"_s, u"160"_s, u"2015/01/01"_s}},
                                                            QString(), today)}));
    const QString path = dir.write(u"nb.txt"_s, original);
    for (const QString& format : {u"csv"_s, u"json"_s}) {
        SCOPED_TRACE(format.toStdString());
        const QString exported = dir.file(u"nb."_s + format);
        const ProgramRun out = runProgram({u"export"_s, path, u"--format"_s, format, u"-o"_s, exported});
        ASSERT_EQ(out.status, 0) << out.err.toStdString();
        // Export warns about the malformed date with the same message as the export tests above.
        EXPECT_TRUE(out.err.contains(u"'2014/13/45' は正しい日付ではありません"_s)) << out.err.toStdString();
        const ProgramRun back = runProgram({u"import"_s, exported, u"-o"_s, dir.file(u"back.txt"_s)});
        ASSERT_EQ(back.status, 0) << back.err.toStdString();
        // Import warns about the word and says it keeps it as it stands, so the notebook comes
        // back unchanged.
        EXPECT_TRUE(back.err.contains(u"'きのう' は正しい日付ではありません。そのまま記録します"_s))
            << back.err.toStdString();
        EXPECT_EQ(dir.read(u"back.txt"_s), original);
    }
}

// The same stored bytes give the same price in the window's entry panel (FormatPriceText) and in
// what export writes; cheapest compares them as the window would.
TEST(Export, ReadsEveryStoredPriceAsTheWindowDoes) {
    const struct {
        QString stored;
        QString windowShows;
        QString exportWrites;
    } cases[] = {
        {u"1,280"_s, u"1,280"_s, u"1280"_s},
        {u"198"_s, u"198"_s, u"198"_s},
        {u"1,2,8,0"_s, u"1,280"_s, u"1280"_s},
        {u" 198 "_s, u"198"_s, u"198"_s},
        {u"-1,000"_s, u"-1,000"_s, u"-1000"_s},
        {u"98.5"_s, u"98"_s, u"98"_s},
        {u"1e3"_s, u"1,000"_s, u"1000"_s},
        {u","_s, u","_s, QString()},
        {u"abc"_s, u"abc"_s, QString()},
        {u"922337203685478"_s, u"922337203685478"_s, QString()}, // beyond the range
    };
    QList<QStringList> products;
    QString expected = Header + u"\r\n"_s;
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        const auto& c = cases[i];
        // Checks the window's formatting of each stored text before the export is run on the same
        // texts.
        EXPECT_EQ(FormatPriceText(c.stored), c.windowShows) << c.stored.toStdString();
        const QString name = u"p"_s + QString::number(i);
        // The stored text serves as both the standard price and slot 1's price, which is why the
        // expected row holds %2 twice.
        products << productLines(name, c.stored, u"A店"_s, c.stored);
        expected += u"%1,%2,A店,%2,2014/05/01,\r\n"_s.arg(name, c.exportWrites);
    }
    TestDir dir;
    const QString path = dir.write(u"nb.txt"_s, cp932Lines(notebook(products)));
    const ProgramRun run = runProgram({u"export"_s, path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The mark is stripped after decoding so the rows can be compared with plain text.
    EXPECT_EQ(QString(run.out).remove(u'\uFEFF'), expected);

    // Slot 1 holds "1,280" and slot 2 holds 1300; A店 is the cheapest only if "1,280" is read as
    // 1280.
    QStringList milk = productLines(u"牛乳"_s, QString(), u"A店"_s, u"1,280"_s, u"2016/01/01"_s);
    milk[RecordOffset::shop(2)] = u"B店"_s;
    milk[RecordOffset::price(2)] = u"1300"_s;
    const QString cheap = dir.write(u"cheap.txt"_s, cp932Lines(notebook({milk})));
    const ProgramRun cheapest =
        runProgram({u"cheapest"_s, cheap, u"--months"_s, u"0"_s, u"--format"_s, u"csv"_s});
    EXPECT_EQ(cheapest.status, 0) << cheapest.err.toStdString();
    EXPECT_TRUE(cheapest.out.contains(u"牛乳,1280,A店"_s)) << cheapest.out.toStdString();
}

// A file name holding %1 or %2 is named as it is; counts are grouped by three, and English
// counts one product, not "1 products".
TEST(Import, CheckNamesTheFileAsItIsAndCountsAsAmountsAre) {
    QString many = Header + u"\r\n"_s;
    // 1200 rows, enough that the counts have to show a thousands separator.
    for (int i = 0; i < 1200; ++i)
        many += u"品%1,,A店,100,2016/01/01,\r\n"_s.arg(i);
    const struct {
        QString rows;
        QStringList locale;
        QString said; // after the file's name
    } cases[] = {
        {many, JapaneseLocale, u": 問題ありません（商品 1,200 件、記録 1,200 件）\n"_s},
        {Header + u"\r\n果汁100%1L,,A店,100,2016/01/01,\r\n"_s,
         {u"LANG=C"_s},
         u": no problems (1 product, 1 price)\n"_s},
        {many, {u"LANG=C"_s}, u": no problems (1,200 products, 1,200 prices)\n"_s},
    };
    for (const auto& c : cases) {
        TestDir dir;
        // The name holds %1 and %2, which a later arg() call would replace if the name had been
        // put into the message first.
        const QString csv = dir.write(u"果汁100%1L%2.csv"_s, withMark(c.rows));
        const ProgramRun run =
            runProgram({u"import"_s, csv, u"--check"_s}, QString(), QByteArray(), 60, c.locale);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, csv + c.said);
    }
    TestDir dir;
    // A yen sign makes the standard price no amount, so --check fails with the row's line.
    const QString bad = dir.write(u"果汁100%1L%2.csv"_s, withMark(Header + u"\r\n牛乳,¥1,,,,\r\n"_s));
    const ProgramRun refused = runProgram({u"import"_s, bad, u"--check"_s});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(bad + u" 2行目: 標準価格 '¥1'"_s)) << refused.err.toStdString();
}

TEST(Import, RefusesABadRowWithItsLineAndWritesNothing) {
    const struct {
        QString rows; // after the header line
        qsizetype line;
        QString reason;
    } cases[] = {
        {u"牛乳,198,A店,¥178,2014/05/01,\r\n"_s, 2, u"時価 '¥178': 金額を入力して下さい。なお\\は不要です"_s},
        {u"牛乳,9E15,,,,\r\n"_s, 2, u"標準価格 '9E15'"_s},
        {u"牛乳,,A店,178,,\r\n"_s, 2, u"記録日がありません"_s},
        {u"牛乳,,,,2014/05/01,\r\n"_s, 2, u"記録日がありますが、店名も時価もありません"_s},
        {u"ok,,,,,\r\n,198,,,,\r\n"_s, 3, u"商品名が空です"_s},
        {u"ok,,,,,\r\n牛乳,198,A店,178\r\n"_s, 3, u"欄が 4 個あります（見出しは 6 個）"_s},
        {u"牛乳,198,,,,\r\nx,,,,,\r\n牛乳,200,,,,\r\n"_s, 4,
         u"標準価格 '200' が同じ商品の 2 行目の '198' と違います"_s},
        {u"牛乳,,,,,\"two\r\nlines\"\r\n"_s, 2, u"メモ に改行があります"_s},
        {u"牛乳,,,,,\r\n\"open,,,,,\r\n"_s, 3, u"引用符 \" が閉じていません"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.toStdString());
        TestDir dir;
        const QString csv = dir.write(u"in.csv"_s, withMark(Header + u"\r\n"_s + c.rows));
        // A notebook that is already there, so the test can show that a refused import leaves it
        // unchanged.
        const QByteArray before = cp932Lines(notebook({record(u"既存"_s, QString(), {})}));
        dir.write(u"nb.txt"_s, before);
        // -o replaces the file and --into merges into it; either way a refused row must leave it
        // byte for byte as before.
        for (const QString& option : {u"-o"_s, u"--into"_s}) {
            const CliRun run = runCommand({u"import"_s, csv, option, dir.file(u"nb.txt"_s)});
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.contains(u"%1 %2行目: "_s.arg(csv).arg(c.line) + c.reason))
                << run.err.toStdString();
            EXPECT_EQ(dir.read(u"nb.txt"_s), before);
        }
    }
}

TEST(Import, TakesHeadersInAnyOrderAndIgnoresUnknownOnesWithOneWarning) {
    TestDir dir;
    // A spreadsheet's own columns, one of them untitled; an ISO date as the JSON export writes it.
    const QString csv =
        dir.write(u"in.csv"_s, u"記録日,時価,備考,商品名,,店舗\n2014-05-01,178,x,牛乳,y,z\n"_s.toUtf8());
    const CliRun run = runCommand({u"import"_s, csv, u"-o"_s, dir.file(u"nb.txt"_s)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // With no 店名 column the observation gets an empty shop, and the ISO date is stored as
    // yyyy/MM/dd.
    EXPECT_EQ(dir.read(u"nb.txt"_s),
              cp932Lines(notebook({record(u"牛乳"_s, QString(), {{QString(), u"178"_s, u"2014/05/01"_s}})})));
    // All unknown columns together give exactly one warning.
    EXPECT_EQ(run.err.count(u"警告"_s), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(
        u"1行目: 見出し「備考」（5 列目、見出しなし）「店舗」は使わない列なので読みません"_s))
        << run.err.toStdString();

    const struct {
        QString text;
        QString reason;
    } refused[] = {
        {u""_s, u"1行目: 見出しの行がありません"_s},
        {u"店名,時価\n"_s, u"1行目: 見出しに「商品名」がありません"_s},
        {u"商品名,メモ,メモ\n"_s, u"1行目: 見出し「メモ」が二つあります"_s},
        // Text that is no CSV is told first, wherever it stands.
        {u"商品名,メモ,メモ\na,b,c\n\"open\n"_s, u"3行目: 引用符 \" が閉じていません"_s},
    };
    for (const auto& r : refused) {
        const QString path = dir.write(u"bad.csv"_s, r.text.toUtf8());
        const CliRun run = runCommand({u"import"_s, path, u"-o"_s, dir.file(u"new.txt"_s)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(r.reason)) << run.err.toStdString();
        // No refusal leaves a notebook behind.
        EXPECT_FALSE(dir.exists(u"new.txt"_s));
    }
}

TEST(Import, IntoANotebookMergesLikeMerge) {
    TestDir dir;
    const QString nb = dir.write(
        u"nb.txt"_s,
        cp932Lines(notebook({
            record(u"Milk"_s, QString(), {{u"A店"_s, u"178"_s, u"2014/05/01"_s}}, u"水曜"_s, u"2010/01/01"_s),
            record(u"卵"_s, u"200"_s, {}, QString(), u"2010/01/01"_s),
        })));
    const QString csv = dir.write(u"in.csv"_s, withMark(Header + u"\r\n"_s
                                                                 u"MILK,198,A店,178,2014/05/01,木曜\r\n"
                                                                 u"新商品,100,B店,90,2016/05/01,\r\n"_s));
    const CliRun run = runCommand({u"import"_s, csv, u"--into"_s, nb});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Nothing new for Milk: its slots stay as they were; the empty standard price is filled.
    EXPECT_EQ(
        dir.read(u"nb.txt"_s),
        cp932Lines(notebook({
            record(u"Milk"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/05/01"_s}}, u"水曜"_s, u"2010/01/01"_s),
            record(u"卵"_s, u"200"_s, {}, QString(), u"2010/01/01"_s),
            record(u"新商品"_s, u"100"_s, {{u"B店"_s, u"90"_s, u"2016/05/01"_s}}),
        })));
    EXPECT_TRUE(run.err.contains(u"「Milk」のメモが違います"_s)) << run.err.toStdString();
}

TEST(Import, RoundsAPriceWithDecimalsAsTheWindowDoesAndSaysSo) {
    TestDir dir;
    // Standard price 198.4 becomes 198, and prices 98.5 and 99.5 become 98 and 100: a half goes to
    // the even whole number, as FormatPriceText shows 98.5 as 98.
    const QString csv = dir.write(u"in.csv"_s, withMark(Header + u"\r\n牛乳,198.4,A店,98.5,2014/05/01,\r\n"
                                                                 u"牛乳,,A店,99.5,2014/05/02,\r\n"_s));
    const CliRun run = runCommand({u"import"_s, csv, u"-o"_s, dir.file(u"nb.txt"_s)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(dir.read(u"nb.txt"_s), cp932Lines(notebook({record(u"牛乳"_s, u"198"_s,
                                                                 {{u"A店"_s, u"98"_s, u"2014/05/01"_s},
                                                                  {u"A店"_s, u"100"_s, u"2014/05/02"_s}})})));
    for (const QString& told : {u"2行目: 標準価格 '198.4' は本体の金額欄と同じく 198 に丸めました"_s,
                                u"2行目: 時価 '98.5' は本体の金額欄と同じく 98 に丸めました"_s,
                                u"3行目: 時価 '99.5' は本体の金額欄と同じく 100 に丸めました"_s})
        EXPECT_TRUE(run.err.contains(told)) << run.err.toStdString();
}

// A warning for each of 150 rows: the first 100, then how many more.
TEST(Import, TellsAtMostAHundredWarnings) {
    QString rows = Header + u"\r\n"_s;
    for (int i = 0; i < 150; ++i)
        rows += u"P%1,%1.4,,,,\r\n"_s.arg(i);
    TestDir dir;
    const QString csv = dir.write(u"in.csv"_s, withMark(rows));
    const CliRun run = runCommand({u"import"_s, csv, u"--check"_s});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count(u"警告: "_s), 101) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"101行目: 標準価格 '99.4'"_s)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"'100.4'"_s)) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(u"警告: ほかに 50 件あります\n"_s)) << run.err.toStdString();
}

// --check writes nothing and lists every refused row, the first 100 of them, then how many more.
TEST(Import, CheckListsEveryBadRowAndWritesNothing) {
    TestDir dir;
    const QString good =
        dir.write(u"good.csv"_s, withMark(Header + u"\r\n牛乳,198,A店,178,2014/05/01,\r\n卵,,,,,\r\n"_s));
    const CliRun ok = runCommand({u"import"_s, good, u"--check"_s});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    // Two products and one observation, since 卵 has no shop, price or date.
    EXPECT_EQ(QString::fromUtf8(ok.out), good + u": 問題ありません（商品 2 件、記録 1 件）\n"_s);

    QString rows = Header + u"\r\n"_s;
    for (int i = 0; i < 150; ++i)
        rows += u"P%1,x%1,,,,\r\n"_s.arg(i);
    const QString bad = dir.write(u"bad.csv"_s, withMark(rows));
    const CliRun refused = runCommand({u"import"_s, bad, u"--check"_s});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(bad + u" 2行目: 標準価格 'x0'"_s)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(bad + u" 101行目: 標準価格 'x99'"_s));
    EXPECT_FALSE(refused.err.contains(u"'x100'"_s));
    // 150 − 100 = 50 refused rows are only counted, and the total of 150 is given as the reason
    // nothing is written.
    EXPECT_TRUE(refused.err.contains(
        u"ほかに 50 行を受け付けられません\n受け付けられない行が 150 行あるので、何も書きません"_s));
    EXPECT_TRUE(refused.out.isEmpty());
    // Only the two input files exist, so --check created nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// What export --format json writes, import reads back into a notebook that exports the same JSON,
// observations in the slots' order even where that is not the order of their dates.
TEST(Import, ReadsTheJsonExportBackExactly) {
    TestDir dir;
    QList<QStringList> products{
        record(u"牛乳"_s, u"198"_s,
               {{u"B店"_s, u"168"_s, u"2015/02/10"_s}, {u"A店"_s, u"178"_s, u"2014/05/01"_s}},
               u"特売日は水曜, \"安い\"\ttab"_s),
        record(u"卵"_s, QString(), {}),
        record(u"Ｔシャツ①"_s, u"-5"_s,
               {{QString(), u"980"_s, u"2016/01/01"_s}, {u"C店"_s, QString(), u"2016/01/02"_s}}),
        record(u"大きな額"_s, u"99999999999"_s, {{u"D"_s, u"-99999999999"_s, u"2016/01/03"_s}}),
    };
    const QString nb = dir.write(u"nb.txt"_s, cp932Lines(notebook(products)));
    const CliRun json =
        runCommand({u"export"_s, nb, u"--format"_s, u"json"_s, u"-o"_s, dir.file(u"nb.json"_s)});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const CliRun imported =
        runCommand({u"import"_s, dir.file(u"nb.json"_s), u"-o"_s, dir.file(u"back.txt"_s)});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    const CliRun again = runCommand({u"export"_s, dir.file(u"back.txt"_s), u"--format"_s, u"json"_s});
    // Exporting the imported notebook must give the same JSON bytes as the first export.
    EXPECT_EQ(again.out, dir.read(u"nb.json"_s));
    // The notebook matches the original except that each 2001/01/01 in it is replaced by
    // 2016/06/01.
    EXPECT_EQ(dir.read(u"back.txt"_s), dir.read(u"nb.txt"_s).replace("2001/01/01", "2016/06/01"));
}

// JSON written by other programs: keys in any order, keys the export does not write, escapes,
// numbers in any form, a key twice (the last one counts).
TEST(Import, ReadsJsonOfOtherWritersAsTheExportsOwn) {
    const struct {
        QByteArray json;
        QStringList record;
    } cases[] = {
        {R"({"note": {"x": [1, true, null, {"y": "z"}]}, "products": [
            {"observations": [{"date": "2016-01-02", "price": 1.5e2, "shop": "A\u5e97", "extra": []}],
             "memo": "tab\tquote\" slash\/", "standardPrice": "1,980", "name": "\u725b\u4e73"}]})",
         record(u"牛乳"_s, u"1980"_s, {{u"A店"_s, u"150"_s, u"2016/01/02"_s}}, u"tab\tquote\" slash/"_s)},
        {R"({"products": [{"name": "a", "standardPrice": -0, "observations": []}]})",
         record(u"a"_s, u"0"_s, {})},
        {R"({"products": [{"name": "a", "name": "b", "shop": "ignored", "observations": [{"price": 98}, {"date": "2016-01-01", "shop": 5, "price": 1}]}]})",
         QStringList()}, // the first observation has no date
        {R"({"products": [{"name": "b", "name": "c", "observations": [{"date": "2016-01-01", "price": 99999999999}]}]})",
         record(u"c"_s, QString(), {{QString(), u"99999999999"_s, u"2016/01/01"_s}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        TestDir dir;
        const QString path = dir.write(u"in.json"_s, c.json);
        const CliRun run = runCommand({u"import"_s, path, u"-o"_s, dir.file(u"nb.txt"_s)});
        if (c.record.isEmpty()) {
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.contains(u"products[0]: 記録日がありません"_s)) << run.err.toStdString();
            EXPECT_EQ(run.err.count(u"products[0]"_s), 1) << run.err.toStdString();
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(dir.read(u"nb.txt"_s), cp932Lines(notebook({c.record})));
    }
}

TEST(Import, RefusesJsonThatIsNotTheExportsShape) {
    TestDir dir;
    const struct {
        QByteArray json;
        QString reason;
    } cases[] = {
        {"{\"products\": [", u"JSON として読めません"_s},
        {"{\"items\": []}", u"JSON に \"products\" の配列がありません"_s},
        {"{\"products\": [{\"name\": \"a\", \"observations\": [{\"shop\": \"A\", \"price\": 1}]}]}",
         u"products[0]: 記録日がありません"_s},
        {"{\"products\": [{\"name\": \"a\", \"standardPrice\": \"¥1\"}]}", u"products[0]: 標準価格 '¥1'"_s},
        {"{\"products\": [{\"name\": \"a\"}]} x", u"JSON として読めません"_s},
        {"{\"products\": {\"name\": \"a\"}}", u"JSON に \"products\" の配列がありません"_s},
        {"{\"products\": [{\"name\": \"a\", \"observations\": [{\"price\": 1e400}]}]}",
         u"JSON として読めません"_s},
    };
    for (const auto& c : cases) {
        const QString path = dir.write(u"in.json"_s, c.json);
        const CliRun run = runCommand({u"import"_s, path, u"-o"_s, dir.file(u"nb.txt"_s)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        // No refusal creates the notebook.
        EXPECT_FALSE(dir.exists(u"nb.txt"_s));
    }
}

// Standard output takes an export in pieces as it is made, so that `export … | head -1` has its
// first line at once instead of after the whole notebook.
TEST(Export, HandsStandardOutputItsRowsInPiecesAsTheyAreMade) {
    TestDir dir;
    QList<QStringList> products;
    // 5000 products, so the output is far larger than the first piece may be.
    for (int i = 0; i < 5000; ++i)
        products << record(u"商品%1"_s.arg(i), u"100"_s, {{u"A店"_s, u"98"_s, u"2016/01/01"_s}});
    const QString nb = dir.write(u"nb.txt"_s, cp932Lines(notebook(products)));
    for (const QString& format : {u"csv"_s, u"json"_s}) {
        QList<QByteArray> pieces;
        CliEnvironment env;
        env.today = TestToday;
        // Each piece is copied, because the view passed in is only looked at here while the call
        // lasts.
        env.writeOut = [&](QByteArrayView piece) {
            pieces << piece.toByteArray();
            return QString();
        };
        ASSERT_EQ(runCli({u"export"_s, nb, u"--format"_s, format}, env), 0);
        // At least three pieces and a first piece under 100 KiB show the output was handed over
        // while it was being made; their join must equal a run that writes everything at once.
        EXPECT_GE(pieces.size(), 3);
        EXPECT_LT(pieces.first().size(), 100 * 1024);
        EXPECT_EQ(pieces.join(), runCommand({u"export"_s, nb, u"--format"_s, format}).out);
    }
}
