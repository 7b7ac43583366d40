// The first "Fortsetzen" of a run as the user meets it: in a fresh process the
// window shows its start screen, then waits as a person does before the first
// key (the program prepares its glyphs meanwhile), then the main menu is made,
// loaded from a full language and painted. Each sample is a process of its
// own, so nothing of an earlier one is warm. Offscreen, like bench_screens.
// With --move the mouse moves over the start screen first, as a user's hand
// on the mouse does before the click; without it the first key is the one
// that goes on.
//
// With --then NAME it times instead the first showing of a screen reached
// from the main menu, after the same pause on it.
//
//     build/bench/first_continue [--runs N] [--pause MS] [--move] [--then
//     editor|learning|rehearsal|info|progress]
#include "app/shell.h"
#include "bench/full_language.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ctime>

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample {
    double wall = 0;
    double cpu = 0;
};

// The screens one step from the main menu, by the name --then takes.
const QList<std::pair<QString, ScreenId>> kNext = {
    {QStringLiteral("editor"), ScreenId::ListEditor},
    {QStringLiteral("learning"), ScreenId::ListLearning},
    {QStringLiteral("rehearsal"), ScreenId::ListRehearsal},
    {QStringLiteral("info"), ScreenId::Info},
    {QStringLiteral("progress"), ScreenId::Progress},
};

// Hands over to `target` and times it to the painted frame.
Sample timed(Shell& shell, ScreenId target)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMs();
    shell.handOver(target);
    QApplication::processEvents();
    return {clock.nsecsElapsed() / 1e6, cpuMs() - cpu};
}

// One sample: from "Fortsetzen" to the main menu's painted frame, or, with a
// next screen, the pause again on the main menu and then that screen's first
// showing.
Sample sample(int pauseMs, bool move, std::optional<ScreenId> next)
{
    FullLanguage language;
    Shell shell;
    shell.show();
    QApplication::processEvents();
    if (move) {
        const QPointF at(shell.width() / 2.0, shell.height() / 2.0);
        QMouseEvent event(QEvent::MouseMove, at, shell.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&shell, &event);
    }
    wait(pauseMs);
    const Sample first = timed(shell, ScreenId::MainMenu);
    if (!next)
        return first;
    wait(pauseMs);
    return timed(shell, *next);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int pauseMs = option(args, QStringLiteral("--pause"), QStringLiteral("500")).toInt();
    const bool move = args.contains(QStringLiteral("--move"));
    const QString then = option(args, QStringLiteral("--then"), QString());
    std::optional<ScreenId> next;
    for (const auto& [name, id] : kNext)
        if (name == then)
            next = id;
    if (!then.isEmpty() && !next) {
        std::fprintf(stderr, "--then takes editor, learning, rehearsal, info or progress\n");
        return 2;
    }
    if (args.contains(QStringLiteral("--sample"))) {
        const Sample s = sample(pauseMs, move, next);
        std::printf("%.3f %.3f\n", s.wall, s.cpu);
        return 0;
    }
    const int runs = option(args, QStringLiteral("--runs"), QStringLiteral("9")).toInt();
    QList<double> wall;
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QStringList sampleArgs{QStringLiteral("--sample"), QStringLiteral("--pause"),
                               QString::number(pauseMs)};
        if (move)
            sampleArgs << QStringLiteral("--move");
        if (next)
            sampleArgs << QStringLiteral("--then") << then;
        p.start(QApplication::applicationFilePath(), sampleArgs);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "sample %d failed: %s\n", i + 1, p.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> fields = p.readAllStandardOutput().simplified().split(' ');
        wall.append(fields.value(0).toDouble());
        cpu.append(fields.value(1).toDouble());
    }
    std::printf("first %s, %d processes, pause %d ms%s: median wall %.2f ms (min %.2f), median CPU %.2f ms\n",
                next ? qPrintable(then + QStringLiteral(" shown after the main menu")) : "Fortsetzen", runs,
                pauseMs, move ? ", the mouse moved" : "", median(wall),
                *std::min_element(wall.begin(), wall.end()), median(cpu));
    return 0;
}
