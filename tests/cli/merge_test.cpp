// Merging two notebooks: matching by name ignoring case, identical observations kept once, the
// newest five in date order, standard price and memo from A unless empty there.
#include "clitest.h"
#include "support/notebooklines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Old = u"2001/01/01"_s; // the empty slots' date in the inputs
// The date pricotta-cli gives emptied slots when it runs as a process.
const QString Today = QDate::currentDate().toString(u"yyyy/MM/dd"_s);

} // namespace

// Each case writes A and B as code page 932 notebooks, merges them into c.txt and compares the
// bytes with the expected notebook, so the order of products, of observations and of empty slots,
// and the slots' dates, all count.
TEST(Merge, CombinesProductsAsTheCasesSay) {
    const struct {
        const char* what;
        // Products of the first notebook, whose standard price and memo stay when both sides have
        // one and they differ.
        QList<QStringList> a;
        // B's values fill A's where A's are empty: in the third case the 200 and "B のメモ" come from
        // B, and no note is written.
        QList<QStringList> b;
        // In the fourth case, seven observations sorted by date run 3, 5, 2, 6, 4, 1, 7; the two
        // oldest, 3 and 5, drop, and on 2016/01/03 A's 2 stays before B's 6.
        QList<QStringList> merged;
        // Messages merge must write to standard error, with a.txt and b.txt written in place of
        // the real paths.
        QStringList notes;
    } cases[] = {
        {"a product only in B is appended as it is",
         {record(u"牛乳"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/05/01"_s}}, QString(), Old)},
         {record(u"卵"_s, QString(), {{u"B店"_s, u"200"_s, u"2015/01/01"_s}}, u"M"_s, Old)},
         {record(u"牛乳"_s, u"198"_s, {{u"A店"_s, u"178"_s, u"2014/05/01"_s}}, QString(), Old),
          record(u"卵"_s, QString(), {{u"B店"_s, u"200"_s, u"2015/01/01"_s}}, u"M"_s, Old)},
         {}},
        {"names match ignoring case; identical observations are kept once, the slots stay",
         {record(u"Milk"_s, u"198"_s,
                 {{u"B店"_s, u"170"_s, u"2015/01/01"_s}, {u"A店"_s, u"178"_s, u"2014/05/01"_s}}, QString(),
                 Old)},
         {record(u"MILK"_s, u"198.0"_s, {{u"A店"_s, u"178"_s, u"14/5/1"_s}}, QString(), Old)},
         {record(u"Milk"_s, u"198"_s,
                 {{u"B店"_s, u"170"_s, u"2015/01/01"_s}, {u"A店"_s, u"178"_s, u"2014/05/01"_s}}, QString(),
                 Old)},
         {}},
        {"a new observation puts both sides' in date order, the empty slots dated today",
         {record(u"牛乳"_s, QString(),
                 {{u"B店"_s, u"170"_s, u"2015/01/01"_s}, {u"A店"_s, u"178"_s, u"2014/05/01"_s}}, QString(),
                 Old)},
         {record(u"牛乳"_s, u"200"_s,
                 {{u"C店"_s, u"160"_s, u"2014/12/01"_s}, {u"A店"_s, u"178"_s, u"2014/05/01"_s}},
                 u"B のメモ"_s, Old)},
         {record(u"牛乳"_s, u"200"_s,
                 {{u"A店"_s, u"178"_s, u"2014/05/01"_s},
                  {u"C店"_s, u"160"_s, u"2014/12/01"_s},
                  {u"B店"_s, u"170"_s, u"2015/01/01"_s}},
                 u"B のメモ"_s)},
         {}},
        {"of more than five the newest five stay; same dates keep A before B",
         {record(u"米"_s, u"4000"_s,
                 {{u"A"_s, u"1"_s, u"2016/01/05"_s},
                  {u"A"_s, u"2"_s, u"2016/01/03"_s},
                  {u"A"_s, u"3"_s, u"2016/01/01"_s},
                  {u"A"_s, u"4"_s, u"2016/01/04"_s}},
                 u"Aのメモ"_s, Old)},
         {record(u"米"_s, u"4100"_s,
                 {{u"B"_s, u"5"_s, u"2016/01/02"_s},
                  {u"B"_s, u"6"_s, u"2016/01/03"_s},
                  {u"B"_s, u"7"_s, u"2016/01/06"_s}},
                 u"Bのメモ"_s, Old)},
         {record(u"米"_s, u"4000"_s,
                 {{u"A"_s, u"2"_s, u"2016/01/03"_s},
                  {u"B"_s, u"6"_s, u"2016/01/03"_s},
                  {u"A"_s, u"4"_s, u"2016/01/04"_s},
                  {u"A"_s, u"1"_s, u"2016/01/05"_s},
                  {u"B"_s, u"7"_s, u"2016/01/06"_s}},
                 u"Aのメモ"_s)},
         {u"「米」の標準価格が違います: a.txt は 4000、b.txt は 4100。a.txt の値を残しました"_s,
          u"「米」のメモが違います: a.txt は「Aのメモ」、b.txt は「Bのメモ」。a.txt の値を残しました"_s}},
        {"two products of B whose names differ in case stay two",
         {},
         {record(u"tea"_s, QString(), {{u"A"_s, u"1"_s, u"2016/01/01"_s}}, QString(), Old),
          record(u"TEA"_s, u"5"_s, {{u"B"_s, u"2"_s, u"2016/01/02"_s}}, QString(), Old)},
         {record(u"tea"_s, QString(), {{u"A"_s, u"1"_s, u"2016/01/01"_s}}, QString(), Old),
          record(u"TEA"_s, u"5"_s, {{u"B"_s, u"2"_s, u"2016/01/02"_s}}, QString(), Old)},
         {}},
    };
    // A fresh folder per case keeps one case's files out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        const QString a = dir.write(u"a.txt"_s, cp932Lines(notebook(c.a)));
        const QString b = dir.write(u"b.txt"_s, cp932Lines(notebook(c.b)));
        const CliRun run = runCommand({u"merge"_s, a, b, u"-o"_s, dir.file(u"c.txt"_s)});
        // A failed merge may leave no c.txt to compare, so the whole test stops here.
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(dir.read(u"c.txt"_s), cp932Lines(notebook(c.merged)));
        // The program names each notebook by the path it was given, so the placeholders are
        // replaced before searching.
        for (const QString& note : c.notes)
            EXPECT_TRUE(run.err.contains(QString(note).replace(u"a.txt"_s, a).replace(u"b.txt"_s, b)))
                << run.err.toStdString();
        // Counting the notes catches any unexpected conflict: the second case's 198 and 198.0 are
        // one amount, so it must write none.
        EXPECT_EQ(run.err.count(u"違います"_s), c.notes.size());
    }
}

// Each bad B is merged with good.txt as both input and output, so finding good.txt unchanged shows
// merge stopped before writing anything.
TEST(Merge, RefusesNotebooksItCouldNotWriteBackWhole) {
    TestDir dir;
    const QString good = dir.write(u"good.txt"_s, cp932Lines(notebook({record(u"牛乳"_s, QString(), {})})));
    // Two products, so that the cut falls only in the second and the first stays whole.
    QStringList cut = notebook({record(u"牛乳"_s, QString(), {}), record(u"卵"_s, QString(), {})});
    // Dropping the last three lines leaves the second product 15 of its 18 lines, as the expected
    // message says.
    cut.resize(cut.size() - 3);
    const QString incomplete = dir.write(u"cut.txt"_s, cp932Lines(cut));
    // The second product has an empty name; the first is complete, so the error is reported on the
    // second.
    const QString unnamed =
        dir.write(u"unnamed.txt"_s,
                  cp932Lines(notebook({record(u"牛乳"_s, QString(), {}), record(QString(), QString(), {})})));
    // A single shop name with none of a notebook's lines fails the check on its first line.
    const QString foreign = dir.write(u"shops.txt"_s, cp932Lines({u"A店"_s}));
    const struct {
        QString b;
        QString message;
    } cases[] = {
        {incomplete, incomplete + u" 20行目: 最後の商品が 15 行しかありません（1 商品は 18 行）"_s},
        {unnamed, unnamed + u" 20行目: 商品名が空です"_s},
        {foreign, foreign + u" 1行目: 当ソフトで作成されたデータではありません(ID)"_s},
        {dir.file(u"missing.txt"_s), u"ファイル "_s + dir.file(u"missing.txt"_s) + u" は開けません。"_s},
    };
    // The missing file gives the message that the file cannot be opened.
    for (const auto& c : cases) {
        const CliRun run = runCommand({u"merge"_s, good, c.b, u"-o"_s, good});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(dir.read(u"good.txt"_s), cp932Lines(notebook({record(u"牛乳"_s, QString(), {})})));
    }
}

TEST(Merge, WritesOverOnlyANotebookOrAnEmptyFile) {
    TestDir dir;
    const QString a = dir.write(u"a.txt"_s, cp932Lines(notebook({record(u"牛乳"_s, QString(), {})})));
    const QString data = dir.write(u"data.csv"_s, "商品名\r\n");
    const CliRun refused = runCommand({u"merge"_s, a, a, u"-o"_s, data});
    // Status 2, not the 1 of a bad input, and the CSV is left byte for byte as it was.
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(dir.read(u"data.csv"_s), QByteArray("商品名\r\n"));

    const QString empty = dir.write(u"empty.txt"_s, QByteArray());
    // An empty file may be written over; merging a notebook with itself changes nothing, so the
    // result equals a.txt.
    EXPECT_EQ(runCommand({u"merge"_s, a, a, u"-o"_s, empty}).status, 0);
    EXPECT_EQ(dir.read(u"empty.txt"_s), dir.read(u"a.txt"_s));
}

// A notebook may hold names that differ only in case (a hand edit, an older file): each product
// of it stays one product, and the one of the same name is found before one that differs in case.
TEST(Merge, NeverMergesTwoProductsOfOneNotebook) {
    // Full-width Ｔ and ｔ differ only in case, so matching must ignore case beyond ASCII.
    const QStringList upper =
        record(u"Ｔシャツ"_s, u"980"_s, {{u"A店"_s, u"900"_s, u"2016/01/01"_s}}, u"大"_s, Old);
    const QStringList lower =
        record(u"ｔシャツ"_s, u"500"_s, {{u"B店"_s, u"450"_s, u"2016/02/01"_s}}, u"小"_s, Old);
    const struct {
        const char* what;
        QList<QStringList> a;
        QList<QStringList> b;
        // An expected product dated Today is one whose observations merge changed; one still dated
        // Old was left as it was.
        QList<QStringList> merged;
    } cases[] = {
        {"a notebook merged with itself", {upper, lower}, {upper, lower}, {upper, lower}},
        {"the same name first, though another differs only in case",
         {upper, lower},
         {record(u"ｔシャツ"_s, QString(), {{u"C店"_s, u"400"_s, u"2016/03/01"_s}}, QString(), Old)},
         {upper, record(u"ｔシャツ"_s, u"500"_s,
                        {{u"B店"_s, u"450"_s, u"2016/02/01"_s}, {u"C店"_s, u"400"_s, u"2016/03/01"_s}},
                        u"小"_s, Today)}},
        {"of two products of B, only one goes into the product of A that differs in case",
         {upper},
         {record(u"ｔシャツ"_s, QString(), {{u"C店"_s, u"400"_s, u"2016/03/01"_s}}, QString(), Old), lower},
         {record(u"Ｔシャツ"_s, u"980"_s,
                 {{u"A店"_s, u"900"_s, u"2016/01/01"_s}, {u"C店"_s, u"400"_s, u"2016/03/01"_s}}, u"大"_s,
                 Today),
          lower}},
    };
    // These runs use runProgram because some expected records carry Today, the date the program
    // gives when it runs as a process.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        const QString a = dir.write(u"a.txt"_s, cp932Lines(notebook(c.a)));
        const QString b = dir.write(u"b.txt"_s, cp932Lines(notebook(c.b)));
        const ProgramRun run = runProgram({u"merge"_s, a, b, u"-o"_s, dir.file(u"c.txt"_s)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(dir.read(u"c.txt"_s), cp932Lines(notebook(c.merged)));
    }
    // merge X X -o X writes X unchanged.
    TestDir dir;
    const QString x = dir.write(u"x.txt"_s, cp932Lines(notebook({upper, lower})));
    // The same file is both inputs and the output, so merge reads it whole before writing it back.
    const ProgramRun run = runProgram({u"merge"_s, x, x, u"-o"_s, x});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(dir.read(u"x.txt"_s), cp932Lines(notebook({upper, lower})));
}

// 〜 − and the others that Linux text gives are code page 932's ～ － once they enter a code page
// 932 notebook, by merge and by import --into; a notebook already in UTF-8 keeps what comes.
TEST(Merge, GivesTextEnteringACodePage932NotebookItsTwins) {
    // The CSV columns import reads, one row carrying what the incoming notebook holds.
    const QString csvHeader = u"商品名,標準価格,店名,時価,記録日,メモ\r\n"_s;
    const QStringList wave =
        record(u"みかん～箱"_s, QString(), {{u"A店"_s, u"900"_s, u"2016/01/01"_s}}, QString(), Old);
    // The emoji stands outside code page 932, so only a UTF-8 notebook can hold it; it must come
    // through unchanged.
    const QStringList apple = record(u"りんご🍎"_s, QString(), {}, QString(), Old);
    const struct {
        const char* what;
        QByteArray target;
        // Written in UTF-8, with the Linux forms of the wave dash, minus and other signs.
        QByteArray incomingNotebook; // merged into the target
        QString incomingCsv;         // imported into it
        QByteArray result;
    } cases[] = {
        {"a code page 932 notebook stays one; the names are one product", cp932Lines(notebook({wave})),
         utf8Lines(notebook({record(u"みかん〜箱"_s, u"1000"_s, {{u"店−1"_s, u"850"_s, u"2016/02/01"_s}},
                                    u"‖—¢£¬"_s, Old)})),
         csvHeader + u"みかん〜箱,1000,店−1,850,2016/02/01,‖—¢£¬\r\n"_s,
         cp932Lines(notebook(
             {record(u"みかん～箱"_s, u"1000"_s,
                     {{u"A店"_s, u"900"_s, u"2016/01/01"_s}, {u"店－1"_s, u"850"_s, u"2016/02/01"_s}},
                     u"∥―￠￡￢"_s, Today)}))},
        {"a new product takes the twins too", cp932Lines(notebook({wave})),
         utf8Lines(notebook({record(u"波〜"_s, QString(), {}, QString(), Today)})),
         csvHeader + u"波〜,,,,,\r\n"_s,
         cp932Lines(notebook({wave, record(u"波～"_s, QString(), {}, QString(), Today)}))},
        {"a UTF-8 notebook keeps the text as it comes, names still match", utf8Lines(notebook({wave, apple})),
         utf8Lines(notebook(
             {record(u"みかん〜箱"_s, QString(), {{u"店−1"_s, u"850"_s, u"2016/02/01"_s}}, QString(), Old)})),
         csvHeader + u"みかん〜箱,,店−1,850,2016/02/01,\r\n"_s,
         utf8Lines(
             notebook({record(u"みかん～箱"_s, QString(),
                              {{u"A店"_s, u"900"_s, u"2016/01/01"_s}, {u"店−1"_s, u"850"_s, u"2016/02/01"_s}},
                              QString(), Today),
                       apple}))},
    };
    // Each case checks merge and import --into against one expected result, so both paths must
    // give the same twins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        const QString target = dir.write(u"target.txt"_s, c.target);
        const QString incoming = dir.write(u"incoming.txt"_s, c.incomingNotebook);
        const ProgramRun merged =
            runProgram({u"merge"_s, target, incoming, u"-o"_s, dir.file(u"merged.txt"_s)});
        ASSERT_EQ(merged.status, 0) << merged.err.toStdString();
        EXPECT_EQ(dir.read(u"merged.txt"_s), c.result) << "merge";

        // The UTF-8 byte order mark marks the CSV as UTF-8 before its text.
        const QString csv = dir.write(u"in.csv"_s, "\xEF\xBB\xBF" + c.incomingCsv.toUtf8());
        // With --into the import writes into the target itself, so target.txt is what is compared
        // next.
        const ProgramRun imported = runProgram({u"import"_s, csv, u"--into"_s, target});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        EXPECT_EQ(dir.read(u"target.txt"_s), c.result) << "import --into";
    }
}
