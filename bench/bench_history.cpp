// The learning history of a full language read and replayed: 98 lists of 98
// pairs, ten years at 100 answers a day (365,000 lines), as the trainer does
// at start to know every pair's memory.

#include "model/history.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kPairs = 98 * 98;
constexpr int kDays = 3650;
constexpr int kPerDay = 100;

const QByteArray& tenYears()
{
    static const QByteArray bytes = [] {
        std::mt19937 rng(4711);
        QList<history::Answer> answers;
        answers.reserve(kDays * kPerDay);
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), QTimeZone(3600));
        for (int day = 0; day < kDays; ++day)
            for (int i = 0; i < kPerDay; ++i) {
                const int pair = int(rng() % kPairs);
                const int list = 1 + pair / 98;
                answers << history::Answer::at(start.addDays(day).addSecs(20 * i), 1,
                                               "Wort\xE4" + QByteArray::number(list * 100 + pair % 98),
                                               "word" + QByteArray::number(pair), rng() % 4 != 0);
            }
        return history::format(answers);
    }();
    return bytes;
}

void BM_ReadAndReplayTenYears(benchmark::State& state)
{
    const QByteArray& bytes = tenYears();
    for (auto _ : state) {
        const history::Read read = history::parse(bytes);
        history::Memory memory;
        memory.replay(read.answers);
        benchmark::DoNotOptimize(memory.size());
    }
    state.counters["lines"] = kDays * kPerDay;
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadAndReplayTenYears)->Unit(benchmark::kMillisecond);

void BM_ReadTenYears(benchmark::State& state)
{
    const QByteArray& bytes = tenYears();
    for (auto _ : state)
        benchmark::DoNotOptimize(history::parse(bytes).answers.size());
}
BENCHMARK(BM_ReadTenYears)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
