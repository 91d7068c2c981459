// The shopping plan: known answers on small notebooks (the exact choice where the greedy one is
// wrong, ties, old prices, quantities, unknown lines, --only), the JSON's shape, the exact shop
// choice against trying every set, and the program reading its list from standard input.
#include "cli/command.h"
#include "clitest.h"
#include "prices/planformats.h"
#include "prices/shopchoice.h"
#include "support/notebooklines.h"

#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct PlanRun {
    int status = -1;
    QString out;
    QString err;
};

// `plan` on the products and the list lines, with a shop list when one is given.
PlanRun plan(const QList<QStringList>& products, const QStringList& list, const QStringList& options = {},
             const QStringList& shopList = {}) {
    TestDir dir;
    const QString nb = dir.write(u"nb.txt"_s, cp932Lines(notebook(products)));
    const QString listPath = dir.write(u"list.txt"_s, list.join(u"\r\n"_s).toUtf8());
    CliEnvironment env;
    env.today = TestToday;
    if (!shopList.isEmpty())
        env.shopListFile = dir.write(u"shops.txt"_s, cp932Lines(shopList));
    PlanRun run;
    run.status = runCli(QStringList{u"plan"_s, nb, listPath} + options, env);
    run.out = QString::fromUtf8(env.out);
    run.err = QString::fromUtf8(env.err);
    return run;
}

QString json(const QList<QStringList>& products, const QStringList& list, const QStringList& options = {},
             const QStringList& shopList = {}) {
    const PlanRun r = plan(products, list, QStringList{u"--format"_s, u"json"_s} + options, shopList);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return r.out;
}

// Four items: A店 has them all at 100; B店 the first two at 50, C店 the last two at 50, each 200
// for the others. The greedy choice takes A店 first (it has everything) and ends at 300 with two
// shops; B店 and C店 together cost 200.
const QList<QStringList> GreedyTrap{
    record(u"米"_s, QString(),
           {{u"A店"_s, u"100"_s, u"2016/05/01"_s},
            {u"B店"_s, u"50"_s, u"2016/05/01"_s},
            {u"C店"_s, u"200"_s, u"2016/05/01"_s}}),
    record(u"麦"_s, QString(),
           {{u"A店"_s, u"100"_s, u"2016/05/01"_s},
            {u"B店"_s, u"50"_s, u"2016/05/01"_s},
            {u"C店"_s, u"200"_s, u"2016/05/01"_s}}),
    record(u"豆"_s, QString(),
           {{u"A店"_s, u"100"_s, u"2016/05/01"_s},
            {u"B店"_s, u"200"_s, u"2016/05/01"_s},
            {u"C店"_s, u"50"_s, u"2016/05/01"_s}}),
    record(u"粟"_s, QString(),
           {{u"A店"_s, u"100"_s, u"2016/05/01"_s},
            {u"B店"_s, u"200"_s, u"2016/05/01"_s},
            {u"C店"_s, u"50"_s, u"2016/05/01"_s}}),
};

} // namespace

TEST(Plan, TwoShopsAreChosenExactlyWhereTheGreedyChoiceIsWrong) {
    const QString two = json(GreedyTrap, {u"米"_s, u"麦"_s, u"豆"_s, u"粟"_s}, {u"--shops"_s, u"2"_s});
    EXPECT_TRUE(two.contains(u"\"total\": 200,"_s)) << two.toStdString();
    EXPECT_TRUE(two.contains(u"{\"shop\": \"B店\", \"subtotal\": 100"_s)) << two.toStdString();
    EXPECT_TRUE(two.contains(u"{\"shop\": \"C店\", \"subtotal\": 100"_s)) << two.toStdString();
    // One shop: A店 has everything; the best single shop is the same.
    const QString one = json(GreedyTrap, {u"米"_s, u"麦"_s, u"豆"_s, u"粟"_s}, {u"--shops"_s, u"1"_s});
    EXPECT_TRUE(one.contains(u"\"total\": 400,"_s)) << one.toStdString();
    EXPECT_TRUE(one.contains(u"\"single_shop\": {\"shop\": \"A店\", \"total\": 400, \"missing\": []}"_s));
}

