// The first "Fortsetzen" of a run as the user meets it: in a fresh process the
// window shows its start screen, then waits as a person does before the first
// key (the program prepares its glyphs meanwhile), then the main menu is made,
// loaded from a full language and painted. Each sample is a process of its
// own, so nothing of an earlier one is warm. Offscreen, like bench_screens.
// With --move the mouse moves over the start screen first, as a user's hand
// on the mouse does before the click; without it the first key is the one
// that goes on.
//
//     build/bench/first_continue [--runs N] [--pause MS] [--move]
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

// One sample: from "Fortsetzen" to the main menu's painted frame.
Sample sample(int pauseMs, bool move)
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
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMs();
    shell.handOver(ScreenId::MainMenu);
    QApplication::processEvents();
    return {clock.nsecsElapsed() / 1e6, cpuMs() - cpu};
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
    if (args.contains(QStringLiteral("--sample"))) {
        const Sample s = sample(pauseMs, move);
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
        p.start(QApplication::applicationFilePath(), sampleArgs);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "sample %d failed: %s\n", i + 1, p.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> fields = p.readAllStandardOutput().simplified().split(' ');
        wall.append(fields.value(0).toDouble());
        cpu.append(fields.value(1).toDouble());
    }
    std::printf(
        "first Fortsetzen, %d processes, pause %d ms%s: median wall %.2f ms (min %.2f), median CPU %.2f ms\n",
        runs, pauseMs, move ? ", the mouse moved" : "", median(wall),
        *std::min_element(wall.begin(), wall.end()), median(cpu));
    return 0;
}
