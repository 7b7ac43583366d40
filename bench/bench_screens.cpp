// The screens on a full language (98 lists of 98 pairs), offscreen, each action
// timed as the user meets it: the handler and the repaint it causes. Every one
// must stay well inside a frame (16 ms). The learning screens' show is in
// bench_random_order.
#include "app/shell.h"
#include "bench/full_language.h"
#include "bench/ten_years.h"
#include "common/dialogs.h"
#include "model/learning_memory.h"
#include "screens/info.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/progress.h"
#include "model/history_file.h"
#include "screens/rehearsal.h"
#include "tests/support/controls.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

// No box is expected on a full language but the editor's questions, which are
// answered Yes; any other box stops the benchmark.
class NoBoxes : public Dialogs {
public:
    QString shown;
    void message(const QString& t) override { shown = t; }
    void information(const QString& t) override { shown = t; }
    void error(const QString& t) override { shown = t; }
    bool confirm(const QString& t) override
    {
        if (t == QStringLiteral("Hier einschiessen") || t == QStringLiteral("Posten entfernen"))
            return true;
        shown = t;
        return false;
    }
    std::optional<QString> input(const QString&, const QString& prompt, const QString&) override
    {
        shown = prompt;
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString& title, const QString&, const QString&) override
    {
        shown = title;
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString& title, const QString&, const QString&, QString*) override
    {
        shown = title;
        return std::nullopt;
    }
    std::optional<ImportChoice> importChoice(const ImportOffer& offer) override
    {
        shown = offer.path;
        return std::nullopt;
    }
    std::optional<SheetOptions> sheetOptions(const QString& title) override
    {
        shown = title;
        return std::nullopt;
    }
    std::optional<PairWords> pairWords(const QString& title, const QString&, const PairWords&) override
    {
        shown = title;
        return std::nullopt;
    }
    void report(const QString&, const QString& t, const QStringList&, bool) override { shown = t; }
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
    // The in-process part of start-up: the window with its start screen, shown
    // (the other screens are made when first needed).
    for (auto _ : state) {
        Shell s;
        s.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartWindow)->Unit(benchmark::kMillisecond);

void BM_FirstContinue(benchmark::State& state)
{
    // The first "Fortsetzen" of a run: the main menu is made, loaded and painted.
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Shell>();
        fresh->show();
        QApplication::processEvents();
        state.ResumeTiming();
        fresh->handOver(fresh->set().get<MainMenu>());
        QApplication::processEvents();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    failed(state);
}
BENCHMARK(BM_FirstContinue)->Unit(benchmark::kMillisecond);

void BM_MainMenuShow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<InfoScreen>());
        state.ResumeTiming();
        handOver(screens().get<MainMenu>());
    }
    failed(state);
}
BENCHMARK(BM_MainMenuShow)->Unit(benchmark::kMicrosecond);

void BM_EditorShow98(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<MainMenu>());
        state.ResumeTiming();
        handOver(screens().get<ListEditor>());
    }
    if (control<QListWidget>(screens().get<ListEditor>(), "ListBox1")->count() != FullLanguage::kPairs)
        state.SkipWithError("the editor did not load 98 pairs");
    failed(state);
}
BENCHMARK(BM_EditorShow98)->Unit(benchmark::kMicrosecond);

// Insert before the first pair of 97, or remove the first of 98: 97 pairs move.
void insertFirst(ListEditor* f)
{
    control<QListWidget>(f, "ListBox1")->setCurrentRow(0);
    control<QLineEdit>(f, "edtSVE")->setText(QStringLiteral("Einschub"));
    control<QLineEdit>(f, "edtFOR")->setText(QStringLiteral("insertion"));
    f->insertPair();
    QApplication::processEvents();
}

void removeFirst(ListEditor* f)
{
    control<QListWidget>(f, "ListBox1")->setCurrentRow(0);
    f->removePair();
    QApplication::processEvents();
}

// The editor on list 2, which holds 97 pairs while the benchmark runs (the
// main menu's next show selects list 1 again, as agen.dat says).
ListEditor* editorAt97()
{
    handOver(screens().get<MainMenu>());
    shell->selection().lists[0] = 2;
    handOver(screens().get<ListEditor>());
    ListEditor* f = screens().get<ListEditor>();
    if (f->pairCount() == FullLanguage::kPairs)
        removeFirst(f);
    return f;
}

void BM_EditorInsertAt97(benchmark::State& state)
{
    ListEditor* f = editorAt97();
    for (auto _ : state) {
        insertFirst(f);
        state.PauseTiming();
        removeFirst(f);
        state.ResumeTiming();
    }
    if (f->pairCount() != FullLanguage::kPairs - 1)
        state.SkipWithError("insert and remove did not keep the count");
    failed(state);
}
BENCHMARK(BM_EditorInsertAt97)->Unit(benchmark::kMicrosecond);