TEST(Plan, WritesTheJsonObjectWithEveryPart) {
    const QList<QStringList> products{
        record(u"牛乳 1L"_s, u"220"_s,
               {{u"A店"_s, u"198"_s, u"2016/05/01"_s}, {u"B店"_s, u"178"_s, u"2015/01/10"_s}}),
        record(u"卵"_s, u"250"_s, {{u"B店"_s, u"230"_s, u"2016/04/01"_s}}),
        record(u"お米"_s, u"4000"_s, {}),
    };
    EXPECT_EQ(
        json(products, {u"# 週末"_s, u""_s, u"牛乳 1L ×2"_s, u"卵"_s, u"お米"_s}),
        u"{\n"
        u"  \"shops\": [\n"
        u"    {\"shop\": \"A店\", \"subtotal\": 396, \"items\": [\n"
        u"      {\"name\": \"牛乳 1L\", \"price\": 198, \"quantity\": 2, \"date\": \"2016-05-01\", \"old\": "
        u"false}]},\n"
        u"    {\"shop\": \"B店\", \"subtotal\": 230, \"items\": [\n"
        u"      {\"name\": \"卵\", \"price\": 230, \"quantity\": 1, \"date\": \"2016-04-01\", \"old\": "
        u"false}]}\n"
        u"  ],\n"
        u"  \"total\": 626,\n"
        // B店's old price of 牛乳 counts for a plan that goes to B店 alone.
        u"  \"single_shop\": {\"shop\": \"B店\", \"total\": 586, \"missing\": [\"お米\"]},\n"
        u"  \"standard_total\": 4690,\n"
        u"  \"unpriced\": [\"お米\"],\n"
        u"  \"unknown\": [],\n"
        u"  \"proven\": true\n"
        u"}\n"_s);
}

