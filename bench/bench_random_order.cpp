// The random orders of the practice runs, and the learning screens' show that
// makes one, on a full language: 98 lists of 98 pairs.

#include "app/shell.h"
#include "model/data_folder.h"
#include "model/random_order.h"
#include "screens/learning.h"
#include "screens/main_menu.h"
#include "store/word_list_file.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kFull = word_list::kMaxPairs;
constexpr int kFullTotal = kFull * kFull;

// A word-list file of language 1 with every list full, in a temporary folder
// that is the working directory while the benchmarks run.
class FullLanguage {
public:
    FullLanguage()
    {
        if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
            std::abort();
        word_list::create(word_list::fileName(1));
        WordListFile f;
        f.open(word_list::fileName(1));
        for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list) {
            TWordRec header = f.readAt(word_list::headerRecord(list));
            header.Ntal = kFull;
            f.writeAt(word_list::headerRecord(list), header);
            for (int slot = 1; slot <= kFull; ++slot)
                f.writeAt(
                    word_list::slotRecord(list, slot),
                    TWordRec{kFull, "Wort" + QByteArray::number(slot), "word" + QByteArray::number(slot)});
        }
        f.close();
    }

private:
    QTemporaryDir dir_;
};

FullLanguage* language = nullptr;
Shell* shell = nullptr;

void BM_ListOrder98(benchmark::State& state)
{
    ListOrder order;
    for (auto _ : state) {
        order.shuffle(kFull);
        benchmark::DoNotOptimize(order.Order.data());
    }
}
BENCHMARK(BM_ListOrder98);

void BM_TenRandomDrawFullPool(benchmark::State& state)
{
    // The draw itself, with the 98 header counts at hand.
    TenRandomDraw draw;
    for (auto _ : state) {
        draw.draw([](int) { return kFull; }, kFullTotal);
        benchmark::DoNotOptimize(draw.Picks.data());
    }
}
BENCHMARK(BM_TenRandomDrawFullPool);

void BM_TenRandomDrawFromFile(benchmark::State& state)
{
    // As the screens make it: one open, 98 header reads, the draw.
    TenRandomDraw draw;
    for (auto _ : state) {
        draw.drawFrom(DataFolder(QDir::currentPath()).headers(1), kFullTotal);
        benchmark::DoNotOptimize(draw.Picks.data());
    }
}
BENCHMARK(BM_TenRandomDrawFromFile);

void BM_ShowListLearning(benchmark::State& state)
{
    for (auto _ : state)
        shell->set().get<ListLearning>()->aboutToShow();
}
BENCHMARK(BM_ShowListLearning);

void BM_ShowTenRandomLearning(benchmark::State& state)
{
    for (auto _ : state)
        shell->set().get<TenPairLearning>()->aboutToShow();
}
BENCHMARK(BM_ShowTenRandomLearning);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    language = new FullLanguage;
    shell = new Shell;
    Selection& selection = shell->selection();
    selection.language = 1;
    selection.lists[0] = 50;
    selection.languageTotal = kFullTotal;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    delete language;
    return 0;
}
