#pragma once
// A learning history of ten years at 100 answers a day (365,000 lines) over a
// full language of 98 lists of 98 pairs: each day's answers a minute apart
// from 08:00, pairs drawn at random, three of four right; asked both ways,
// every second answer is one asked foreign → German.

#include "model/history.h"

#include <QTimeZone>
#include <random>

namespace ten_years {

inline constexpr int kDays = 3650;
inline constexpr int kPerDay = 100;
inline constexpr int kLists = 98;
inline constexpr int kPairs = 98;

// The history's bytes; words(list, k) gives the pair's native and foreign
// words. The last day is `last`.
template <class Words>
QByteArray history(Words words, QDate last, bool bothWays = false)
{
    std::mt19937 rng(4711);
    QList<history::Answer> answers;
    answers.reserve(kDays * kPerDay);
    const QDateTime start(last.addDays(1 - kDays), QTime(8, 0), QTimeZone(3600));
    for (int day = 0; day < kDays; ++day)
        for (int i = 0; i < kPerDay; ++i) {
            const int pair = int(rng() % (kLists * kPairs));
            const auto [native, foreign] = words(1 + pair / kPairs, 1 + pair % kPairs);
            const Direction direction = bothWays && i % 2 == 1 ? Direction::ToNative : Direction::ToForeign;
            answers << history::Answer::at(start.addDays(day).addSecs(20 * i), 1, native, foreign,
                                           rng() % 4 != 0, direction);
        }
    return history::format(answers);
}

}  // namespace ten_years
