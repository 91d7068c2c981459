// The price history through pricotta-cli as a user runs it, with its own data folder: what is
// kept, corrections, relink, old copies, off and on, a damaged file; and the index's arithmetic.
#include "clitest.h"
#include "prices/priceindex.h"
#include "support/notebooklines.h"
#include "support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A user with a data folder of their own: pricotta-cli runs with XDG_DATA_HOME there, the history
// on unless `environment` says otherwise.
struct HistoryUser {
    // Given to the program as XDG_DATA_HOME, so the history file lives under this folder's
    // pricotta subfolder and each HistoryUser starts with no history.
    TestDir data;
    // Holds the notebooks and old copies the tests write, apart from the data folder, so nothing
    // the program keeps is mixed with the inputs.
    TestDir files;

    // The path the tests expect the program to use for the history; tests read it with the sqlite3
    // shell, overwrite it to damage it, or look for its ".bad" copy beside it.
    QString historyFile() const { return data.path() + u"/pricotta/history.sqlite"_s; }

    // Starts the real program with standard input closed at once. When the program does not end
    // within 60 seconds or does not exit normally, it returns a default-constructed ProgramRun
    // instead of partial output.
    ProgramRun run(const QStringList& arguments, const QStringList& environment = {}) const {
        QProcessEnvironment env = programEnvironment(JapaneseLocale);
        // Removed so a PRICOTTA_HISTORY set where the tests run cannot turn the history off; a
        // test that wants the setting passes it through `environment`.
        env.remove(u"PRICOTTA_HISTORY"_s);
        env.insert(u"XDG_DATA_HOME"_s, data.path());
        // Each setting is split at its first '=': "PRICOTTA_HISTORY=off" gives the key
        // PRICOTTA_HISTORY and the value off, and a value that itself holds '=' is kept whole.
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PRICOTTA_CLI_PROGRAM), arguments);
        // With the write channel closed, a program that reads standard input sees its end at once
        // instead of waiting for more.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Writes a notebook of products, each {name, {shop, price, date}...}.
    QString notebook(const QString& name, const QList<QPair<QString, QList<Seen>>>& products) const {
        // Each product gets no standard price; writing under a name that already exists replaces
        // that file, which is how the tests stand for a user editing one notebook.
        QList<QStringList> records;
        for (const auto& [product, seen] : products)
            records << record(product, QString(), seen);
        // The leading :: reaches the free notebook() helper, which this member's own name would
        // otherwise hide.
        return files.write(name, cp932Lines(::notebook(records)));
    }

    // The history of a notebook as JSON rows "name shop price date [corrected]".
    QStringList rows(const QString& notebookPath, const QStringList& more = {}) const {
        // Runs `history` itself, so listing the rows also records the notebook as it stands at
        // that moment; a failed run is reported but still parsed.
        const ProgramRun r = run(QStringList{u"history"_s, notebookPath, u"--format"_s, u"json"_s} + more);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QStringList found;
        // Output that is not a JSON array parses to an empty array, so such a run yields no rows.
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
            const QJsonObject o = v.toObject();
            // Builds rows such as "A 店1 1100 2026-02-05 corrected"; a row without a true
            // "corrected" field ends at its date.
            found << u"%1 %2 %3 %4%5"_s.arg(
                o[u"name"_s].toString(), o[u"shop"_s].toString(), QString::number(o[u"price"_s].toInteger()),
                o[u"date"_s].toString(), o[u"corrected"_s].toBool() ? u" corrected"_s : QString());
        }
        return found;
    }
};

