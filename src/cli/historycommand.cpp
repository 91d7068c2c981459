/*
 * Runs the `history` and `index` subcommands against a price history database kept under the user
 * data folder. Each entry point builds a HistoryRunner inside withHistoryErrors, which turns a
 * SqliteError into a refused CliFailure naming the database file. Every runner parses its
 * arguments and loads the named notebook file. Except for the on/off switch and relink, it records
 * the notebook's prices (or, for import, its old copies as well) before querying the store. The
 * store is opened lazily, once per command, and output goes out as a table or JSON through the
 * environment.
 */
#include "cli/historycommand.h"

#include "cli/arguments.h"

#include "cli/clierror.h"
#include "cli/streaminput.h"
#include "cli/suggest.h"
#include "core/amount.h"
#include "core/appfiles.h"
#include "core/dates.h"
#include "core/language.h"
#include "prices/datamessages.h"
#include "prices/notebookinput.h"
#include "prices/pricehistory.h"
#include "prices/pricehistoryplace.h"
#include "prices/priceindex.h"
#include "prices/tableoutput.h"
#include "prices/textwidth.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// --since takes "2026-01-31" or "2026/01/31".
std::optional<QDate> sinceOption(const Arguments& a) {
    // An absent --since gives nullopt. Otherwise the dash form is tried first, then the slash
    // form: 2026/01/31 fails the first pattern and is read by the second. Text matching neither
    // goes to badOptionValue.
    const std::optional<QString> text = a.value(u"--since"_s);
    if (!text)
        return std::nullopt;
    QDate date = QDate::fromString(*text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        date = QDate::fromString(*text, u"yyyy/MM/dd"_s);
    if (!date.isValid())
        badOptionValue(u"--since"_s, u"「2026-01-31」の形の日付"_s, u"a date such as 2026-01-31"_s, *text);
    return date;
}

IndexPeriod periodOption(const Arguments& a) {
    // With no --by the period is a month. Only the three exact lowercase words are accepted, so
    // "Month" goes to badOptionValue.
    const QString by = a.value(u"--by"_s).value_or(u"month"_s);
    if (by == u"month"_s)
        return IndexPeriod::Month;
    if (by == u"quarter"_s)
        return IndexPeriod::Quarter;
    if (by == u"year"_s)
        return IndexPeriod::Year;
    badOptionValue(u"--by"_s, u"month か quarter か year "_s, u"month, quarter or year"_s, by);
}

void refuseOptions(const QString& command, const Arguments& a) {
    // Any option given at all is a usage error. The on/off, import and relink forms parse with the
    // option list of `history` but take none of them.
    if (!a.values.isEmpty())
        usageError(localized(u"%1 にオプションは付けられません"_s, u"%1 takes no options"_s).arg(command));
}

class HistoryRunner {
  public:
    explicit HistoryRunner(CliEnvironment& env) : env_(env) {
        // The environment switch is checked before any argument is parsed, so both commands refuse
        // with exitcode::Refused whatever they were given.
        if (pricehistory::disabledByEnvironment())
            throw CliFailure(exitcode::Refused,
                             localized(u"価格の履歴は PRICOTTA_HISTORY=off で使わないことになっています"_s,
                                       u"the price history is disabled by PRICOTTA_HISTORY=off"_s));
    }

    int history(const QStringList& args);
    int index(const QStringList& args);

  private:
    int show(const Arguments& a);
    int switchHistory(const Arguments& a, bool on);
    int importCopies(const Arguments& a);
    int relink(const Arguments& a);

    void printErr(const QString& text) { printError(env_, text); }
    void out(QByteArrayView bytes) { printOutput(env_, bytes); }
    // The history opened once per command; its notice told once.
    PriceHistory& store() {
        // The first call opens the database and prints its notice. Later calls find history_
        // already set, so the notice is told at most once per command.
        if (!history_) {
            history_.emplace(pricehistory::databasePath(folder_));
            if (!history_->notice().isEmpty())
                printErr(localized(u"警告: "_s, u"warning: "_s) + history_->notice());
        }
        return *history_;
    }
    // A notebook read from its file (the history knows notebooks by their path).
    LoadedNotebook load(const QString& path) {
        // Standard streams and anything that is not a regular file are refused, because the
        // history keys each notebook by its file path.
        if (isStandardStream(path) || !QFileInfo(path).isFile())
            throw CliFailure(
                exitcode::Refused,
                cannotOpen(inputName(path), localized(u"価格の履歴にはノートのファイルを指定します"_s,
                                                      u"the price history takes a notebook file"_s)));
        LoadedNotebook nb = loadNotebook(path, env_.today, NotebookUse::Read);
        // Records left out of the notebook are said, the first hundred of them.
        constexpr qsizetype MaxWarnings = 100;
        // Warnings are capped at MaxWarnings: a notebook with 250 warnings prints the first 100,
        // and the rest go unreported.
        for (const QString& w : nb.warnings.first(std::min(nb.warnings.size(), MaxWarnings)))
            printErr(localized(u"警告: "_s, u"warning: "_s) + w);
        return nb;
    }
    // Records what the notebook holds now, unless the user switched the history off.
    void recordCurrent(const LoadedNotebook& nb) {
        // The switched-off state is read from folder_, not from the database. When it is off,
        // nothing is opened here and the caller still goes on to query the store.
        if (!pricehistory::isSwitchedOn(folder_)) {
            printErr(localized(u"注意: 価格の履歴は止めてあるので、今のノートは記録しません"
                               u"（pricotta-cli history on で再開）"_s,
                               u"note: the price history is switched off, so the notebook was not recorded "
                               u"(pricotta-cli history on resumes it)"_s));
            return;
        }
        store().record(nb.path, nb.book, env_.today);
    }

    CliEnvironment& env_;
    // This folder locates both the on/off switch and the database file.
    QString folder_ = appfiles::userDataFolder();
    std::optional<PriceHistory> history_;
};

int HistoryRunner::history(const QStringList& args) {
    const Arguments a =
        parseArguments(u"history"_s, args, {u"--since"_s, u"--shop"_s, u"--format"_s}, {}, 1, AnyNumber);
    // Positional 0 is either a subcommand word or the notebook path. A path spelled exactly "on",
    // "off", "import" or "relink" is taken as the subcommand.
    const QString first = a.positional.value(0);
    if (first == u"off"_s || first == u"on"_s)
        return switchHistory(a, first == u"on"_s);
    if (first == u"import"_s)
        return importCopies(a);
    if (first == u"relink"_s)
        return relink(a);
    return show(a);
}

int HistoryRunner::show(const Arguments& a) {
    // The format and the filter are parsed before load and recordCurrent, so a bad --format or
    // --since fails before anything is recorded.
    const OutputFormat format = outputFormat(a.value(u"--format"_s));
    // The positionals after the notebook path name the products to show. An empty list leaves the
    // name filter empty.
    HistoryFilter filter{a.positional.mid(1), sinceOption(a), a.value(u"--shop"_s)};
    const LoadedNotebook nb = load(a.positional.first());
    recordCurrent(nb);
    // Each requested name must already be in this notebook's history, and the first one missing
    // throws. Because recordCurrent ran first, products of the current notebook are found whenever
    // the history is on.
    for (const QString& name : std::as_const(filter.names)) {
        if (store().holdsProduct(nb.path, name))
            continue;
        const QStringList close = closestNames(name, store().productNames(nb.path));
        throw CliFailure(
            exitcode::Refused,
            localized(u"%1 の価格は %2 の履歴にありません"_s, u"the history of %2 holds no price of %1"_s)
                    .arg(shortened(name), nb.path) +
                (close.isEmpty() ? QString() : localized(u"。"_s, u". "_s) + didYouMean(close)));
    }

    const QList<TableColumn> columns{
        {u"商品名"_s, false, CellKind::Text, u"name"_s},    {u"店名"_s, false, CellKind::Text, u"shop"_s},
        {u"時価"_s, true, CellKind::Amount, u"price"_s},    {u"記録日"_s, true, CellKind::Date, u"date"_s},
        {u"訂正"_s, false, CellKind::Flag, u"corrected"_s},
    };
    const QList<HistoryObservation> observations = store().observations(nb.path, filter);
    // Rows are built on demand from observations, which is captured by reference. The table stays
    // valid only while observations lives, which holds because writeOutput runs within this scope.
    const TableData table{columns, observations.size(), [&](qsizetype r) {
                              const HistoryObservation& o = observations[r];
                              return QStringList{o.name, o.shop, formatDisplay(o.price * UnitsPerWhole),
                                                 formatStoredDate(o.date),
                                                 o.corrected ? u"訂正"_s : QString()};
                          }};
    writeOutput(format, table, env_.terminalColumns, [this](QByteArrayView bytes) { out(bytes); });
    return exitcode::Ok;
}

int HistoryRunner::switchHistory(const Arguments& a, bool on) {
    // The command text, such as "history off", is used in messages. Exactly one positional is
    // required, so "history off x" is refused.
    const QString command = u"history "_s + a.positional.first();
    refuseOptions(command, a);
    requirePositionals(command, a, 1, 1);
    // Only the switch under folder_ changes; prices already recorded stay in the database.
    pricehistory::switchOn(folder_, on);
    printErr(on ? localized(u"価格の履歴を記録します"_s, u"the price history is switched on"_s)
                : localized(u"価格の履歴を止めました（記録済みの価格は残ります）"_s,
                            u"the price history is switched off (the prices recorded are kept)"_s));
    return exitcode::Ok;
}

int HistoryRunner::importCopies(const Arguments& a) {
    refuseOptions(u"history import"_s, a);
    // At least three positionals are needed: the word import, the notebook, and one or more
    // copies.
    requirePositionals(u"history import"_s, a, 3, AnyNumber);
    // Unlike show, which only notes a switched-off history, import refuses outright.
    if (!pricehistory::isSwitchedOn(folder_))
        throw CliFailure(
            exitcode::Refused,
            localized(u"価格の履歴は止めてあります（pricotta-cli history on で再開）"_s,
                      u"the price history is switched off (pricotta-cli history on resumes it)"_s));
    const LoadedNotebook nb = load(a.positional[1]);
    // Each copy is recorded as the notebook held it when the copy was last written, oldest first,
    // then the notebook as it is now: a price mended between copies is marked as corrected.
    QList<QFileInfo> copies;
    for (const QString& path : a.positional.mid(2)) {
        // Each copy is loaded here and again below. This first pass makes one unreadable path
        // refuse the whole import before any record is written.
        load(path); // refuses what is no notebook before anything is recorded
        copies.append(QFileInfo(path));
    }
    // The sort is oldest first by modification time, and copies with equal times keep their
    // command-line order. For example, copy A from March and copy B from January are recorded B
    // then A.
    std::stable_sort(copies.begin(), copies.end(), [](const QFileInfo& x, const QFileInfo& y) {
        return x.lastModified() < y.lastModified();
    });
    for (const QFileInfo& copy : copies) {
        const LoadedNotebook old = load(copy.filePath());
        // Every copy is recorded under the current notebook's path with the copy's modification
        // time. The current notebook is recorded last, so later prices can mark earlier ones
        // corrected.
        store().record(nb.path, old.book, env_.today, copy.lastModified());
    }
    store().record(nb.path, nb.book, env_.today);
    const qsizetype count = copies.size();
    printErr(localized(u"%1 の価格の履歴に古い写し %2 件を取り込みました"_s,
                       u"%2 of %1 were read into its price history"_s)
                 .arg(nb.path,
                      localized(countText(count), countedEnglish(count, u"old copy"_s, u"old copies"_s))));
    return exitcode::Ok;
}

int HistoryRunner::relink(const Arguments& a) {
    refuseOptions(u"history relink"_s, a);
    requirePositionals(u"history relink"_s, a, 3, 3);
    const QString from = a.positional[1];
    const QString to = a.positional[2];
    // relink returns how many prices were moved. Zero means the history holds nothing under the
    // source key, which is refused. Messages show the notebookKey forms, not the raw arguments.
    const qint64 carried = store().relink(from, to);
    if (carried == 0)
        throw CliFailure(exitcode::Refused,
                         localized(u"%1 の価格の履歴はありません"_s, u"there is no price history of %1"_s)
                             .arg(PriceHistory::notebookKey(from)));
    printErr(localized(u"%1 の価格の履歴（%2 件）を %3 に移しました"_s,
                       u"moved the price history of %1 (%2) to %3"_s)
                 .arg(PriceHistory::notebookKey(from),
                      localized(countText(carried), countedEnglish(carried, u"price"_s, u"prices"_s)),
                      PriceHistory::notebookKey(to)));
    return exitcode::Ok;
}

// The index in JSON by hand: each index a number with exactly one decimal, as in the other forms.
QByteArray indexJson(const QList<IndexPoint>& points) {
    // An empty list gives "[]\n". Two points give "[\n    {…},\n    {…}\n]\n", with ",\n" only
    // between entries.
    QByteArray json = "[";
    for (qsizetype i = 0; i < points.size(); ++i) {
        const IndexPoint& p = points[i];
        json += i == 0 ? "\n" : ",\n";
        json += "    {\n        \"period\": \"" + p.period.toUtf8() +
                "\",\n        \"index\": " + indexText(p.index).toUtf8() +
                ",\n        \"products\": " + QByteArray::number(p.products) + "\n    }";
    }
    json += points.isEmpty() ? "]\n" : "\n]\n";
    return json;
}

int HistoryRunner::index(const QStringList& args) {
    const Arguments a = parseArguments(u"index"_s, args, {u"--by"_s, u"--format"_s}, {}, 1);
    const OutputFormat format = outputFormat(a.value(u"--format"_s));
    const IndexPeriod by = periodOption(a);
    const LoadedNotebook nb = load(a.positional.first());
    recordCurrent(nb);
    const QList<IndexPoint> points = priceIndex(store().dayPrices(nb.path), by);
    // JSON skips the table writer so each index keeps the one-decimal text of indexText.
    if (format == OutputFormat::Json) {
        out(indexJson(points));
        return exitcode::Ok;
    }
    const QList<TableColumn> columns{
        {u"期間"_s, false}, {u"指数"_s, true}, {u"商品数"_s, true}, {u"前年比"_s, true}, {u"備考"_s, false}};
    QList<QStringList> rows;
    for (const IndexPoint& p : points) {
        QString change;
        if (p.yearChange) {
            // The change is rounded to tenths: 2.345 becomes 23.45, rounds to 23 and prints
            // "+2.3%". -0.04 rounds to -0.0, which passes the >= 0 test, and adding 0.0 turns it
            // into "0.0", so it prints "+0.0%" rather than "-0.0".
            const double tenths = std::round(*p.yearChange * 10.0) / 10.0;
            change = (tenths >= 0 ? u"+"_s : QString()) + QString::number(tenths + 0.0, 'f', 1) + u'%';
        }
        rows.append({p.period, indexText(p.index), QString::number(p.products), change,
                     p.carried ? u"前の期間と共通の商品がなく、指数を引き継ぎ"_s : QString()});
    }
    writeOutput(format, TableData{columns, rows.size(), [&](qsizetype r) { return rows[r]; }},
                env_.terminalColumns, [this](QByteArrayView bytes) { out(bytes); });
    return exitcode::Ok;
}

// What SQLite reports (a locked or read-only database, a full disk) names the history's file.
int withHistoryErrors(const std::function<int()>& command) {
    // Only SqliteError is translated; CliFailure and other exceptions pass through unchanged. The
    // path is rebuilt from the user data folder because the runner no longer exists here.
    try {
        return command();
    } catch (const SqliteError& e) {
        throw CliFailure(exitcode::Refused,
                         localized(u"価格の履歴 %1 を読み書きできません（%2）"_s,
                                   u"cannot read or write the price history %1 (%2)"_s)
                             .arg(pricehistory::databasePath(appfiles::userDataFolder()), e.message()));
    }
}

} // namespace

int runHistoryCommand(const QStringList& args, CliEnvironment& env) {
    // The runner is built inside the lambda, so a SqliteError raised while opening the store or by
    // any later step is translated.
    return withHistoryErrors([&] { return HistoryRunner(env).history(args); });
}

int runIndexCommand(const QStringList& args, CliEnvironment& env) {
    return withHistoryErrors([&] { return HistoryRunner(env).index(args); });
}