TEST(Plan, KnownAnswers) {
    const QList<QStringList> products{
        // Equal prices at A店 and B店; 卵 only at B店: one shop does.
        record(u"牛乳"_s, QString(),
               {{u"A店"_s, u"180"_s, u"2016/05/01"_s}, {u"B店"_s, u"180"_s, u"2016/05/02"_s}}),
        record(u"卵"_s, QString(), {{u"B店"_s, u"200"_s, u"2016/05/01"_s}}),
        // A店's newest price counts (120), not its cheaper older one; C店's 90 is old and a current
        // price exists, so it is not used.
        record(u"パン"_s, QString(),
               {{u"A店"_s, u"80"_s, u"2016/01/01"_s},
                {u"A店"_s, u"120"_s, u"2016/05/01"_s},
                {u"C店"_s, u"90"_s, u"2015/03/01"_s}}),
        // Only an old price: used, and marked.
        record(u"塩"_s, QString(), {{u"C店"_s, u"100"_s, u"2014/12/01"_s}}),
        record(u"砂糖"_s, QString(), {{u"D店"_s, u"150"_s, u"2016/05/01"_s}}),
    };
    const struct {
        const char* what;
        QStringList list;
        QStringList options;
        QStringList shopList;
        QStringList expected; // parts of the JSON
    } cases[] = {
        {"a tie goes to the shop the list already visits",
         {u"牛乳"_s, u"卵"_s},
         {},
         {},
         {u"\"shops\": [\n    {\"shop\": \"B店\", \"subtotal\": 380"_s}},
        {"a tie between shops goes to the shop list's order",
         {u"牛乳"_s},
         {},
         {u"B店"_s, u"A店"_s},
         {u"{\"shop\": \"B店\", \"subtotal\": 180"_s}},
        {"without a shop list, to the order the shops first appear",
         {u"牛乳"_s},
         {},
         {},
         {u"{\"shop\": \"A店\", \"subtotal\": 180"_s}},
        {"a shop's newest price; an old one only where nothing newer is known",
         {u"パン"_s, u"塩"_s},
         {},
         {},
         {u"{\"name\": \"パン\", \"price\": 120"_s,
          u"{\"name\": \"塩\", \"price\": 100, \"quantity\": 1, \"date\": \"2014-12-01\", \"old\": true}"_s}},
        {"with --months 24 the older price is current again",
         {u"パン"_s},
         {u"--months"_s, u"24"_s},
         {},
         {u"{\"shop\": \"C店\", \"subtotal\": 90"_s}},
        {"quantities multiply, written either way, and add up",
         {u"卵 x2"_s, u"卵 ×3"_s},
         {},
         {},
         {u"\"price\": 200, \"quantity\": 5"_s, u"\"total\": 1000,"_s}},
        {"--only keeps to the shops named",
         {u"牛乳"_s, u"卵"_s, u"砂糖"_s},
         {u"--only"_s, u"A店,D店"_s},
         {},
         {u"{\"shop\": \"A店\", \"subtotal\": 180"_s, u"{\"shop\": \"D店\", \"subtotal\": 150"_s,
          u"\"unpriced\": [\"卵\"]"_s}},
        {"a limit of shops leaves out the fewest items",
         {u"牛乳"_s, u"卵"_s, u"砂糖"_s},
         {u"--shops"_s, u"1"_s},
         {},
         {u"{\"shop\": \"B店\", \"subtotal\": 380"_s, u"\"unpriced\": [\"砂糖\"]"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = json(products, c.list, c.options, c.shopList);
        for (const QString& part : c.expected)
            EXPECT_TRUE(out.contains(part)) << part.toStdString() << "\n" << out.toStdString();
    }
}

TEST(Plan, TextMarksOldPricesAndNamesWhatHasNoPrice) {
    const QList<QStringList> products{
        record(u"塩"_s, u"120"_s, {{u"C店"_s, u"100"_s, u"2014/12/01"_s}}),
        record(u"お米"_s, QString(), {}),
    };
    const PlanRun r = plan(products, {u"塩"_s, u"お米"_s});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, u"店名  商品名  単価  数量  金額       記録日\n"
                     u"----  ------  ----  ----  ----  -----------\n"
                     u"C店   塩       100     1   100  2014/12/01※\n"
                     u"      小計                 100\n"
                     u"合計: 100 円（1 店、1 品）\n"
                     u"1 店で買うなら: C店 で 100 円（ない品: お米）\n"
                     u"標準価格なら: 120 円\n"
                     u"標準価格より 20 円お得\n"
                     u"価格の分からない品: お米\n"
                     u"※ 古い価格: 2015/06/01 以前の記録で、回る店にはそれより新しい価格がありません\n"_s);
}

TEST(Plan, AnUnknownLineIsNamedWithTheClosestNamesAndTheRestIsPlanned) {
    const QList<QStringList> products{
        record(u"牛乳 1L"_s, QString(), {{u"A店"_s, u"198"_s, u"2016/05/01"_s}}),
        record(u"低脂肪牛乳"_s, QString(), {{u"A店"_s, u"168"_s, u"2016/05/01"_s}}),
        record(u"卵"_s, QString(), {{u"A店"_s, u"200"_s, u"2016/05/01"_s}}),
    };
    const PlanRun r = plan(products, {u"卵"_s, u"牛乳"_s, u"ぎゅうにゅう"_s}, {u"--format"_s, u"json"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(
        u"list.txt 2行目: 「牛乳」はノートにない商品です\n  もしかして: 牛乳 1L、低脂肪牛乳\n"_s))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"3行目: 「ぎゅうにゅう」はノートにない商品です\n"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"\"total\": 200,"_s));
    EXPECT_TRUE(
        r.out.contains(u"\"unknown\": [{\"line\": 2, \"text\": \"牛乳\", \"closest\": [\"牛乳 1L\", "
                       u"\"低脂肪牛乳\"]}, {\"line\": 3, \"text\": \"ぎゅうにゅう\", \"closest\": []}]"_s))
        << r.out.toStdString();
}