void BM_EditorRemoveAt98(benchmark::State& state)
{
    ListEditor* f = editorAt97();
    for (auto _ : state) {
        state.PauseTiming();
        insertFirst(f);
        state.ResumeTiming();
        removeFirst(f);
    }
    if (f->pairCount() != FullLanguage::kPairs - 1)
        state.SkipWithError("insert and remove did not keep the count");
    failed(state);
}
BENCHMARK(BM_EditorRemoveAt98)->Unit(benchmark::kMicrosecond);

void BM_RehearsalShow98(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<MainMenu>());
        state.ResumeTiming();
        handOver(screens().get<ListRehearsal>());
    }
    failed(state);
}
BENCHMARK(BM_RehearsalShow98)->Unit(benchmark::kMicrosecond);

void BM_TenRandomRehearsalShow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<MainMenu>());
        state.ResumeTiming();
        handOver(screens().get<TenPairRehearsal>());
    }
    failed(state);
}
BENCHMARK(BM_TenRandomRehearsalShow)->Unit(benchmark::kMicrosecond);

// One answer of a rehearsal run: the next question.
void BM_RehearsalAnswer(benchmark::State& state)
{
    ListRehearsal* f = screens().get<ListRehearsal>();
    handOver(screens().get<MainMenu>());
    handOver(f);
    int asked = 0;
    for (auto _ : state) {
        if (++asked == FullLanguage::kPairs) {  // keep to the questions before the result
            state.PauseTiming();
            handOver(screens().get<MainMenu>());
            handOver(f);
            asked = 1;
            state.ResumeTiming();
        }
        control<QLineEdit>(f, "edtFOR")->setText(QStringLiteral("falsch"));
        f->next();
        QApplication::processEvents();
    }
    failed(state);
}
BENCHMARK(BM_RehearsalAnswer)->Unit(benchmark::kMicrosecond);

// The last answer of 98, every one wrong: the result listing of all 98 pairs,
// judged and appended to the history.
void rehearsalResult98(benchmark::State& state)
{
    ListRehearsal* f = screens().get<ListRehearsal>();
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<MainMenu>());
        handOver(f);
        for (int i = 1; i < FullLanguage::kPairs; ++i) {
            control<QLineEdit>(f, "edtFOR")->setText(QStringLiteral("falsch"));
            f->next();
        }
        QApplication::processEvents();
        control<QLineEdit>(f, "edtFOR")->setText(QStringLiteral("falsch"));
        state.ResumeTiming();
        f->next();
        QApplication::processEvents();
    }
    if (control<QListWidget>(f, "ListBox1")->count() < FullLanguage::kPairs)
        state.SkipWithError("no result listing");
    failed(state);
}

void BM_RehearsalResult98(benchmark::State& state)
{
    rehearsalResult98(state);
}
BENCHMARK(BM_RehearsalResult98)->Unit(benchmark::kMicrosecond);

// The progress screen shown on the full language with a history in which
// every pair was answered once, one in four wrongly, on one of the last 60
// days. The history is taken away again at the end.
void BM_ProgressShow(benchmark::State& state)
{
    const DataFolder folder(QDir::currentPath());
    const QDateTime now = QDateTime::currentDateTime();
    QList<history::Answer> answers;
    for (int list = 1; list <= FullLanguage::kLists; ++list)
        for (int k = 1; k <= FullLanguage::kPairs; ++k) {
            const TWordRec rec = FullLanguage::pair(list, k);
            answers << history::Answer::at(now.addDays(-((list * 7 + k) % 60)), 1, rec.Sve, rec.For,
                                           k % 4 != 0);
        }
    history::append(folder, answers);
    handOver(screens().get<ProgressScreen>());  // the replay, once
    for (auto _ : state) {
        state.PauseTiming();
        handOver(screens().get<InfoScreen>());
        state.ResumeTiming();
        handOver(screens().get<ProgressScreen>());
    }
    failed(state);
    QFile::remove(folder.historyPath());
}
BENCHMARK(BM_ProgressShow)->Unit(benchmark::kMicrosecond);
// From here on the language has ten years of history, ending yesterday, over its
// pairs, half of the answers asked foreign → German.
void writeTenYears()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    QFile file(language->folder().historyPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(ten_years::history(
                                                [](int list, int k) {
                                                    const TWordRec rec = FullLanguage::pair(list, k);
                                                    return std::pair(rec.Sve, rec.For);
                                                },
                                                QDate::currentDate().addDays(-1), true)) < 0) {
        std::fprintf(stderr, "history not written\n");
        std::exit(1);
    }
}

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Records when the frame that paints the watched widget is out: the window's
// update request that painted it has been handled, the frame flushed. (What
// the screen starts after the frame may run before anything posted from the
// paint, so the time is taken here, not from there.)
class FrameProbe : public QObject {
public:
    FrameProbe(QWidget* watched, const QElapsedTimer& clock) : window_(watched->window()), clock_(clock)
    {
        watched->installEventFilter(this);
        window_->installEventFilter(this);
    }
    qint64 frameNs = -1;
    double frameCpuNs = 0;  // the thread's CPU time then

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_) {
            painted_ = painted_ || event->type() == QEvent::Paint;
            return false;
        }
        if (event->type() != QEvent::UpdateRequest || frameNs >= 0)
            return false;
        // The window paints and flushes the frame here and now.
        static_cast<QObject*>(window_)->event(event);
        if (painted_) {
            frameNs = clock_.nsecsElapsed();
            frameCpuNs = threadCpuNs();
        }
        return true;
    }

