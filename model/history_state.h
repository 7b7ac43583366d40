#pragma once
// What the learner knows of one pair, and how an answer changes it: the first
// answer of each local day is a review, scheduled by FSRS-6 (see fsrs.h);
// further answers that day change nothing.

#include "model/fsrs.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

namespace history {

// A pair is the same pair in every list: its language and its two words.
struct PairKey {
    int language = 0;
    QByteArray native;
    QByteArray foreign;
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
    double recall(QDate today) const;  // predicted chance of recall on that day

    // An answer on the local date `day`, later than every answer before it.
    // It counts only when `day` is after the last review.
    void answer(QDate day, bool right);
};

}  // namespace history