TEST(Plan, TheProgramReadsTheListFromStandardInput) {
    TestDir dir;
    const QString nb = dir.write(
        u"nb.txt"_s,
        cp932Lines(notebook({record(u"Milk"_s, QString(), {{u"A店"_s, u"150"_s, u"2016/05/01"_s}})})));
    QProcess p;
    p.setProcessEnvironment(programEnvironment(JapaneseLocale));
    p.start(QStringLiteral(PRICOTTA_CLI_PROGRAM), {u"plan"_s, nb, u"-"_s, u"--format"_s, u"csv"_s});
    // Code page 932 as the notebooks; the name matches ignoring case.
    p.write(QByteArray("\x83\x81\x83\x82\r\nMILK \x81\x7e\x32\r\n"));
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(
        p.readAllStandardOutput(),
        QByteArray("\xEF\xBB\xBF") +
            QStringLiteral(
                u"店名,商品名,単価,数量,金額,記録日,古い価格,備考\r\nA店,Milk,150,2,300,2016/05/01,古い,\r\n"
                u",メモ,,,,,,ノートにない品\r\n")
                .toUtf8());
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u"標準入力 1行目: 「メモ」"_s));
}

// Small random sets of offers: the search's set equals the best of all sets of at most K shops
// under the same order of preference (fewest left out, lowest cost, fewest shops, earliest).
TEST(ShopChoice, FindsTheSameSetAsTryingEverySet) {
    QRandomGenerator random(7);
    for (int round = 0; round < 1500; ++round) {
        const int shops = 1 + int(random.bounded(round < 300 ? 8 : 11));
        const int items = 1 + int(random.bounded(round < 300 ? 6 : 9));
        QList<QList<ShopChoice::Offer>> offers(shops);
        for (int i = 0; i < items; ++i) {
            for (int s = 0; s < shops; ++s) {
                if (random.bounded(3) == 0)
                    offers[s].append({i, AmountDifference(1 + random.bounded(4)) * 10});
            }
        }
        const int maxShops = 1 + int(random.bounded(round < 300 ? 3 : 6));
        struct Best {
            int missing = 1 << 30;
            AmountDifference cost = 0;
            int size = 0;
            QList<int> set;
        } best;
        for (int mask = 0; mask < (1 << shops); ++mask) {
            QList<int> set;
            for (int s = 0; s < shops; ++s)
                if (mask & (1 << s))
                    set << s;
            if (set.size() > maxShops)
                continue;
            int missing = 0;
            AmountDifference cost = 0;
            for (int i = 0; i < items; ++i) {
                std::optional<AmountDifference> low;
                for (const int s : set)
                    for (const ShopChoice::Offer& o : offers[s])
                        if (o.item == i && (!low || o.cost < *low))
                            low = o.cost;
                missing += low ? 0 : 1;
                cost += low.value_or(0);
            }
            const auto key = std::make_tuple(missing, cost, int(set.size()));
            const auto bestKey = std::make_tuple(best.missing, best.cost, best.size);
            if (key < bestKey || (key == bestKey && set < best.set))
                best = {missing, cost, int(set.size()), set};
        }
        ShopChoice choice(items, offers);
        ASSERT_EQ(choice.choose(maxShops), best.set) << "round " << round;
    }
}

