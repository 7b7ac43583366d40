/*
 * Turns a history into cards of counted reviews, and weighs fitted schedule parameters against the
 * current ones. cards() filters, sorts and groups one language's answers; run() measures both sets
 * of parameters over the same items and accepts the fitted set only for a lower log loss. Where
 * the fit gives nothing usable, the Result keeps the current parameters, and verdict() puts the
 * reason into a sentence.
 */
#include "model/schedule_fit.h"

#include "model/history.h"
#include "model/history_state.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace schedule_fit {

std::vector<fsrs_fit::Card> cards(const QByteArray& history, int language)
{
    QList<history::Answer> answers;
    for (history::Answer& a : history::parse(history).answers)
        if (a.language == language)
            answers.append(std::move(a));
    answers = history::withoutReplaced(answers);
    std::vector<qsizetype> order(size_t(answers.size()));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that answers given in the same second keep their order in the history; the first
    // one of a day is the one that counts.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype x, qsizetype y) { return answers[x].utcSeconds < answers[y].utcSeconds; });
    QHash<history::PairKey, std::size_t> index;
    std::vector<fsrs_fit::Card> out;
    for (const qsizetype i : order) {
        const history::Answer& a = answers[i];
        const history::PairKey key{a.language, a.native, a.foreign, a.direction};
        auto at = index.constFind(key);
        if (at == index.cend()) {
            // The map keeps positions, not pointers, because out moves its cards as it grows; the
            // size before the new card is added is that card's position.
            at = index.insert(key, out.size());
            out.emplace_back();
        }
        std::vector<fsrs_fit::Review>& reviews = out[*at].reviews;
        // As the replay counts: a day not after the last review is no review.
        const int day = int(a.date().toJulianDay());
        // Days 100, 100, 99 and 103 in this order leave two reviews, 100 and 103, and the first
        // answer of day 100 settles whether that review was right.
        if (reviews.empty() || day > reviews.back().day)
            reviews.push_back({day, a.right});
    }
    return out;
}

namespace {

bool finite(const fsrs_fit::Parameters& w)
{
    return std::all_of(w.begin(), w.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

Result run(const fsrs_fit::Items& items, const fsrs_fit::Parameters& current,
           const fsrs_fit::Control& control)
{
    Result r;
    r.items = items.size();
    r.before = fsrs_fit::evaluate(current, items);
    // Filled in now, so that the early returns below hand back the current parameters and their
    // own figures.
    r.after = r.before;
    r.fitted = current;
    const fsrs_fit::Fit fit = fsrs_fit::fit(items, current, control);
    r.outcome = fit.outcome;
    if (fit.outcome != fsrs_fit::Outcome::Fitted && fit.outcome != fsrs_fit::Outcome::FirstFourOnly)
        return r;
    if (!finite(fit.parameters) || !fsrs_fit::inBounds(fit.parameters)) {
        r.outcome = fsrs_fit::Outcome::Diverged;
        return r;
    }
    r.fitted = fit.parameters;
    r.after = fsrs_fit::evaluate(fit.parameters, items);
    // Finite parameters can still give figures that are not, so both fields then go back to the
    // current set.
    if (!std::isfinite(r.after.logLoss) || !std::isfinite(r.after.rmseBins)) {
        r.outcome = fsrs_fit::Outcome::Diverged;
        r.after = r.before;
        r.fitted = current;
        return r;
    }
    // Equal loss keeps the current parameters, and so does a loss before that is NaN, since the
    // comparison is then false.
    r.accepted = r.after.logLoss < r.before.logLoss;
    return r;
}

QString Result::verdict() const
{
    using O = fsrs_fit::Outcome;
    switch (outcome) {
        case O::TooFew:
            return QStringLiteral(
                       "Zu wenige Wiederholungen: eine Anpassung braucht mindestens %1 Einträge "
                       "(jede Wiederholung eines Paares nach seiner ersten, an einem späteren Tag); "
                       "es gelten weiter die bisherigen Parameter.")
                .arg(fsrs_fit::kMinItems);
        case O::Cancelled:
            return QStringLiteral("Abgebrochen; es gelten weiter die bisherigen Parameter.");
        case O::Diverged:
            return QStringLiteral(
                "Die Anpassung ist gescheitert (keine endlichen Zahlen); es gelten weiter "
                "die bisherigen Parameter.");
        case O::Fitted:
        case O::FirstFourOnly:
            break;
    }
    if (!accepted)
        return QStringLiteral("Die bisherigen Parameter sagen den Verlauf schon am besten voraus.");
    return QStringLiteral("Übernommen.");
}

QString predictionLine(const fsrs_fit::Evaluation& evaluation, std::size_t items)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // The error is a fraction: 0.048 becomes 4,8, with the German comma whatever the system's
    // locale is.
    return QStringLiteral("Vorhersage: im Mittel %1 Prozentpunkte daneben (aus %2 Wiederholungen)")
        .arg(german.toString(evaluation.rmseBins * 100, 'f', 1), german.toString(qlonglong(items)));
}

}  // namespace schedule_fit