// What the sqlite3 shell says of the history file, or nothing when the shell is not installed.
std::optional<QString> sqliteShell(const QString& database, const QString& sql) {
    // An empty path means sqlite3 is not on the PATH; callers then skip the check instead of
    // failing.
    const QString shell = QStandardPaths::findExecutable(u"sqlite3"_s);
    if (shell.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(shell, {database, sql});
    // The result of the wait is not checked; whatever the shell wrote is read. Trimming drops the
    // trailing newline, so "wal\n" compares as "wal", while newlines between rows stay.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Uses each product's lowest price in a period. The expected numbers fit the geometric mean of the
// ratios of the products shared with the period before: February's sqrt(110/100 × 200/200) =
// 1.0488 gives 104.9, and March's sqrt(110/110 × 220/200) takes that on to 110.0.
TEST(PriceIndex, ChainsTheBottomPricesOfTheProductsSharedWithThePeriodBefore) {
    const auto day = [](int y, int m, int d) { return QDate(y, m, d); };
    const struct {
        const char* what;
        QList<DayPrice> prices;
        IndexPeriod by;
        // A carried period has 0 products. In the second case March is compared with January:
        // sqrt(121/100 × 200/200) = 1.1, giving 110.0. In the quarters case, Q2's 99/90 = 1.1
        // takes 90.0 to 99.0.
        QStringList expected; // "period index products [carried]"
    } cases[] = {
        {"known answer; a dearer price the same month is not the bottom one",
         {{u"A"_s, day(2026, 1, 5), 100},
          {u"A"_s, day(2026, 1, 20), 130},
          {u"B"_s, day(2026, 1, 5), 200},
          {u"A"_s, day(2026, 2, 5), 110},
          {u"B"_s, day(2026, 2, 5), 200},
          {u"A"_s, day(2026, 3, 5), 110},
          {u"B"_s, day(2026, 3, 5), 220}},
         IndexPeriod::Month,
         {u"2026-01 100.0 2"_s, u"2026-02 104.9 2"_s, u"2026-03 110.0 2"_s}},
        {"a month without prices carries the index; the next compares with the last priced month",
         {{u"A"_s, day(2026, 1, 5), 100},
          {u"B"_s, day(2026, 1, 5), 200},
          {u"A"_s, day(2026, 3, 5), 121},
          {u"B"_s, day(2026, 3, 5), 200}},
         IndexPeriod::Month,
         {u"2026-01 100.0 2"_s, u"2026-02 100.0 0 carried"_s, u"2026-03 110.0 2"_s}},
        {"a month sharing no product with the one before carries the index",
         {{u"A"_s, day(2026, 1, 5), 100}, {u"B"_s, day(2026, 2, 5), 200}, {u"B"_s, day(2026, 3, 5), 220}},
         IndexPeriod::Month,
         {u"2026-01 100.0 1"_s, u"2026-02 100.0 0 carried"_s, u"2026-03 110.0 1"_s}},
        {"quarters and years",
         {{u"A"_s, day(2025, 12, 31), 100}, {u"A"_s, day(2026, 1, 1), 90}, {u"A"_s, day(2026, 4, 1), 99}},
         IndexPeriod::Quarter,
         {u"2025-Q4 100.0 1"_s, u"2026-Q1 90.0 1"_s, u"2026-Q2 99.0 1"_s}},
        {"years",
         {{u"A"_s, day(2025, 12, 31), 100}, {u"A"_s, day(2026, 1, 1), 90}, {u"A"_s, day(2026, 4, 1), 99}},
         IndexPeriod::Year,
         {u"2025 100.0 1"_s, u"2026 90.0 1"_s}},
    };
    // Formats each point like the expected strings, so a mismatch shows every period at once.
    for (const auto& c : cases) {
        QStringList got;
        for (const IndexPoint& p : priceIndex(c.prices, c.by))
            got << u"%1 %2 %3%4"_s.arg(p.period, indexText(p.index), QString::number(p.products),
                                       p.carried ? u" carried"_s : QString());
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(PriceIndex, GivesTheChangeOverTwelveMonths) {
    // Fourteen monthly points from 2025-01 to 2026-02. February to May have no prices and are
    // carried; June is compared with January (150/100 gives 150); 2026-02 gives 150 × 120/150 =
    // 120.
    const QList<IndexPoint> points = priceIndex({{u"A"_s, QDate(2025, 1, 10), 100},
                                                 {u"A"_s, QDate(2025, 6, 10), 150},
                                                 {u"A"_s, QDate(2026, 2, 10), 120}},
                                                IndexPeriod::Month);
    // Months without prices still produce points, so the count runs over every month from the
    // first price to the last.
    ASSERT_EQ(points.size(), 14);
    // 2025-12 has no point twelve months before it, so it has no change over a year.
    EXPECT_FALSE(points[11].yearChange);
    ASSERT_TRUE(points[12].yearChange); // 2026-01 against 2025-01: still the 150 of June
    EXPECT_NEAR(*points[12].yearChange, 50.0, 1e-9);
    EXPECT_NEAR(*points[13].yearChange, 20.0, 1e-9); // 2026-02 against 2025-02
}

// Three versions of one notebook, one a month, each recorded in turn, as a user who keeps adding
// to the same file.
TEST(PriceHistory, KeepsEveryPriceANotebookHeldAndGivesTheIndex) {
    HistoryUser user;
    const QList<QPair<QString, QList<Seen>>> months[] = {
        {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}},
         {u"B"_s, {{u"店2"_s, u"200"_s, u"2026/01/06"_s}}}},
        {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}, {u"店1"_s, u"110"_s, u"2026/02/05"_s}}},
         {u"B"_s, {{u"店2"_s, u"200"_s, u"2026/02/06"_s}}}},
        {{u"A"_s, {{u"店2"_s, u"110"_s, u"2026/03/05"_s}}},
         {u"B"_s, {{u"店2"_s, u"220"_s, u"2026/03/06"_s}}}},
    };
    QString nb;
    // Every version is written to the same path, so the history sees one notebook that changes;
    // the January price of A appears in two versions but must be kept once.
    for (const auto& month : months) {
        nb = user.notebook(u"家計.txt"_s, month);
        ASSERT_EQ(user.run({u"history"_s, nb}).status, 0);
    }
    // Each price once, by product and shop, oldest first; the January price kept in February once.
    EXPECT_EQ(user.rows(nb),
              (QStringList{u"A 店1 100 2026-01-05"_s, u"A 店1 110 2026-02-05"_s, u"A 店2 110 2026-03-05"_s,
                           u"B 店2 200 2026-01-06"_s, u"B 店2 200 2026-02-06"_s, u"B 店2 220 2026-03-06"_s}));
    // A product name and --since narrow the rows: only B's rows from 2026-02-01 on remain.
    EXPECT_EQ(user.rows(nb, {u"B"_s, u"--since"_s, u"2026-02-01"_s}),
              (QStringList{u"B 店2 200 2026-02-06"_s, u"B 店2 220 2026-03-06"_s}));
    EXPECT_EQ(user.rows(nb, {u"--shop"_s, u"店1"_s}),
              (QStringList{u"A 店1 100 2026-01-05"_s, u"A 店1 110 2026-02-05"_s}));

    // The same prices as the first priceIndex case, although A moves to 店2 in March: the index
    // goes by product, so 104.9 and 110.0 come out again.
    const ProgramRun index = user.run({u"index"_s, nb, u"--format"_s, u"json"_s});
    ASSERT_EQ(index.status, 0) << index.err.toStdString();
    const QJsonArray periods = QJsonDocument::fromJson(index.out.toUtf8()).array();
    ASSERT_EQ(periods.size(), 3) << index.out.toStdString();
    EXPECT_EQ(periods[1].toObject()[u"period"_s].toString(), u"2026-02"_s);
    EXPECT_EQ(periods[1].toObject()[u"products"_s].toInt(), 2);
    EXPECT_TRUE(index.out.contains(u"\"index\": 100.0,"_s) && index.out.contains(u"\"index\": 104.9,"_s) &&
                index.out.contains(u"\"index\": 110.0,"_s))
        << index.out.toStdString();
    // All three months fall in 2026-Q1, which as the first period is 100.0.
    const ProgramRun quarters = user.run({u"index"_s, nb, u"--by"_s, u"quarter"_s});
    EXPECT_TRUE(quarters.out.contains(u"2026-Q1  100.0"_s)) << quarters.out.toStdString();

    // The sqlite3 shell prints "wal" for a database in write-ahead-log mode; checked only when the
    // shell is installed.
    if (const std::optional<QString> journal = sqliteShell(user.historyFile(), u"PRAGMA journal_mode"_s)) {
        EXPECT_EQ(*journal, u"wal"_s);
    }
    // Checks the JSON as an outside tool reads it: "corrected" must come out as a boolean, which
    // jq prints as false. Skipped when jq is absent.
    if (!QStandardPaths::findExecutable(u"jq"_s).isEmpty()) {
        QProcess jq;
        jq.start(u"jq"_s, {u"-r"_s, u".[] | \"\\(.name) \\(.price) \\(.date) \\(.corrected)\""_s});
        jq.write(user.run({u"history"_s, nb, u"A"_s, u"--format"_s, u"json"_s}).out.toUtf8());
        jq.closeWriteChannel();
        jq.waitForFinished(30000);
        EXPECT_EQ(QString::fromUtf8(jq.readAllStandardOutput()),
                  u"A 100 2026-01-05 false\nA 110 2026-02-05 false\nA 110 2026-03-05 false\n"_s);
    }
}

