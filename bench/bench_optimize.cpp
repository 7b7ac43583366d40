// A whole `wortquell optimize` process, start-up to exit, on a full language:
// ten years at 100 answers a day (365,000 answers, about 353,000 items, the
// history bench_fsrs_fit fits) and its first year (36,500 answers). Run it on
// one core: `taskset -c 3 bench_optimize`. `bench_optimize --make-folder DIR
// [DAYS]` writes that history (its first DAYS days) into DIR, to time the
// command by hand and read its peak memory (`/usr/bin/time -v`): a child's
// getrusage here would count the pages it shares with this process at fork.

#include "bench/ten_years.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// The first `days` days: each day is 100 consecutive lines.
QByteArray historyOf(int days)
{
    static const QByteArray all = ten_years::history(
        [](int list, int k) {
            return std::pair("Wort\xE4" + QByteArray::number(list * 100 + k - 1),
                             "word" + QByteArray::number((list - 1) * 98 + k - 1));
        },
        QDate(2026, 1, 1).addDays(ten_years::kDays - 1));
    qsizetype end = 0;
    for (int line = 0; line < days * ten_years::kPerDay && end >= 0; ++line)
        end = all.indexOf('\n', end) + 1;
    return all.left(end);
}

void write(const QString& dir, int days)
{
    QFile file(dir + "/lernverlauf.tsv");
    if (!file.open(QIODevice::WriteOnly) || file.write(historyOf(days)) < 0)
        qFatal("cannot write %s", qPrintable(file.fileName()));
}

void optimizeProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    write(dir.path(), int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dir.path() + "/wortquell.ini");
        state.ResumeTiming();
        QProcess p;
        p.start(WORTQUELL_BINARY, {"optimize", "--language", "1", "--data", dir.path()});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            state.SkipWithError("optimize failed");
    }
}
BENCHMARK(optimizeProcess)
    ->Name("BM_OptimizeProcess")
    ->ArgName("days")
    ->Arg(365)
    ->Arg(ten_years::kDays)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--make-folder") == 0) {
        write(QString::fromLocal8Bit(argv[2]), argc == 4 ? std::atoi(argv[3]) : ten_years::kDays);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
