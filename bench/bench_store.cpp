// The store on a full language (98 lists of 98 pairs): creating a word-list
// file, the reads of the main menu's and the editor's loads, and the list
// operations' 97-slot moves of insert and remove, and changes through the
// rollback journal with its syncs. The random orders are in bench_random_order.
#include "model/data_folder.h"

#include <QDir>

// The data folder the benchmarks work in, the working directory, as the
// tests' fixture has it; full_language.h needs it declared first.
static DataFolder here()
{
    return DataFolder(QDir::currentPath());
}

#include "bench/full_language.h"
#include "model/word_lists.h"
#include "store/journal.h"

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
        word_list::create(word_list::fileName(2));
    state.SetBytesProcessed(state.iterations() * word_list::kRecords * word_list::kRecordSize);
}
BENCHMARK(BM_CreateWordListFile)->Unit(benchmark::kMillisecond);

// What the main menu reads at every show: the 98 headers in one open.
void BM_Read98Headers(benchmark::State& state)
{
    language();
    for (auto _ : state) {
        WordListFile file;
        file.open(word_list::fileName(1));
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
    for (auto _ : state)
        benchmark::DoNotOptimize(word_lists::read(language().folder(), 1, 1));
}
BENCHMARK(BM_LoadList98)->Unit(benchmark::kMicrosecond);

// Insert before pair 1 of a list of 97: 97 slots move down one, then the new pair.
void insertFirst(int list)
{
    const TWordRec added = FullLanguage::pair(list, 1);
    word_lists::insert(language().folder(), 1, list, 1, {added.Sve, added.For});
}

// Remove pair 1 of a list of 98: 97 slots move up one.
void removeFirst(int list)
{
    word_lists::remove(language().folder(), 1, list, 1);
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

// An editor change as the editor makes it: appending a pair to a list of 97,
// through the list operations, the folder's lock and the journal.
void BM_EditorAppend(benchmark::State& state)
{
    language();
    removeFirst(4);  // 97 pairs
    const TWordRec added = FullLanguage::pair(4, 1);
    for (auto _ : state) {
        word_lists::append(here(), 1, 4, {added.Sve, added.For});
        state.PauseTiming();
        word_lists::remove(here(), 1, 4, 98);
        state.ResumeTiming();
    }
    insertFirst(4);
}
BENCHMARK(BM_EditorAppend)->Unit(benchmark::kMillisecond)->UseRealTime();

// A list's rename: its header alone, journalled.
void BM_EditorRename(benchmark::State& state)
{
    language();
    bool flip = false;
    for (auto _ : state)
        word_lists::rename(here(), 1, 6, (flip = !flip) ? "Umbenannt" : "Liste: 6");
}
BENCHMARK(BM_EditorRename)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full-language import's write: 98 lists of 98 pairs appended to empty
// lists and the selection, one transaction.
void BM_ImportFullLanguage(benchmark::State& state)
{
    language();
    QList<word_lists::Addition> additions;
    for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list) {
        word_lists::Addition a{list, {}, QByteArray("Lektion ") + QByteArray::number(list)};
        for (int k = 1; k <= word_list::kMaxPairs; ++k) {
            const TWordRec p = FullLanguage::pair(list, k);
            a.pairs.append({p.Sve, p.For});
        }
        additions.append(a);
    }
    const SavedSelection selection{2, {1, 1, 1}, {"Sprache A", "Sprache B", "Sprache C"}};
    for (auto _ : state) {
        state.PauseTiming();
        RecordFile::remove(word_list::fileName(2));
        here().makeWords(2);
        state.ResumeTiming();
        if (!word_lists::appendMany(here(), 2, additions, selection).enough)
            state.SkipWithError("no room");
    }
}
BENCHMARK(BM_ImportFullLanguage)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file's bytes as they are, to write back unchanged through a transaction.
QByteArray bytesOf(const QString& name, qint64 offset, int size)
{
    RecordFile file(1);
    file.open(name, RecordFile::Access::ReadOnly);
    file.seek(offset);
    const QByteArray bytes = file.readUpTo(size);
    file.close();
    return bytes;
}

constexpr int kBlockBytes = word_list::kBlockSize * word_list::kRecordSize;

// An editor change: one list's block (100 records) journalled, written and synced.
void BM_TransactionEditorChange(benchmark::State& state)
{
    const QString folder = language().path();
    const qint64 offset = qint64(word_list::headerRecord(5)) * word_list::kRecordSize;
    const QByteArray block = bytesOf(QStringLiteral("bu1.dat"), offset, kBlockBytes);
    for (auto _ : state) {
        Transaction t(folder);
        t.write(QStringLiteral("bu1.dat"), offset, block);
        t.commit();
    }
}
BENCHMARK(BM_TransactionEditorChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full-language import: all 98 list blocks and the settings in one transaction.
void BM_TransactionImport98(benchmark::State& state)
{
    const QString folder = language().path();
    QList<QByteArray> blocks;
    for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list)
        blocks.append(bytesOf(QStringLiteral("bu1.dat"),
                              qint64(word_list::headerRecord(list)) * word_list::kRecordSize, kBlockBytes));
    const QByteArray settings = bytesOf(QStringLiteral("agen.dat"), 0, 1 << 16);
    for (auto _ : state) {
        Transaction t(folder);
        for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list)
            t.write(QStringLiteral("bu1.dat"), qint64(word_list::headerRecord(list)) * word_list::kRecordSize,
                    blocks[list - 1]);
        t.write(QStringLiteral("agen.dat"), 0, settings);
        t.commit();
    }
    state.SetBytesProcessed(state.iterations() * (98 * kBlockBytes + settings.size()));
}
BENCHMARK(BM_TransactionImport98)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