TEST(PriceHistory, KeepsAMendedPriceAsCorrectedAndOutOfTheIndex) {
    HistoryUser user;
    QString nb = user.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}},
                                             {u"B"_s, {{u"店1"_s, u"200"_s, u"2026/01/05"_s}}}});
    // Records the January prices before the February notebook with the mistyped 1100 is recorded.
    ASSERT_EQ(user.run({u"history"_s, nb}).status, 0);
    // February's 1100 of A, a typo for 110, is mended in the notebook.
    nb = user.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"1100"_s, u"2026/02/05"_s}}},
                                     {u"B"_s, {{u"店1"_s, u"200"_s, u"2026/02/05"_s}}}});
    ASSERT_EQ(user.run({u"history"_s, nb}).status, 0);
    // This version is not recorded by a run of its own: the rows() call records it, replacing 1100
    // with 110 for the same product, shop and date.
    nb = user.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"110"_s, u"2026/02/05"_s}}},
                                     {u"B"_s, {{u"店1"_s, u"200"_s, u"2026/02/05"_s}}}});
    // The replaced price stays, marked corrected. If 1100 counted, February would be about
    // sqrt(1100/100) × 100 ≈ 331.7 instead of 104.9.
    EXPECT_EQ(user.rows(nb, {u"A"_s}), (QStringList{u"A 店1 100 2026-01-05"_s, u"A 店1 110 2026-02-05"_s,
                                                    u"A 店1 1100 2026-02-05 corrected"_s}));
    const ProgramRun index = user.run({u"index"_s, nb});
    EXPECT_TRUE(index.out.contains(u"2026-02  104.9"_s)) << index.out.toStdString();
}

