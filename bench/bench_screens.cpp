// The screens on a full language (98 lists of 98 pairs), offscreen, each action
// timed as the user meets it: the handler and the repaint it causes. Every one
// must stay well inside a frame (16 ms). The learning screens' show is in
// bench_random_order.
#include "app/shell.h"
#include "bench/full_language.h"
#include "common/dialogs.h"
#include "screens/info.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// No box is expected on a full language; one that comes stops the benchmark.
class NoBoxes : public Dialogs {
public:
    QString shown;
    void message(const QString& t) override { shown = t; }
    void information(const QString& t) override { shown = t; }
    void error(const QString& t) override { shown = t; }
    bool confirm(const QString& t) override
    {
        shown = t;
        return false;
    }
    std::optional<QString> input(const QString&, const QString& prompt, const QString&) override
    {
        shown = prompt;
        return std::nullopt;
    }
};

FullLanguage* language = nullptr;
NoBoxes* boxes = nullptr;
Shell* shell = nullptr;

const ScreenSet& screens()
{
    return shell->set();
}

// The hand-over and the frame it paints.
void handOver(Screen* target)
{
    shell->handOver(target);
    QApplication::processEvents();
}

bool failed(benchmark::State& state)
{
    if (boxes->shown.isEmpty())
        return false;
    state.SkipWithError(("unexpected box: " + boxes->shown.toStdString()).c_str());
    boxes->shown.clear();
    return true;
}

void BM_StartWindow(benchmark::State& state)
{
    // The in-process part of start-up: the window with all eight screens, shown.
    for (auto _ : state) {
        Shell s;
        s.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartWindow)->Unit(benchmark::kMillisecond);

void BM_MainMenuShow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().form8);
        state.ResumeTiming();
        handOver(screens().form2);
    }
    failed(state);
}
BENCHMARK(BM_MainMenuShow)->Unit(benchmark::kMicrosecond);

void BM_RehearsalShow98(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().form2);
        state.ResumeTiming();
        handOver(screens().form5);
    }
    failed(state);
}
BENCHMARK(BM_RehearsalShow98)->Unit(benchmark::kMicrosecond);

void BM_TenRandomRehearsalShow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().form2);
        state.ResumeTiming();
        handOver(screens().form7);
    }
    failed(state);
}
BENCHMARK(BM_TenRandomRehearsalShow)->Unit(benchmark::kMicrosecond);

// One answer of a rehearsal run: the next question.
void BM_RehearsalAnswer(benchmark::State& state)
{
    TForm5* f = screens().form5;
    handOver(screens().form2);
    handOver(f);
    int asked = 0;
    for (auto _ : state) {
        if (++asked == FullLanguage::kPairs) {  // keep to the questions before the result
            state.PauseTiming();
            handOver(screens().form2);
            handOver(f);
            asked = 1;
            state.ResumeTiming();
        }
        f->edtFOR->setText(QStringLiteral("falsch"));
        f->buttNEXTClick();
        QApplication::processEvents();
    }
    failed(state);
}
BENCHMARK(BM_RehearsalAnswer)->Unit(benchmark::kMicrosecond);

// The last answer of 98, every one wrong: the result listing of all 98 pairs.
void BM_RehearsalResult98(benchmark::State& state)
{
    TForm5* f = screens().form5;
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().form2);
        handOver(f);
        for (int i = 1; i < FullLanguage::kPairs; ++i) {
            f->edtFOR->setText(QStringLiteral("falsch"));
            f->buttNEXTClick();
        }
        QApplication::processEvents();
        f->edtFOR->setText(QStringLiteral("falsch"));
        state.ResumeTiming();
        f->buttNEXTClick();
        QApplication::processEvents();
    }
    if (f->ListBox1->count() < FullLanguage::kPairs)
        state.SkipWithError("no result listing");
    failed(state);
}
BENCHMARK(BM_RehearsalResult98)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    language = new FullLanguage;
    boxes = new NoBoxes;
    Dialogs::install(boxes);
    shell = new Shell;
    shell->show();
    QApplication::processEvents();
    handOver(screens().form2);  // loads the selection, as "&Fortsetzen" does
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    Dialogs::install(nullptr);
    delete boxes;
    delete language;
    return 0;
}
