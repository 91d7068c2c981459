// Recording a notebook into the price history: a new notebook of 10,000 and 100,000 products
// (goals 0.2 s and 2 s), the same notebook again unchanged (goal 20 ms: a fingerprint check), and
// after every tenth product gained a price. Opening a history, and the queries on ten years of it. Wall time
// of the recording alone, the notebook already read; the history's file in a temporary folder. Run:
// build/pricotta_history_bench
#include "notebook/pricebook.h"
#include "prices/pricehistory.h"
#include "prices/priceindex.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2016, 6, 1);

// Five prices a product over nine shops and three years; `generation` moves every tenth
// product's first price to a new day.
PriceBook makeNotebook(int products, int generation = 0) {
    QStringList lines{u"zorvandata"_s};
    for (int i = 0; i < products; ++i) {
        lines << u"商品%1 牛乳"_s.arg(i) << QString::number(180 + i % 40);
        for (int j = 1; j <= 5; ++j) {
            const int moved = (j == 1 && i % 10 == 0) ? generation : 0;
            lines << u"スーパー%1店"_s.arg((i + j) % 9) << QString::number(150 + (i * j) % 60)
                  << QDate(2013 + (i + j) % 3, 1 + (i * 7 + j) % 12, 1 + (i + 3 * j) % 28)
                         .addDays(moved)
                         .toString(u"yyyy/MM/dd"_s);
        }
        lines << u"特売日は水曜"_s;
    }
    PriceBook book;
    book.assign(lines);
    return book;
}

void BM_RecordNew(benchmark::State& state) {
    const PriceBook book = makeNotebook(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        PriceHistory history(dir.filePath(u"history.sqlite"_s));
        state.ResumeTiming();
        history.record(u"/notebooks/家計.txt"_s, book, Today);
    }
}
BENCHMARK(BM_RecordNew)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordUnchanged(benchmark::State& state) {
    const PriceBook book = makeNotebook(int(state.range(0)));
    QTemporaryDir dir;
    PriceHistory history(dir.filePath(u"history.sqlite"_s));
    history.record(u"/notebooks/家計.txt"_s, book, Today);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.record(u"/notebooks/家計.txt"_s, book, Today));
}
BENCHMARK(BM_RecordUnchanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordChanged(benchmark::State& state) {
    const PriceBook books[] = {makeNotebook(int(state.range(0)), 0), makeNotebook(int(state.range(0)), 1)};
    QTemporaryDir dir;
    PriceHistory history(dir.filePath(u"history.sqlite"_s));
    history.record(u"/notebooks/家計.txt"_s, books[0], Today);
    int next = 1;
    for (auto _ : state) {
        history.record(u"/notebooks/家計.txt"_s, books[next], Today);
        next = 1 - next;
    }
}
BENCHMARK(BM_RecordChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a history that holds a notebook of 100,000 products (500,000 prices): the quick check of
// the whole file that every program pays once.
void BM_Open(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"history.sqlite"_s);
    PriceHistory(path).record(u"/notebooks/家計.txt"_s, makeNotebook(int(state.range(0))), Today);
    for (auto _ : state)
        PriceHistory history(path);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_Open)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten years of weekly saves of a notebook of 2,000 products, each week a new price of every
// product in its newest slot: 1,040,000 prices. Goals: one product's history within 20 ms, the
// index by month within a second, the file within 100 MB.
struct TenYears {
    QTemporaryDir dir;
    QString path = dir.filePath(u"history.sqlite"_s);
    std::optional<PriceHistory> history;

    TenYears() {
        constexpr int Products = 2000;
        constexpr int Weeks = 520;
        const QDate start(2016, 1, 4);
        history.emplace(path);
        for (int week = 0; week < Weeks; ++week) {
            QStringList lines{u"zorvandata"_s};
            for (int i = 0; i < Products; ++i) {
                lines << u"商品%1 牛乳"_s.arg(i) << QString::number(180 + i % 40);
                for (int j = 1; j <= 5; ++j) {
                    const int seen = std::max(0, week - 5 + j);
                    lines << u"スーパー%1店"_s.arg((i + seen) % 9)
                          << QString::number(150 + (i + seen * 7) % 60)
                          << start.addDays(7 * seen).toString(u"yyyy/MM/dd"_s);
                }
                lines << QString();
            }
            PriceBook book;
            book.assign(lines);
            history->record(u"/notebooks/家計.txt"_s, book, Today,
                            QDateTime(start.addDays(7 * week), QTime(20, 0)));
        }
    }
};

TenYears& tenYears() {
    static TenYears history;
    return history;
}

void BM_HistoryOfOneProduct(benchmark::State& state) {
    TenYears& years = tenYears();
    qsizetype prices = 0;
    for (auto _ : state)
        prices = years.history->observations(u"/notebooks/家計.txt"_s, {{u"商品1000 牛乳"_s}, {}, {}}).size();
    state.counters["prices"] = double(prices);
    state.counters["file_MB"] = double(QFileInfo(years.path).size()) / 1e6;
}
BENCHMARK(BM_HistoryOfOneProduct)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IndexByMonth(benchmark::State& state) {
    TenYears& years = tenYears();
    qsizetype periods = 0;
    for (auto _ : state)
        periods = priceIndex(years.history->dayPrices(u"/notebooks/家計.txt"_s), IndexPeriod::Month).size();
    state.counters["periods"] = double(periods);
}
BENCHMARK(BM_IndexByMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