// Old copies are passed in name order a, b, c, but their file times run c, a, b.
TEST(PriceHistory, CarriesAMovedNotebooksHistoryAndSeedsOneFromOldCopies) {
    HistoryUser user;
    // Three old copies, named against their age; A's price of 5 January mended between the first two.
    const QString copies[] = {
        user.notebook(u"c.txt"_s, {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}}),
        user.notebook(u"a.txt"_s, {{u"A"_s, {{u"店1"_s, u"105"_s, u"2026/01/05"_s}}}}),
        user.notebook(
            u"b.txt"_s,
            {{u"A"_s, {{u"店1"_s, u"105"_s, u"2026/01/05"_s}, {u"店1"_s, u"110"_s, u"2026/02/05"_s}}}}),
    };
    // Each copy is stamped a month after the one before: c on 2026-01-10, a a month later and b
    // two months later.
    const QDateTime start(QDate(2026, 1, 10), QTime(12, 0));
    for (int i = 0; i < 3; ++i) {
        QFile copy(copies[i]);
        // Opened so the modification time can be set on it; Qt sets a file's time only on an open
        // file.
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(start.addMonths(i), QFileDevice::FileModificationTime));
    }
    // The notebook itself holds only March's 店2 price; the earlier prices reach its history only
    // from the copies.
    const QString nb = user.notebook(u"家計.txt"_s, {{u"A"_s, {{u"店2"_s, u"120"_s, u"2026/03/05"_s}}}});
    // The history seeded from the copies is that of the notebook named first.
    const ProgramRun import = user.run({u"history"_s, u"import"_s, nb, user.files.file(u"a.txt"_s),
                                        user.files.file(u"b.txt"_s), user.files.file(u"c.txt"_s)});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    EXPECT_TRUE(import.err.contains(u"古い写し 3 件を取り込みました"_s)) << import.err.toStdString();
    // 100 is marked corrected and 105 is kept. This holds only when the copies are taken in the
    // order of their file times (c, then a); in argument order c's 100 would come last and mark
    // 105 instead.
    const QStringList seeded{u"A 店1 100 2026-01-05 corrected"_s, u"A 店1 105 2026-01-05"_s,
                             u"A 店1 110 2026-02-05"_s, u"A 店2 120 2026-03-05"_s};
    EXPECT_EQ(user.rows(nb), seeded);

    const QString moved = user.files.file(u"移した家計.txt"_s);
    // The file is moved outside the program; relink carries the history from the old path to the
    // new one.
    ASSERT_TRUE(QFile::rename(nb, moved));
    const ProgramRun relink = user.run({u"history"_s, u"relink"_s, nb, moved});
    ASSERT_EQ(relink.status, 0) << relink.err.toStdString();
    EXPECT_EQ(user.rows(moved), seeded);
    // The old path has no history left after the first relink, so a second relink fails with
    // status 1.
    const ProgramRun again = user.run({u"history"_s, u"relink"_s, nb, moved});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(u"の価格の履歴はありません"_s)) << again.err.toStdString();
}

