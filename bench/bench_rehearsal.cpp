// The list rehearsal on a full language (98 lists of 98 pairs): a whole run
// of a full list answered through the widgets, whose last answer lists the
// result. The shows of both rehearsal screens are in bench_screens.

#include "app/shell.h"
#include "full_language.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "tests/support/controls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

Shell* shell = nullptr;

// 98 answers, every other one wrong, and the result listing.
void BM_FullListRun(benchmark::State& state)
{
    ListRehearsal* screen = shell->set().get<ListRehearsal>();
    for (auto _ : state) {
        screen->aboutToShow();
        for (int p = 1; p <= FullLanguage::kPairs; ++p) {
            control<QLineEdit>(screen, "edtFOR")->setText(p % 2 ? QStringLiteral("falsch") : QString());
            control<QPushButton>(screen, "buttNEXT")->click();
        }
        if (screen->quiz().state() != Quiz::Finished)
            state.SkipWithError("the run did not finish");
    }
}
BENCHMARK(BM_FullListRun)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    FullLanguage language;
    shell = new Shell;
    Selection& selection = shell->selection();
    selection.language = 1;
    selection.lists[0] = 50;
    selection.languageTotal = FullLanguage::kLists * FullLanguage::kPairs;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    return 0;
}
