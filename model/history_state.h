#pragma once
// What the learner knows of one pair, and how an answer changes it: the first
// answer of each local day is a review, scheduled by FSRS-6 (see fsrs.h);
// further answers that day change nothing.

#include "model/direction.h"
#include "model/fsrs.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <limits>

namespace history {

// A card: a pair, the same in every list (its language and its two words),
// asked one way. The two ways of a pair are two memories.
struct PairKey {
    int language = 0;
    QByteArray native;
    QByteArray foreign;
    Direction direction = Direction::ToForeign;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};
size_t qHash(const PairKey& key, size_t seed = 0);

enum class Standing { New, InProgress, Secure };
inline constexpr double kSecureStability = 21;  // days

struct PairState {
    int reviews = 0;  // counted: the first answer of each day
    int agains = 0;   // wrong answers among them
    fsrs::Card card;
    QDate lastReview;

    QDate due() const { return lastReview.addDays(card.interval); }
    bool isDue(QDate today) const { return reviews > 0 && due() <= today; }
    Standing standing() const;
    // The predicted chance of recall on that day, under the language's schedule.
    double recall(QDate today, const fsrs::Scheduler& schedule = fsrs::Scheduler::standard()) const;

    // An answer on the local date `day`, later than every answer before it.
    // It counts only when `day` is after the last review.
    void answer(QDate day, bool right, const fsrs::Scheduler& schedule = fsrs::Scheduler::standard());
};

// A card's state as its lines give it, able to take its last line back: a
// later line for the same instant replaces it (a correction).
struct CardLines {
    PairState state;
    PairState before;  // as it was before the last line
    qint64 lastSeconds = std::numeric_limits<qint64>::min();

    // A line at `utcSeconds`, not earlier than the one before; true when it
    // replaced that one.
    bool answer(qint64 utcSeconds, QDate day, bool right,
                const fsrs::Scheduler& schedule = fsrs::Scheduler::standard())
    {
        const bool replaces = utcSeconds == lastSeconds;
        if (replaces)
            state = before;
        else
            before = state;
        lastSeconds = utcSeconds;
        state.answer(day, right, schedule);
        return replaces;
    }
};

}  // namespace history