private:
    QWidget* window_;
    const QElapsedTimer& clock_;
    bool painted_ = false;
};

// The main menu's first showing in a fresh window with the history not yet
// replayed: the time to its first frame (the benchmark's time; frame_cpu_ms),
// and to the moment "Fällige: N" is right and can be chosen (due_ms, due_cpu_ms).
void BM_MainMenuFirstShowTenYears(benchmark::State& state)
{
    writeTenYears();
    double dueNs = 0;
    double frameCpuNs = 0;
    double dueCpuNs = 0;
    int due = 0;
    for (auto _ : state) {
        auto fresh = std::make_unique<Shell>();
        fresh->show();
        QApplication::processEvents();
        auto* menu = fresh->set().get<MainMenu>();
        QElapsedTimer clock;
        FrameProbe probe(control<QRadioButton>(menu, "optFAELLIG"), clock);
        const double cpu0 = threadCpuNs();
        clock.start();
        fresh->handOver(menu);
        while (probe.frameNs < 0)
            QApplication::processEvents();
        frameCpuNs += probe.frameCpuNs - cpu0;
        while (menu->countingDue())
            QApplication::processEvents();
        dueNs += double(clock.nsecsElapsed());
        dueCpuNs += threadCpuNs() - cpu0;
        state.SetIterationTime(double(probe.frameNs) / 1e9);
        due = control<QRadioButton>(menu, "optFAELLIG")->text().section(u' ', 1).toInt();
    }
    state.counters["due_ms"] = benchmark::Counter(dueNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["frame_cpu_ms"] = benchmark::Counter(frameCpuNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["due_cpu_ms"] = benchmark::Counter(dueCpuNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["due"] = due;
    if (due <= 0)
        state.SkipWithError("no pair due");
    failed(state);
}
BENCHMARK(BM_MainMenuFirstShowTenYears)->UseManualTime()->Unit(benchmark::kMillisecond);

// "Fällige: N" on the main menu's next showings, the history replayed.
void dueCountTenYears(benchmark::State& state, Direction direction)
{
    writeTenYears();
    LearningMemory memory;
    memory.of(language->folder());
    int due = 0;
    for (auto _ : state)
        due = memory.dueCount(language->folder(), 1, QDate::currentDate(), direction);
    state.counters["due"] = due;
}

void BM_DueCountTenYears(benchmark::State& state)
{
    dueCountTenYears(state, Direction::ToForeign);
}
BENCHMARK(BM_DueCountTenYears)->Unit(benchmark::kMicrosecond);

// The direction flipped: the other way's count, from the same replay.
void BM_DueCountFlippedTenYears(benchmark::State& state)
{
    dueCountTenYears(state, Direction::ToNative);
}
BENCHMARK(BM_DueCountFlippedTenYears)->Unit(benchmark::kMicrosecond);

void BM_RehearsalResult98TenYears(benchmark::State& state)
{
    writeTenYears();
    handOver(screens().get<InfoScreen>());
    handOver(screens().get<MainMenu>());
    while (screens().get<MainMenu>()->countingDue())
        QApplication::processEvents();
    rehearsalResult98(state);
}
BENCHMARK(BM_RehearsalResult98TenYears)->Unit(benchmark::kMicrosecond);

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
    handOver(screens().get<MainMenu>());  // loads the selection, as "&Fortsetzen" does
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete shell;
    Dialogs::install(nullptr);
    delete boxes;
    delete language;
    return 0;
}
