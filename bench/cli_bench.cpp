// Speed of the companion's export, cheapest and report on a notebook of 100,000 products, and of a
// plan (50 items, 10,000 products, 500 shops, --shops 3: goal well under a second), each as
// a multiple of the floor measured in the same run: reading the notebook file (the bytes, decoding,
// splitting into lines). The counter x_floor is that multiple of process CPU time; the goal is at
// most 3. Merge runs on two notebooks of 10,000 and of 100,000 products that share half their
// names; its floor is reading both, and its time grows in step with the products. So do a merge
// with a copy where every tenth product gained a price, a merge of two copies where every product
// gained a different price, and import --into of 10,000 new prices into 100,000 products.
// The plan's search for the shops (BM_PlanShops): 100 items over 500 shops at every limit of shops,
// goal within a second each (plan_ms), exact where proven (proven = 1) and the best found
// otherwise. Reading a list of 10,000 lines that name no product against 5,000 products
// (BM_PlanUnknownLines), with the names they may mean.
// Run: build/pricotta_cli_bench
#include "cli/command.h"
#include "core/textfile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Products = 100000;

// Process CPU time: the machine may be shared, and waiting for a core is no cost of the command.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Japanese names, five shops, prices around the standard price, dates over two years, a memo.
// Products are numbered from `first`.
QStringList makeNotebook(int products, int first = 0) {
    QStringList lines{u"zorvandata"_s};
    for (int i = first; i < first + products; ++i) {
        lines << u"商品%1 牛乳"_s.arg(i) << QString::number(180 + i % 40);
        for (int j = 1; j <= 5; ++j) {
            const bool filled = (i + j) % 7 != 0;
            lines << (filled ? u"スーパー%1店"_s.arg((i + j) % 9) : QString())
                  << (filled ? QString::number(150 + (i * j) % 60) : QString())
                  << u"20%1/%2/%3"_s.arg(13 + (i + j) % 3)
                         .arg(1 + (i * 7 + j) % 12, 2, 10, QChar(u'0'))
                         .arg(1 + (i + 3 * j) % 28, 2, 10, QChar(u'0'));
        }
        lines << u"特売日は水曜、ポイント５倍"_s;
    }
    return lines;
}

struct Fixture {
    QTemporaryDir dir;
    QString path;

    Fixture() {
        path = dir.filePath(u"notebook.txt"_s);
        textfile::writeFile(path, makeNotebook(Products));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadNotebookFloor(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(textfile::readFile(f.path));
}

// Each iteration reads the notebook (the floor, not counted in the time shown) and then runs the
// command, so both meet the same load on the machine.
void runCommand(benchmark::State& state, const QStringList& arguments,
                const QStringList& floorFiles = {fixture().path}) {
    double floor = 0;
    double command = 0;
    qint64 outBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double start = cpuSeconds();
        for (const QString& file : floorFiles)
            benchmark::DoNotOptimize(textfile::readFile(file));
        floor += cpuSeconds() - start;
        state.ResumeTiming();

        start = cpuSeconds();
        CliEnvironment env;
        env.today = QDate(2016, 6, 1);
        if (runCli(arguments, env) != 0)
            state.SkipWithError("the command failed");
        outBytes = env.out.size();
        benchmark::DoNotOptimize(env.out.constData());
        command += cpuSeconds() - start;
    }
    state.counters["x_floor"] = command / floor;
    state.counters["out_MB"] = double(outBytes) / 1e6;
}

void BM_ExportCsv(benchmark::State& state) {
    runCommand(state, {u"export"_s, fixture().path});
}

void BM_ExportJson(benchmark::State& state) {
    runCommand(state, {u"export"_s, fixture().path, u"--format"_s, u"json"_s});
}

void BM_Cheapest(benchmark::State& state) {
    runCommand(state, {u"cheapest"_s, fixture().path});
}

void BM_Report(benchmark::State& state) {
    runCommand(state, {u"report"_s, fixture().path});
}

// A plan: a 50-item list over 10,000 products and 500 shops, at most 3 shops. Each product has
// five prices at shops spread over the 500; the list's items share shops, so the search meets
// many sets of near value.
struct PlanFixture {
    QTemporaryDir dir;
    QString notebook;
    QString list;