TEST(PriceHistory, ObeysTheUsersChoiceAndTheEnvironment) {
    HistoryUser user;
    const QString nb = user.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}});
    // The environment setting turns off even this run, and no pricotta folder may be created under
    // the data folder.
    const ProgramRun disabled = user.run({u"history"_s, nb}, {u"PRICOTTA_HISTORY=off"_s});
    EXPECT_EQ(disabled.status, 1);
    EXPECT_TRUE(disabled.err.contains(u"PRICOTTA_HISTORY=off"_s)) << disabled.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(user.data.path() + u"/pricotta"_s));

    // The user's own choice is kept across runs: recording then succeeds with status 0, keeps
    // nothing, and points to "history on"; import is refused.
    ASSERT_EQ(user.run({u"history"_s, u"off"_s}).status, 0);
    const ProgramRun off = user.run({u"history"_s, nb});
    EXPECT_EQ(off.status, 0);
    EXPECT_TRUE(off.err.contains(u"history on"_s)) << off.err.toStdString();
    EXPECT_EQ(user.rows(nb), QStringList());
    EXPECT_EQ(user.run({u"history"_s, u"import"_s, nb, nb}).status, 1);

    ASSERT_EQ(user.run({u"history"_s, u"on"_s}).status, 0);
    // The row comes from the recording done by rows() itself, once the history is on again.
    EXPECT_EQ(user.rows(nb), QStringList{u"A 店1 100 2026-01-05"_s});
}

