// Recording a notebook into the price history: a new notebook of 10,000 and 100,000 products
// (goals 0.2 s and 2 s), the same notebook again unchanged (goal 20 ms: a fingerprint check), and
// after every tenth product gained a price. Wall time of the recording alone, the notebook already
// read; the history's file in a temporary folder.
// Run: build/pricotta_history_bench
#include "notebook/pricebook.h"
#include "prices/pricehistory.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
