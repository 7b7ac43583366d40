// The store on a full language (98 lists of 98 pairs): creating a word-list
// file, the reads of the main menu's and the editor's loads, and the 97-slot
// moves of insert and remove. The random orders are in bench_random_order.
#include "bench/full_language.h"

#include <benchmark/benchmark.h>

namespace {

FullLanguage& language()
{
    static FullLanguage full;
    return full;
}

void BM_CreateWordListFile(benchmark::State& state)
{
    language();
    for (auto _ : state)
        word_list::create(2);
    state.SetBytesProcessed(state.iterations() * word_list::kRecords * word_list::kRecordSize);
}
BENCHMARK(BM_CreateWordListFile)->Unit(benchmark::kMillisecond);

// What the main menu reads at every show: the 98 headers in one open.
void BM_Read98Headers(benchmark::State& state)
{
    language();
    for (auto _ : state) {
        WordListFile file;
        file.open(1);
        int total = 0;
        for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list)
            total += file.readAt(word_list::headerRecord(list)).Ntal;
        file.close();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Read98Headers)->Unit(benchmark::kMicrosecond);

// The editor's list load: the header and 98 pair slots.
void BM_LoadList98(benchmark::State& state)
{
    language();
    for (auto _ : state) {
        WordListFile file;
        file.open(1);
        const int n = file.readAt(word_list::headerRecord(1)).Ntal;
        for (int k = 1; k <= n; ++k)
            benchmark::DoNotOptimize(file.readAt(word_list::slotRecord(1, k)));
        file.close();
    }
}
BENCHMARK(BM_LoadList98)->Unit(benchmark::kMicrosecond);

// The header update of a change: read, count changed, written back, in its own open.
int changeCount(int list, int delta)
{
    WordListFile file;
    file.open(1);
    TWordRec header = file.readAt(word_list::headerRecord(list));
    header.Ntal += delta;
    file.writeAt(word_list::headerRecord(list), header);
    file.close();
    return header.Ntal;
}

// Insert before pair 1 of a list of 97: 97 slots move down one, then the new pair.
void insertFirst(int list)
{
    const int n = changeCount(list, +1);
    WordListFile file;
    file.open(1);
    for (int j = n - 1; j >= 1; --j) {
        TWordRec rec = file.readAt(word_list::slotRecord(list, j));
        rec.Ntal = n;
        file.writeAt(word_list::slotRecord(list, j + 1), rec);
    }
    TWordRec added = FullLanguage::pair(list, 1);
    added.Ntal = n;
    file.writeAt(word_list::slotRecord(list, 1), added);
    file.close();
}

// Remove pair 1 of a list of 98: 97 slots move up one.
void removeFirst(int list)
{
    const int m = changeCount(list, -1) + 1;
    WordListFile file;
    file.open(1);
    for (int j = 1; j <= m - 1; ++j) {
        TWordRec rec = file.readAt(word_list::slotRecord(list, j + 1));
        rec.Ntal = m - 1;
        file.writeAt(word_list::slotRecord(list, j), rec);
    }
    file.close();
}

void BM_InsertMove97(benchmark::State& state)
{
    language();
    removeFirst(2);  // 97 pairs
    for (auto _ : state) {
        insertFirst(2);
        state.PauseTiming();
        removeFirst(2);
        state.ResumeTiming();
    }
    insertFirst(2);
}
BENCHMARK(BM_InsertMove97)->Unit(benchmark::kMicrosecond);

void BM_RemoveMove97(benchmark::State& state)
{
    language();
    for (auto _ : state) {
        removeFirst(3);
        state.PauseTiming();
        insertFirst(3);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveMove97)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
