/*
 * Builds a repeatable history by arithmetic, with no random draws: answers arise pair by pair, are
 * merged into time order and appended in the folder here() gives.
 */
#include "review_history.h"

#include "fixture.h"
#include "model/history_file.h"

#include <algorithm>

void writeReviews(int pairs, int answers, int language)
{
    QList<history::Answer> all;
    const QDateTime start(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
    for (int p = 0; p < pairs; ++p) {
        int day = 0;
        const QByteArray native = "wort" + QByteArray::number(p), foreign = "word" + QByteArray::number(p);
        for (int k = 0; k < answers; ++k) {
            // Any five successive k hold exactly one wrong answer; for p = 0 at k = 0, 5, 10.
            const bool right = (p * 7 + k * 3) % 5 != 0;
            all << history::Answer::at(start.addDays(day).addSecs(p), language, native, foreign, right);
            if (p % 3 == 0)
                all << history::Answer::at(start.addDays(day).addSecs(p + 1), language, native, foreign,
                                           !right || k % 2, Direction::ToNative);
            // Gaps run from 1 to 9 days: pair 0 is asked on days 0, 1, 3, 8.
            day += 1 + (p + k * k) % 9;
        }
    }
    // Seconds can tie, as pair 0's second answer and pair 1's first on day 0 do; stable sorting
    // keeps their order.
    std::stable_sort(all.begin(), all.end(), [](const history::Answer& x, const history::Answer& y) {
        return x.utcSeconds < y.utcSeconds;
    });
    history::append(here(), all);
}