TEST(PriceHistory, SetsADamagedFileAsideAndBringsAnOldOneUpToDate) {
    // A file that is no database, and a history whose second page was overwritten.
    for (const bool whole : {true, false}) {
        HistoryUser user;
        const QString nb = user.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}});
        // Needed when whole is true, since opening the file creates the file but not its folder.
        ASSERT_TRUE(QDir().mkpath(user.data.path() + u"/pricotta"_s));
        if (!whole) {
            ASSERT_EQ(user.run({u"history"_s, nb}).status, 0);
        }
        QFile file(user.historyFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (!whole)
            file.seek(4096);
        file.write(QByteArray("not a database at all\n").repeated(200));
        file.close();
        // The damaged bytes are read back so the set-aside copy can be compared with them byte for
        // byte.
        QFile damagedFile(user.historyFile());
        ASSERT_TRUE(damagedFile.open(QIODevice::ReadOnly));
        const QByteArray damaged = damagedFile.readAll();

        const ProgramRun first = user.run({u"history"_s, nb});
        EXPECT_EQ(first.status, 0) << first.err.toStdString();
        // The damage is reported exactly once, and the message names the ".bad" file it was moved
        // to.
        EXPECT_EQ(first.err.count(u"壊れていた"_s), 1) << first.err.toStdString();
        EXPECT_TRUE(first.err.contains(u"history.sqlite.bad"_s));
        QFile aside(user.historyFile() + u".bad"_s);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), damaged);
        // The second run works on the new history made by the first, so it reports nothing.
        const ProgramRun second = user.run({u"history"_s, nb});
        EXPECT_FALSE(second.err.contains(u"壊れていた"_s)) << second.err.toStdString();
        EXPECT_EQ(user.rows(nb), QStringList{u"A 店1 100 2026-01-05"_s});
    }

    // A history that cannot be made: the command says so and which file.
    HistoryUser blocked;
    const QString nb = blocked.notebook(u"nb.txt"_s, {{u"A"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}});
    // A plain file named pricotta stands where the history's folder must be, so the folder cannot
    // be made.
    blocked.data.write(u"pricotta"_s, "a file where the folder would be");
    const ProgramRun refused = blocked.run({u"history"_s, nb});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(u"価格の履歴 "_s + blocked.historyFile() + u" を読み書きできません"_s))
        << refused.err.toStdString();

    // An empty file is a history of version 0: it is given the tables, not set aside.
    HistoryUser fresh;
    ASSERT_TRUE(QDir().mkpath(fresh.data.path() + u"/pricotta"_s));
    QFile empty(fresh.historyFile());
    // Opening write-only creates an empty file of zero bytes.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const ProgramRun upgraded = fresh.run({u"history"_s, nb});
    EXPECT_EQ(upgraded.status, 0);
    EXPECT_TRUE(upgraded.err.isEmpty()) << upgraded.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh.historyFile() + u".bad"_s));
    // user_version 1 after the upgrade from 0; the shell lists the tables it reports as strict, in
    // name order.
    if (const std::optional<QString> version = sqliteShell(fresh.historyFile(), u"PRAGMA user_version"_s)) {
        EXPECT_EQ(*version, u"1"_s);
    }
    if (const std::optional<QString> strict = sqliteShell(
            fresh.historyFile(), u"SELECT name FROM pragma_table_list WHERE strict ORDER BY name"_s)) {
        EXPECT_EQ(*strict, u"notebook\nobservation"_s);
    }
}

// Mistakes in the arguments (a bad date, an unknown option, a wrong count of arguments, a bad
// --by) end with status 2; a product with no prices, or standard input where a notebook file is
// needed, ends with 1.
TEST(PriceHistory, RefusesWhatItCannotUse) {
    HistoryUser user;
    const QString nb = user.notebook(u"nb.txt"_s, {{u"牛乳"_s, {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}});
    const struct {
        QStringList arguments;
        int status;
        QString err;
    } cases[] = {
        {{u"history"_s, nb, u"牛乳x"_s}, 1, u"牛乳x の価格は"_s},
        {{u"history"_s, nb, u"--since"_s, u"yesterday"_s}, 2, u"--since は"_s},
        {{u"history"_s, nb, u"--sine"_s, u"2026-01-01"_s}, 2, u"もしかして: --since"_s},
        {{u"history"_s, u"-"_s}, 1, u"ノートのファイルを指定します"_s},
        {{u"history"_s, u"relink"_s, nb}, 2, u"history relink には 3 個"_s},
        {{u"index"_s, nb, u"--by"_s, u"week"_s}, 2, u"--by は month か quarter か year"_s},
        {{u"index"_s}, 2, u"index には 1 個のファイル"_s},
    };
    for (const auto& c : cases) {
        const ProgramRun r = user.run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }
}

TEST(PriceHistory, TwoProgramsRecordingAtOnceLoseNothing) {
    HistoryUser user;
    QList<QString> notebooks;
    // Four notebooks, each with its own product, so each history must end up holding exactly its
    // own row.
    for (int i = 0; i < 4; ++i)
        notebooks << user.notebook(u"nb%1.txt"_s.arg(i),
                                   {{u"A%1"_s.arg(i), {{u"店1"_s, u"100"_s, u"2026/01/05"_s}}}});
    QProcessEnvironment env = programEnvironment(JapaneseLocale);
    env.remove(u"PRICOTTA_HISTORY"_s);
    env.insert(u"XDG_DATA_HOME"_s, user.data.path());
    QList<QProcess*> programs;
    // Every program is started before any is waited for, so their recordings overlap in the one
    // history file.
    for (const QString& nb : notebooks) {
        auto* p = new QProcess;
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(PRICOTTA_CLI_PROGRAM), {u"history"_s, nb});
        programs << p;
    }
    // The processes are made with new, and each is deleted after its wait.
    for (QProcess* p : programs) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(user.rows(notebooks[i]), QStringList{u"A%1 店1 100 2026-01-05"_s.arg(i)});
}