namespace {

// A day before the day the program runs on (a process runs on the machine's day).
QString ago(int days) {
    return QDate::currentDate().addDays(-days).toString(u"yyyy/MM/dd"_s);
}

// `plan` run as a process on a notebook (code page 932 unless bytes are given) and a list in UTF-8.
ProgramRun planProcess(const QByteArray& notebookBytes, const QStringList& list,
                       const QStringList& options = {}, int waitSeconds = 60) {
    TestDir dir;
    const QString nb = dir.write(u"nb.txt"_s, notebookBytes);
    const QString listPath = dir.write(u"list.txt"_s, (list.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    return runProgram(QStringList{u"plan"_s, nb, listPath} + options, QString(), QByteArray(), waitSeconds);
}

ProgramRun planProcess(const QList<QStringList>& products, const QStringList& list,
                       const QStringList& options = {}) {
    return planProcess(cp932Lines(notebook(products)), list, options);
}

} // namespace

// Fault 7: a line that names no product is on every output, as typed, with the names it may mean,
// under its own heading; standard error still names it and the status is 1.
TEST(PlanProgram, LinesThatNameNoProductAreListedInEveryOutput) {
    const QList<QStringList> products{
        record(u"牛乳 1L"_s, QString(), {{u"A店"_s, u"198"_s, ago(10)}}),
        record(u"卵"_s, QString(), {{u"A店"_s, u"200"_s, ago(10)}}),
    };
    const QStringList list{u"卵"_s, u"牛乳"_s, u"ぎゅうにゅう <b>"_s};
    for (const QString& format : {u"text"_s, u"csv"_s, u"json"_s, u"html"_s}) {
        SCOPED_TRACE(format.toStdString());
        const ProgramRun r = planProcess(products, list, {u"--format"_s, format});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(u"2行目: 「牛乳」はノートにない商品です"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"ノートにない品"_s) || format == u"json"_s) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u"牛乳 1L"_s)) << r.out.toStdString(); // the suggestion
        if (format == u"html"_s)
            EXPECT_TRUE(r.out.contains(u"ぎゅうにゅう &lt;b&gt;"_s)) << r.out.toStdString();
        else
            EXPECT_TRUE(r.out.contains(u"ぎゅうにゅう <b>"_s)) << r.out.toStdString();
    }
    const ProgramRun text = planProcess(products, list);
    EXPECT_TRUE(
        text.out.contains(u"\nノートにない品:\n  牛乳（もしかして: 牛乳 1L）\n  ぎゅうにゅう <b>\n"_s))
        << text.out.toStdString();
    const ProgramRun csv = planProcess(products, list, {u"--format"_s, u"csv"_s});
    EXPECT_TRUE(csv.out.contains(u"\r\n,牛乳,,,,,,ノートにない品（もしかして: 牛乳 1L）\r\n"_s))
        << csv.out.toStdString();
    const ProgramRun json = planProcess(products, list, {u"--format"_s, u"json"_s});
    EXPECT_TRUE(
        json.out.contains(u"\"unknown\": [{\"line\": 2, \"text\": \"牛乳\", \"closest\": [\"牛乳 1L\"]}, "
                          u"{\"line\": 3, \"text\": \"ぎゅうにゅう <b>\", \"closest\": []}]"_s))
        << json.out.toStdString();
    const ProgramRun html = planProcess(products, list, {u"--format"_s, u"html"_s});
    const qsizetype heading = html.out.indexOf(u"<h2><span>ノートにない品</span></h2>"_s);
    ASSERT_GE(heading, 0) << html.out.toStdString();
    EXPECT_GT(
        html.out.indexOf(
            u"<input type=\"checkbox\"><span class=\"name\">牛乳 <span class=\"note\">もしかして: 牛乳 1L</span>"_s,
            heading),
        heading)
        << html.out.toStdString();
}

