// The FSRS-6 parameter fit on a full language: ten years at 100 answers a
// day (365,000 answers, about 353,000 items) and its first year (36,500
// answers). The reference optimizer takes 4.7 s on the ten years; run it on
// the same answers with `node tools/fsrs_fit_golden.mjs bench`.

#include "bench/ten_years.h"
#include "model/fsrs_fit.h"
#include "model/history.h"

#include <benchmark/benchmark.h>
#include <unordered_map>

namespace {

const QByteArray& tenYearsFile()
{
    static const QByteArray bytes = ten_years::history(
        [](int list, int k) {
            return std::pair("Wort\xE4" + QByteArray::number(list * 100 + k - 1),
                             "word" + QByteArray::number((list - 1) * 98 + k - 1));
        },
        QDate(2026, 1, 1).addDays(ten_years::kDays - 1));
    return bytes;
}

const history::Read& tenYears()
{
    static const history::Read read = history::parse(tenYearsFile());
    return read;
}

// Each pair's counted reviews, the first answer of each local day, as the
// replay counts them; `years` of the history from its start.
std::vector<fsrs_fit::Card> cards(const history::Read& read, int years)
{
    std::unordered_map<std::string, std::size_t> index;
    std::vector<fsrs_fit::Card> out;
    const qint64 end = read.answers.front().date().addYears(years).toJulianDay();
    for (const history::Answer& a : read.answers) {
        const int day = int(a.date().toJulianDay());
        if (day >= end)
            break;
        const auto [at, added] =
            index.try_emplace(a.native.toStdString() + '\t' + a.foreign.toStdString(), out.size());
        if (added)
            out.emplace_back();
        std::vector<fsrs_fit::Review>& reviews = out[at->second].reviews;
        if (reviews.empty() || reviews.back().day != day)
            reviews.push_back({day, a.right});
    }
    return out;
}

void fitYears(benchmark::State& state)
{
    const fsrs_fit::Items items(cards(tenYears(), int(state.range(0))));
    fsrs_fit::Fit fit;
    for (auto _ : state) {
        fit = fsrs_fit::fit(items, fsrs_fit::defaults());
        benchmark::DoNotOptimize(fit.parameters.data());
    }
    if (fit.outcome != fsrs_fit::Outcome::Fitted)
        state.SkipWithError("not fitted");
    state.counters["items"] = double(items.size());
    state.counters["logLoss"] = fsrs_fit::evaluate(fit.parameters, items).logLoss;
}
BENCHMARK(fitYears)->Name("BM_FitYears")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// All an optimize command does after start-up: the history read, each
// pair's counted reviews, the items, the fit and the figures before and after.
void historyToFitTenYears(benchmark::State& state)
{
    for (auto _ : state) {
        const fsrs_fit::Items items(cards(history::parse(tenYearsFile()), 10));
        const fsrs_fit::Fit fit = fsrs_fit::fit(items, fsrs_fit::defaults());
        benchmark::DoNotOptimize(fsrs_fit::evaluate(fsrs_fit::defaults(), items).logLoss);
        benchmark::DoNotOptimize(fsrs_fit::evaluate(fit.parameters, items).logLoss);
    }
}
BENCHMARK(historyToFitTenYears)->Name("BM_HistoryToFitTenYears")->Unit(benchmark::kMillisecond);

// The items made from the counted reviews, as a fit's caller does first.
void itemsTenYears(benchmark::State& state)
{
    const std::vector<fsrs_fit::Card> c = cards(tenYears(), 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(fsrs_fit::Items(c).size());
}
BENCHMARK(itemsTenYears)->Name("BM_ItemsTenYears")->Unit(benchmark::kMillisecond);

// Log loss and RMSE(bins) of the defaults on the ten years.
void evaluateTenYears(benchmark::State& state)
{
    const fsrs_fit::Items items(cards(tenYears(), 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(fsrs_fit::evaluate(fsrs_fit::defaults(), items).logLoss);
}
BENCHMARK(evaluateTenYears)->Name("BM_EvaluateTenYears")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
