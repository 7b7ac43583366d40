/*
 * Advances one card's memory by dated answers and tells its standing and chance of recall.
 * answer() hands the days since the last review to the scheduler and keeps the card it returns, on
 * which standing() and recall() then rest.
 */
#include "model/history_state.h"

#include <algorithm>

namespace history {

size_t qHash(const PairKey& key, size_t seed)
{
    return qHashMulti(seed, key.language, key.native, key.foreign, int(key.direction));
}

Standing PairState::standing() const
{
    if (reviews == 0)
        return Standing::New;
    return card.stability >= kSecureStability ? Standing::Secure : Standing::InProgress;
}

double PairState::recall(QDate today, const fsrs::Scheduler& schedule) const
{
    if (reviews == 0)
        return 0;
    // A day before the last review counts as 0 days elapsed.
    return schedule.recall(card, int(std::clamp<qint64>(lastReview.daysTo(today), 0, 1 << 30)));
}

void PairState::answer(QDate day, bool right, const fsrs::Scheduler& schedule)
{
    if (reviews > 0 && day <= lastReview)
        return;  // the same day (or, after a clock change, an earlier one)
    // The first review has no earlier day to count from, so it goes in with 0.
    const int elapsed = reviews > 0 ? int(std::min<qint64>(lastReview.daysTo(day), 1 << 30)) : 0;
    card = schedule.next(card, elapsed, right ? fsrs::Rating::Good : fsrs::Rating::Again);
    reviews = card.reviews;
    agains += right ? 0 : 1;
    lastReview = day;
}

}  // namespace history