// Fault 8: an old price counts wherever the plan's own shops have no newer one; an item with a
// price at a shop the plan visits is never missing or unpriced.
TEST(PlanProgram, AnOldPriceCountsWhereThePlansShopsHaveNoNewerOne) {
    const QList<QStringList> products{
        // 牛乳: old at A店 (before the cut-off 2015/06/01), current at B店.
        record(u"牛乳"_s, QString(), {{u"A店"_s, u"100"_s, ago(800)}, {u"B店"_s, u"500"_s, ago(10)}}),
        record(u"卵"_s, QString(), {{u"A店"_s, u"200"_s, ago(10)}}),
        record(u"塩"_s, QString(), {{u"C店"_s, u"80"_s, ago(900)}, {u"A店"_s, u"90"_s, ago(880)}}),
    };
    const struct {
        const char* what;
        QStringList list;
        QStringList options;
        QStringList expected;
        QStringList unexpected;
    } cases[] = {
        {"one shop: A店, and 牛乳 bought there at its old price",
         {u"牛乳"_s, u"卵"_s},
         {u"--shops"_s, u"1"_s},
         {u"{\"shop\": \"A店\", \"subtotal\": 300"_s,
          u"{\"name\": \"牛乳\", \"price\": 100, \"quantity\": 1, \"date\": \""_s +
              ago(800).replace(u'/', u'-') + u"\", \"old\": true}"_s,
          u"\"unpriced\": []"_s, u"\"single_shop\": {\"shop\": \"A店\", \"total\": 300, \"missing\": []}"_s},
         {u"B店"_s}},
        {"only A店 allowed: the old price there",
         {u"牛乳"_s},
         {u"--only"_s, u"A店"_s},
         {u"{\"shop\": \"A店\", \"subtotal\": 100"_s, u"\"unpriced\": []"_s},
         {}},
        {"no limit: the current price where the plan can go",
         {u"牛乳"_s, u"卵"_s},
         {},
         {u"{\"shop\": \"B店\", \"subtotal\": 500"_s, u"{\"shop\": \"A店\", \"subtotal\": 200"_s,
          u"\"unpriced\": []"_s},
         {}},
        {"one shop for 牛乳 alone: the current price before the old one",
         {u"牛乳"_s},
         {u"--shops"_s, u"1"_s},
         {u"{\"shop\": \"B店\", \"subtotal\": 500"_s, u"\"unpriced\": []"_s},
         {}},
        {"only old prices: the cheapest of the plan's shops",
         {u"塩"_s, u"卵"_s},
         {u"--shops"_s, u"1"_s},
         {u"{\"shop\": \"A店\", \"subtotal\": 290"_s, u"\"unpriced\": []"_s, u"\"missing\": []"_s},
         {}},
        {"the best single shop counts its old prices",
         {u"牛乳"_s, u"卵"_s},
         {},
         {u"\"single_shop\": {\"shop\": \"A店\", \"total\": 300, \"missing\": []}"_s},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = planProcess(products, c.list, QStringList{u"--format"_s, u"json"_s} + c.options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        for (const QString& part : c.expected)
            EXPECT_TRUE(r.out.contains(part)) << part.toStdString() << "\n" << r.out.toStdString();
        for (const QString& part : c.unexpected)
            EXPECT_FALSE(r.out.contains(part)) << part.toStdString() << "\n" << r.out.toStdString();
    }
    const ProgramRun text = planProcess(products, {u"牛乳"_s, u"卵"_s}, {u"--shops"_s, u"1"_s});
    EXPECT_FALSE(text.out.contains(u"価格の分からない品"_s)) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains(u"ない品"_s)) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(ago(800) + u"※"_s)) << text.out.toStdString();
}