TEST(PriceHistory, AKilledRecordingLeavesTheHistoryWholeOrAsItWas) {
    const QString shell = QStandardPaths::findExecutable(u"sqlite3"_s);
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    HistoryUser user;
    // Many products make the recording last long enough to be killed partway through at the delays
    // below.
    constexpr int Products = 20000;
    QList<QPair<QString, QList<Seen>>> products;
    for (int i = 0; i < Products; ++i)
        products.append({u"商品%1"_s.arg(i), {{u"店1"_s, QString::number(100 + i % 50), u"2026/01/05"_s}}});
    const QString nb = user.notebook(u"nb.txt"_s, products);
    QProcessEnvironment env = programEnvironment(JapaneseLocale);
    env.remove(u"PRICOTTA_HISTORY"_s);
    env.insert(u"XDG_DATA_HOME"_s, user.data.path());
    for (const int delay : {50, 150, 300, 600}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PRICOTTA_CLI_PROGRAM), {u"history"_s, nb});
        ASSERT_TRUE(p.waitForStarted());
        // Lets the program run for up to `delay` milliseconds before the kill; it may already have
        // finished.
        p.waitForFinished(delay);
        p.kill();
        p.waitForFinished();
        // A kill before the history file exists leaves nothing to check.
        if (!QFileInfo::exists(user.historyFile()))
            continue;
        const std::optional<QString> count =
            sqliteShell(user.historyFile(), u"SELECT count(*) FROM observation"_s);
        ASSERT_TRUE(count);
        // Either nothing or all 20000 rows, never a part. Empty output is also allowed, as when
        // the table does not exist yet and the shell prints only an error.
        EXPECT_TRUE(*count == u"0"_s || *count == QString::number(Products) || count->isEmpty())
            << "after " << delay << " ms: " << count->toStdString();
        EXPECT_EQ(sqliteShell(user.historyFile(), u"PRAGMA quick_check"_s).value_or(u"ok"_s), u"ok"_s);
        // The -wal and -shm files go too, or the next round would start from this round's
        // leftovers.
        QFile::remove(user.historyFile()); // the next kill starts from nothing again
        QFile::remove(user.historyFile() + u"-wal"_s);
        QFile::remove(user.historyFile() + u"-shm"_s);
    }
}

TEST(PriceHistory, IndexTableSaysTheYearsChangeAndAnIndexCarriedOver) {
    HistoryUser user;
    // Prices a year apart, so every month from 2025-02 to 2025-12 has no prices.
    const QString nb = user.notebook(
        u"nb.txt"_s,
        {{u"A"_s, {{u"店1"_s, u"100"_s, u"2025/01/05"_s}, {u"店1"_s, u"120"_s, u"2026/01/05"_s}}}});
    const ProgramRun text = user.run({u"index"_s, nb});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    // A month with no prices is carried with 0 products and says why in its last column.
    EXPECT_TRUE(
        text.out.contains(u"2025-02  100.0       0          前の期間と共通の商品がなく、指数を引き継ぎ\n"_s))
        << text.out.toStdString();
    // 120/100 gives 120.0, and against 2025-01 a change of +20.0%.
    EXPECT_TRUE(text.out.contains(u"2026-01  120.0       1  +20.0%\n"_s)) << text.out.toStdString();
    const ProgramRun csv = user.run({u"index"_s, nb, u"--by"_s, u"year"_s, u"--format"_s, u"csv"_s});
    // The CSV has CRLF line ends and leaves the year change empty for 2025, which has no year
    // before it.
    EXPECT_EQ(csv.out, u"期間,指数,商品数,前年比,備考\r\n2025,100.0,1,,\r\n2026,120.0,1,+20.0%,\r\n"_s);
}