    PlanFixture() {
        QStringList lines{u"zorvandata"_s};
        for (int i = 0; i < 10000; ++i) {
            lines << u"商品%1"_s.arg(i) << QString::number(200 + i % 50);
            for (int j = 1; j <= 5; ++j)
                lines << u"店%1"_s.arg((i * 7 + j * 101) % 500)
                      << QString::number(100 + (i * 13 + j * 29) % 90)
                      << u"2016/0%1/1%2"_s.arg(1 + (i + j) % 5).arg(j);
            lines << QString();
        }
        notebook = dir.filePath(u"plan.txt"_s);
        textfile::writeFile(notebook, lines);
        QStringList items;
        for (int i = 0; i < 50; ++i)
            items << u"商品%1"_s.arg(i * 3);
        list = dir.filePath(u"list.txt"_s);
        textfile::writeFile(list, items);
    }
};

void BM_Plan(benchmark::State& state) {
    static PlanFixture f;
    double floor = 0;
    double command = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        benchmark::DoNotOptimize(textfile::readFile(f.notebook));
        floor += cpuSeconds() - start;
        start = cpuSeconds();
        CliEnvironment env;
        env.today = QDate(2016, 6, 1);
        if (runCli({u"plan"_s, f.notebook, f.list, u"--shops"_s, u"3"_s}, env) != 0)
            state.SkipWithError("the command failed");
        command += cpuSeconds() - start;
    }
    state.counters["x_floor"] = command / floor;
    state.counters["plan_ms"] = benchmark::Counter(command * 1000, benchmark::Counter::kAvgIterations);
}

// 100 items over 500 shops: each item's five prices at shops drawn with a few shops popular (most
// prices at the first hundred), so that sets of shops overlap as a town's shops do.
struct PlanShopsFixture {
    QTemporaryDir dir;
    QString notebook;
    QString list;

    PlanShopsFixture() {
        QRandomGenerator random(500);
        QStringList lines{u"zorvandata"_s};
        QStringList items;
        for (int i = 0; i < 100; ++i) {
            lines << u"品物%1"_s.arg(i) << QString::number(250);
            for (int j = 1; j <= 5; ++j) {
                const double u = random.generateDouble();
                lines << u"店%1"_s.arg(int(500 * u * u * u)) << QString::number(100 + random.bounded(200))
                      << u"2016/05/%1"_s.arg(10 + j);
            }
            lines << QString();
            items << u"品物%1"_s.arg(i);
        }
        // Every one of the 500 shops has a price of something.
        for (int s = 0; s < 500; ++s) {
            lines << u"ほか%1"_s.arg(s) << QString();
            for (int j = 1; j <= 5; ++j)
                lines << (j == 1 ? u"店%1"_s.arg(s) : QString()) << (j == 1 ? u"100"_s : QString())
                      << u"2016/05/01"_s;
            lines << QString();
        }
        notebook = dir.filePath(u"shops.txt"_s);
        textfile::writeFile(notebook, lines);
        list = dir.filePath(u"list.txt"_s);
        textfile::writeFile(list, items);
    }
};

void BM_PlanShops(benchmark::State& state) {
    static PlanShopsFixture f;
    double command = 0;
    bool proven = true;
    double worst = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        CliEnvironment env;
        env.today = QDate(2016, 6, 1);
        if (runCli({u"plan"_s, f.notebook, f.list, u"--format"_s, u"json"_s, u"--shops"_s,
                    QString::number(state.range(0))},
                   env) != 0)
            state.SkipWithError("the command failed");
        const double took = cpuSeconds() - start;
        command += took;
        worst = std::max(worst, took);
        proven = env.out.contains("\"proven\": true");
    }
    state.counters["plan_ms"] = benchmark::Counter(command * 1000, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = worst * 1000;
    state.counters["proven"] = proven ? 1 : 0;
}

// 10,000 lines that name no product against 5,000 products: each is looked up by hashes and
// compared with the names for the closest ones.
void BM_PlanUnknownLines(benchmark::State& state) {
    QTemporaryDir dir;
    QStringList lines{u"zorvandata"_s};
    for (int i = 0; i < 5000; ++i) {
        lines << u"商品%1 牛乳"_s.arg(i) << QString();
        for (int j = 1; j <= 5; ++j)
            lines << (j == 1 ? u"店1"_s : QString()) << (j == 1 ? u"100"_s : QString()) << u"2016/05/01"_s;
        lines << QString();
    }
    const QString notebook = dir.filePath(u"nb.txt"_s);
    textfile::writeFile(notebook, lines);
    QStringList list;
    for (int i = 0; i < 10000; ++i)
        list << u"しな%1 ぎゅうにゅう"_s.arg(i);
    const QString listFile = dir.filePath(u"list.txt"_s);
    textfile::writeFile(listFile, list);
    for (auto _ : state) {
        CliEnvironment env;
        env.today = QDate(2016, 6, 1);
        benchmark::DoNotOptimize(runCli({u"plan"_s, notebook, listFile}, env));
    }
}

