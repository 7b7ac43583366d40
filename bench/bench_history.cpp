// The learning history of a full language read and replayed: 98 lists of 98
// pairs, ten years at 100 answers a day (365,000 lines), as the trainer does
// at first need to know every pair's memory; and the same with half of the
// answers asked the other way (foreign → German).

#include "bench/ten_years.h"
#include "model/history.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray makeTenYears(bool bothWays)
{
    return ten_years::history(
        [](int list, int k) {
            return std::pair("Wort\xE4" + QByteArray::number(list * 100 + k - 1),
                             "word" + QByteArray::number((list - 1) * 98 + k - 1));
        },
        QDate(2026, 1, 1).addDays(ten_years::kDays - 1), bothWays);
}

const QByteArray& tenYears()
{
    static const QByteArray bytes = makeTenYears(false);
    return bytes;
}

// As the trainer replays the file: without making an answer of each line.
void replayFile(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        history::Memory memory;
        memory.replayFile(bytes);
        benchmark::DoNotOptimize(memory.size());
    }
    state.counters["lines"] = ten_years::kDays * ten_years::kPerDay;
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void BM_ReadAndReplayTenYears(benchmark::State& state)
{
    replayFile(state, tenYears());
}
BENCHMARK(BM_ReadAndReplayTenYears)->Unit(benchmark::kMillisecond);

// Half of the answers asked foreign → German: twice the cards.
void BM_ReadAndReplayTenYearsBothWays(benchmark::State& state)
{
    static const QByteArray bytes = makeTenYears(true);
    replayFile(state, bytes);
}
BENCHMARK(BM_ReadAndReplayTenYearsBothWays)->Unit(benchmark::kMillisecond);

// The plain way, for comparison: the answers read first, then replayed.
void BM_ParseThenReplayTenYears(benchmark::State& state)
{
    const QByteArray& bytes = tenYears();
    for (auto _ : state) {
        const history::Read read = history::parse(bytes);
        history::Memory memory;
        memory.replay(read.answers);
        benchmark::DoNotOptimize(memory.size());
    }
}
BENCHMARK(BM_ParseThenReplayTenYears)->Unit(benchmark::kMillisecond);

void BM_ReadTenYears(benchmark::State& state)
{
    const QByteArray& bytes = tenYears();
    for (auto _ : state)
        benchmark::DoNotOptimize(history::parse(bytes).answers.size());
}
BENCHMARK(BM_ReadTenYears)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
