// Words in and out on a full language (98 lists of 98 pairs): reading 10,000
// pairs of KVTML through the word rules, importing as many as a language
// holds, exporting the whole language, and a PDF sheet of a 98-pair list.
#include "bench/full_language.h"
#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/sheet.h"

#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

FullLanguage* language = nullptr;

// KVTML 2 as KWordQuiz and Parley write it: lessons of `perLesson` entries.
QByteArray kvtml(int lessons, int perLesson)
{
    QByteArray out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
        "<information><title>Benchmark</title></information>\n<identifiers>\n"
        "<identifier id=\"0\"><name>Deutsch</name></identifier>\n"
        "<identifier id=\"1\"><name>Fran\xC3\xA7"
        "ais</name></identifier>\n</identifiers>\n<entries>\n";
    const int n = lessons * perLesson;
    for (int i = 0; i < n; ++i) {
        const QByteArray id = QByteArray::number(i);
        out += "<entry id=\"" + id +
               "\"><translation id=\"0\"><text>Stra\xC3\x9F"
               "e " +
               id + "</text></translation><translation id=\"1\"><text>la rue " + id +
               "</text></translation></entry>\n";
    }
    out += "</entries>\n<lessons>\n";
    for (int l = 0; l < lessons; ++l) {
        out += "<container><name>Lektion " + QByteArray::number(l + 1) + "</name>\n";
        for (int k = 0; k < perLesson; ++k)
            out += "<entry id=\"" + QByteArray::number(l * perLesson + k) + "\"/>";
        out += "\n</container>\n";
    }
    return out + "</lessons>\n</kvtml>\n";
}

// 10,000 pairs read and put through the word rules: everything an import
// does before it writes (a language holds 9,604, so they cannot all be written).
void BM_ReadKvtml10000(benchmark::State& state)
{
    const QByteArray file = kvtml(100, 100);
    for (auto _ : state) {
        const exchange::Prepared p = exchange::prepareBytes(file, QStringLiteral("b.kvtml"));
        if (p.pairs != 10000)
            state.SkipWithError("not every pair was read");
        benchmark::DoNotOptimize(p.pairs);
    }
}
BENCHMARK(BM_ReadKvtml10000)->Unit(benchmark::kMillisecond);

// A whole import of 98 lessons of 98 pairs into an empty language, as a user
// meets it: read, word rules, room check, the word-list file made, and the 98
// list writes.
void BM_ImportKvtml9604(benchmark::State& state)
{
    const QByteArray file = kvtml(98, 98);
    exchange::ImportRequest request;
    request.language = 2;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QStringLiteral("bu2.dat"));
        state.ResumeTiming();
        const exchange::ImportResult r =
            exchange::importBytes(language->folder(), file, QStringLiteral("b.kvtml"), request);
        if (r.status != exchange::ImportResult::Status::Done || r.pairs != 98 * 98)
            state.SkipWithError(qPrintable(r.message));
    }
}
BENCHMARK(BM_ImportKvtml9604)->Unit(benchmark::kMillisecond);

void BM_ExportFullLanguage(benchmark::State& state)
{
    const auto format = exchange::Format(state.range(0));
    state.SetLabel(exchange::extensionOf(format).toStdString());
    for (auto _ : state) {
        const exchange::ExportResult r = exchange::exportWords(language->folder(), {1, 0, format});
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
        benchmark::DoNotOptimize(r.bytes.size());
    }
}
BENCHMARK(BM_ExportFullLanguage)
    ->Arg(int(exchange::Format::Kvtml))
    ->Arg(int(exchange::Format::Csv))
    ->Arg(int(exchange::Format::Tsv))
    ->Unit(benchmark::kMillisecond);

void BM_Sheet98(benchmark::State& state)
{
    const bool exam = state.range(0) != 0;
    state.SetLabel(exam ? "exam" : "sheet");
    for (auto _ : state) {
        const exchange::SheetResult r = exchange::makeSheet(language->folder(), {1, 1, exam});
        if (!r.ok)
            state.SkipWithError(qPrintable(r.message));
        benchmark::DoNotOptimize(r.pdf.size());
    }
}
BENCHMARK(BM_Sheet98)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the sheet's fonts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    language = new FullLanguage;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete language;
    return 0;
}