// A of products 0 to n - 1, B of products n / 2 to 3n / 2 - 1: half of B merges into A's records,
// half is appended.
void BM_Merge(benchmark::State& state) {
    const int products = int(state.range(0));
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a.txt"_s);
    const QString b = dir.filePath(u"b.txt"_s);
    textfile::writeFile(a, makeNotebook(products));
    textfile::writeFile(b, makeNotebook(products, products / 2));
    runCommand(state, {u"merge"_s, a, b, u"-o"_s, dir.filePath(u"c.txt"_s)}, {a, b});
    state.counters["products"] = products;
}

// The notebook with a new price (shop, price, date) in slot `slot` of every `every`-th product.
QStringList withNewPrices(QStringList lines, int every, int slot, const QString& shop) {
    for (qsizetype p = 0; 1 + p * 18 < lines.size(); p += every) {
        const qsizetype name = 1 + p * 18;
        lines[name + 3 * slot - 1] = shop;
        lines[name + 3 * slot] = u"123"_s;
        lines[name + 3 * slot + 1] = u"2016/05/01"_s;
    }
    return lines;
}

// A merge with a copy of A where every tenth product gained a price.
void BM_MergeTenthGained(benchmark::State& state) {
    const int products = int(state.range(0));
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a.txt"_s);
    const QString b = dir.filePath(u"b.txt"_s);
    textfile::writeFile(a, makeNotebook(products));
    textfile::writeFile(b, withNewPrices(makeNotebook(products), 10, 1, u"新しい店"_s));
    runCommand(state, {u"merge"_s, a, b, u"-o"_s, dir.filePath(u"c.txt"_s)}, {a, b});
    state.counters["products"] = products;
}

// Two copies of the same products, each of which gained a different price on every product.
void BM_MergeEachGainedOne(benchmark::State& state) {
    const int products = int(state.range(0));
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a.txt"_s);
    const QString b = dir.filePath(u"b.txt"_s);
    textfile::writeFile(a, withNewPrices(makeNotebook(products), 1, 1, u"A の店"_s));
    textfile::writeFile(b, withNewPrices(makeNotebook(products), 1, 2, u"B の店"_s));
    runCommand(state, {u"merge"_s, a, b, u"-o"_s, dir.filePath(u"c.txt"_s)}, {a, b});
    state.counters["products"] = products;
}

// import --into of 10,000 rows, a new price each for every tenth product, into 100,000 products;
// the notebook is written afresh before each run, outside the time.
void BM_ImportInto(benchmark::State& state) {
    const int products = int(state.range(0));
    QTemporaryDir dir;
    const QString target = dir.filePath(u"nb.txt"_s);
    const QString csv = dir.filePath(u"new.csv"_s);
    const QStringList original = makeNotebook(products);
    QStringList rows{u"商品名,標準価格,店名,時価,記録日,メモ"_s};
    for (int i = 0; i < products; i += 10)
        rows << u"商品"_s + QString::number(i) + u" 牛乳,,新しい店,123,2016/05/01,"_s;
    textfile::writeFile(csv, rows);
    double command = 0;
    for (auto _ : state) {
        state.PauseTiming();
        textfile::writeFile(target, original);
        state.ResumeTiming();
        const double start = cpuSeconds();
        CliEnvironment env;
        env.today = QDate(2016, 6, 1);
        if (runCli({u"import"_s, csv, u"--into"_s, target}, env) != 0)
            state.SkipWithError("the command failed");
        command += cpuSeconds() - start;
    }
    state.counters["cpu_s"] = benchmark::Counter(command, benchmark::Counter::kAvgIterations);
    state.counters["rows"] = double(rows.size() - 1);
}

// The report at 10,000 products: its size (out_MB, under 3) and its time against reading the notebook.
void BM_Report10k(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"notebook.txt"_s);
    textfile::writeFile(path, makeNotebook(10000));
    runCommand(state, {u"report"_s, path}, {path});
}

} // namespace

BENCHMARK(BM_Plan)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlanShops)
    ->ArgName("shops")
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const int shops : {1, 2, 3, 5, 8, 12, 15, 20, 30, 50, 100, 500})
            b->Arg(shops);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_PlanUnknownLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadNotebookFloor)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Cheapest)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Report10k)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Merge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MergeTenthGained)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MergeEachGainedOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ImportInto)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