// Fault 3, the plan's part: of two names that differ only in case, the line's exact one.
TEST(PlanProgram, AnExactNameGoesBeforeOneThatIgnoresCase) {
    const QList<QStringList> products{
        record(u"ｔシャツ"_s, QString(), {{u"A店"_s, u"1000"_s, ago(10)}}),
        record(u"Ｔシャツ"_s, QString(), {{u"A店"_s, u"2000"_s, ago(10)}}),
    };
    const auto total = [&](const QString& line) {
        const ProgramRun r = planProcess(products, {line}, {u"--format"_s, u"json"_s});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return r.out;
    };
    EXPECT_TRUE(total(u"Ｔシャツ"_s).contains(u"{\"name\": \"Ｔシャツ\", \"price\": 2000"_s));
    EXPECT_TRUE(total(u"ｔシャツ"_s).contains(u"{\"name\": \"ｔシャツ\", \"price\": 1000"_s));
    EXPECT_TRUE(
        total(u"Ｔシャツ ×2"_s).contains(u"{\"name\": \"Ｔシャツ\", \"price\": 2000, \"quantity\": 2"_s));
    // No exact name: the first that ignores case, in notebook order.
    const QList<QStringList> other{
        record(u"Milk"_s, QString(), {{u"A店"_s, u"150"_s, ago(10)}}),
        record(u"MILK"_s, QString(), {{u"A店"_s, u"250"_s, ago(10)}}),
    };
    const ProgramRun r = planProcess(other, {u"milk"_s}, {u"--format"_s, u"json"_s});
    EXPECT_TRUE(r.out.contains(u"{\"name\": \"Milk\", \"price\": 150"_s)) << r.out.toStdString();
}

// Fault 4, the plan's part: a code page 932 notebook's "～" (U+FF5E) is what a list typed on Linux
// writes as "〜" (U+301C); a notebook in UTF-8 keeps the two apart.
TEST(PlanProgram, ACodePage932NotebookMatchesTheListsLookAlikes) {
    const QList<QStringList> products{record(u"ケーキ～"_s, QString(), {{u"A店"_s, u"300"_s, ago(10)}})};
    const ProgramRun cp932 =
        planProcess(cp932Lines(notebook(products)), {u"ケーキ〜"_s}, {u"--format"_s, u"json"_s});
    EXPECT_EQ(cp932.status, 0) << cp932.err.toStdString();
    EXPECT_TRUE(cp932.out.contains(u"{\"name\": \"ケーキ～\", \"price\": 300"_s)) << cp932.out.toStdString();

    QByteArray utf8 = "\xEF\xBB\xBF";
    for (const QString& line : notebook(products))
        utf8 += line.toUtf8() + "\r\n";
    const ProgramRun marked = planProcess(utf8, {u"ケーキ〜"_s}, {u"--format"_s, u"json"_s});
    EXPECT_EQ(marked.status, 1);
    EXPECT_TRUE(marked.out.contains(u"\"text\": \"ケーキ〜\""_s)) << marked.out.toStdString();
}

// Fault 17: the search for the shops ends (100 items over 60 shops at --shops 15 did not), and a
// line too long to be a mistyped name is compared with no name.
TEST(PlanProgram, TheSearchForTheShopsEndsAndSaysWhetherItIsProven) {
    QList<QStringList> products;
    QStringList list;
    QRandomGenerator random(17);
    for (int i = 0; i < 100; ++i) {
        QList<Seen> seen;
        for (int j = 0; j < 5; ++j)
            seen.append(
                {u"店%1"_s.arg(random.bounded(60)), QString::number(100 + random.bounded(100)), ago(10 + j)});
        products << record(u"品%1"_s.arg(i), QString(), seen);
        list << u"品%1"_s.arg(i);
    }
    for (const QString& shops : {u"12"_s, u"15"_s}) {
        const ProgramRun r = planProcess(cp932Lines(notebook(products)), list,
                                         {u"--format"_s, u"json"_s, u"--shops"_s, shops}, 60);
        ASSERT_EQ(r.status, 0) << "did not end: --shops " << shops.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(u"\"proven\": true"_s) || r.out.contains(u"\"proven\": false"_s));
    }
    const ProgramRun small =
        planProcess(QList<QStringList>{record(u"卵"_s, QString(), {{u"A店"_s, u"200"_s, ago(10)}})},
                    {u"卵"_s}, {u"--format"_s, u"json"_s});
    EXPECT_TRUE(small.out.contains(u"\"proven\": true"_s)) << small.out.toStdString();

    const QString long_ = u"卵"_s.repeated(250);
    const ProgramRun r =
        planProcess(QList<QStringList>{record(u"卵"_s, QString(), {{u"A店"_s, u"200"_s, ago(10)}})}, {long_},
                    {u"--format"_s, u"json"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains(u"\"closest\": []"_s)) << r.out.toStdString();
}

