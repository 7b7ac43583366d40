// `wortquell stats` on the largest folder there is: three full languages
// (3 × 98 lists of 98 pairs) and ten years of learning at 100 answers a day
// (365,000 history lines) over their pairs; the table of language 1.
//
// `bench_stats --make-folder DIR` writes that folder and exits, so the real
// command can be timed on it: `time wortquell stats --language 1 --data DIR`.

#include "bench/full_language.h"
#include "exchange/exporter.h"
#include "exchange/stats.h"
#include "model/history.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>

namespace {

constexpr int kLanguages = 3;
constexpr int kDays = 3650;
constexpr int kPerDay = 100;

// Every answer names a pair the lists hold, in any of the three languages.
QByteArray tenYears()
{
    std::mt19937 rng(4711);
    QList<history::Answer> answers;
    answers.reserve(kDays * kPerDay);
    const QDateTime start(QDate(2017, 1, 1), QTime(8, 0), QTimeZone(3600));
    for (int day = 0; day < kDays; ++day) {
        const QDateTime morning = start.addDays(day);
        for (int i = 0; i < kPerDay; ++i) {
            const int language = 1 + int(rng() % kLanguages);
            const int list = 1 + int(rng() % FullLanguage::kLists);
            const int k = 1 + int(rng() % FullLanguage::kPairs);
            const TWordRec rec = FullLanguage::pair(list, k);
            answers << history::Answer::at(morning.addSecs(20 * i), language, rec.Sve, rec.For,
                                           rng() % 4 != 0);
        }
    }
    return history::format(answers);
}

void fill(const DataFolder& folder)
{
    folder.makeSettings();
    for (int language = 1; language <= kLanguages; ++language) {
        const QString path = folder.wordFilePath(language);
        word_list::create(path);
        WordListFile file;
        file.open(path);
        for (int list = 1; list <= FullLanguage::kLists; ++list) {
            for (int k = 1; k <= FullLanguage::kPairs; ++k)
                file.writeAt(word_list::slotRecord(list, k), FullLanguage::pair(list, k));
            TWordRec header = file.readAt(word_list::headerRecord(list));
            header.Ntal = FullLanguage::kPairs;
            file.writeAt(word_list::headerRecord(list), header);
        }
        file.close();
    }
    QFile history(folder.historyPath());
    const QByteArray bytes = tenYears();
    if (!history.open(QIODevice::WriteOnly) || history.write(bytes) != bytes.size())
        std::exit(1);
}

struct Folder {
    QTemporaryDir dir;
    DataFolder folder{dir.path()};
    Folder() { fill(folder); }
};

Folder& folder()
{
    static Folder f;
    return f;
}

// The whole command but for the process: the lists, the history read and
// replayed, the table made.
void BM_StatsOfAFullLanguage(benchmark::State& state)
{
    const DataFolder& data = folder().folder;  // made before the clock runs
    for (auto _ : state) {
        const exchange::StatsResult r = exchange::pairStats(data, 1, 0);
        if (!r.ok || r.bytes.count('\n') != 1 + FullLanguage::kLists * FullLanguage::kPairs)
            state.SkipWithError("not every pair has its row");
        benchmark::DoNotOptimize(r.bytes.size());
    }
    state.counters["lines"] = kDays * kPerDay;
}
BENCHMARK(BM_StatsOfAFullLanguage)->Unit(benchmark::kMillisecond);

// Its parts: the lists as text, the history's replay, and the table alone.
void BM_StatsReadLists(benchmark::State& state)
{
    const DataFolder& data = folder().folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::readBook(data, 1, 0).lists.size());
}
BENCHMARK(BM_StatsReadLists)->Unit(benchmark::kMillisecond);

void BM_StatsReadMemory(benchmark::State& state)
{
    const DataFolder& data = folder().folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::readMemory(data, 1, nullptr).size());
}
BENCHMARK(BM_StatsReadMemory)->Unit(benchmark::kMillisecond);

void BM_StatsTable(benchmark::State& state)
{
    const exchange::Book book = exchange::readBook(folder().folder, 1, 0);
    const history::Memory memory = exchange::readMemory(folder().folder, 1, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(exchange::statsTsv(book, 1, memory).size());
}
BENCHMARK(BM_StatsTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--make-folder") == 0) {
        fill(DataFolder(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