// A search stopped at its limit gives the best set found and says it is not proven; without a
// limit, old prices weighed as the plan weighs them, the same set as trying every set.
TEST(ShopChoice, StopsAtItsLimitWithTheBestSetFound) {
    QRandomGenerator random(3);
    const int shops = 40;
    const int items = 30;
    QList<QList<ShopChoice::Offer>> offers(shops);
    for (int i = 0; i < items; ++i) {
        for (int k = 0; k < 4; ++k)
            offers[int(random.bounded(shops))].append({i, AmountDifference(100 + random.bounded(100))});
    }
    ShopChoice limited(items, offers);
    const QList<int> some = limited.choose(6, {5, 0});
    EXPECT_FALSE(limited.proven());
    EXPECT_FALSE(some.isEmpty());
    EXPECT_LE(some.size(), 6);
    ShopChoice full(2, {{{0, 10}}, {{0, 5}, {1, 5}}});
    EXPECT_EQ(full.choose(1), QList<int>{1});
    EXPECT_TRUE(full.proven());
}

// A plan whose search ended at its limits says so in every format.
TEST(PlanFormats, APlanNotProvenSaysSo) {
    ShoppingPlan plan;
    plan.proven = false;
    const QString note = notProvenText();
    EXPECT_TRUE(planText(plan).contains(note));
    EXPECT_TRUE(QString::fromUtf8(planHtml(plan, u"nb.txt"_s)).contains(note));
    EXPECT_TRUE(QString::fromUtf8(planHtml(plan, u"nb.txt"_s, CheckBoxes::Squares)).contains(note));
    EXPECT_TRUE(planJson(plan).contains("\"proven\": false"));
    plan.proven = true;
    EXPECT_FALSE(planText(plan).contains(note));
}

// The summary under a plan reads the same in the terminal, the browser's list and the paper: one
// set of lines, the saving counted over the items bought that have a standard price.
TEST(PlanFormats, TheSummaryIsTheSameInEveryForm) {
    constexpr Amount Yen = UnitsPerWhole;
    ShoppingPlan plan;
    PlannedItem milk{
        u"牛乳"_s, 2, {u"A店"_s, 180 * Yen, QDate(2016, 5, 1), u"2016/05/01"_s, false}, 360 * Yen, 200 * Yen};
    PlannedItem salt{
        u"塩"_s, 1, {u"A店"_s, 120 * Yen, QDate(2016, 5, 1), u"2016/05/01"_s, false}, 120 * Yen, {}};
    plan.stops = {{u"A店"_s, {milk, salt}, 480 * Yen}};
    plan.total = 480 * Yen;
    plan.singleShop = SingleShop{u"A店"_s, 480 * Yen, {u"お米"_s}};
    plan.standardTotal = 500 * Yen;
    const QStringList expected{u"合計: 480 円（1 店、2 品）"_s,
                               u"1 店で買うなら: A店 で 480 円（ない品: お米）"_s, u"標準価格なら: 500 円"_s,
                               u"標準価格より 40 円お得"_s};
    EXPECT_EQ(planSummaryLines(plan), expected);
    for (const QString& line : expected) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(planText(plan).contains(line + u'\n'));
        EXPECT_TRUE(QString::fromUtf8(planHtml(plan, u"nb.txt"_s)).contains(line + u"</p>"_s));
        EXPECT_TRUE(
            QString::fromUtf8(planHtml(plan, u"nb.txt"_s, CheckBoxes::Squares)).contains(line + u"</p>"_s));
    }
    plan.stops[0].items[0].cost = 500 * Yen; // dearer than its standard price
    EXPECT_EQ(planSummaryLines(plan).last(), u"標準価格より 100 円高い"_s);
}
