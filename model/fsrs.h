#pragma once
// The review schedule: FSRS-6 with a language's 21 parameters and desired
// retention (by default the published defaults and 0.9), no fuzz and no
// same-day steps. It follows the long-term scheduler of the reference package
// ts-fsrs 5.4 number for number, its rounding included, so
// tests/model/fsrs_golden.tsv (made by tools/fsrs_golden.mjs) pins it, under
// the defaults and under other parameters.

#include <array>

namespace fsrs {

enum class Rating { Again = 1, Hard, Good, Easy };

inline constexpr std::array<double, 21> kWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};
inline constexpr double kRetention = 0.9;
inline constexpr double kMinRetention = 0.7;
inline constexpr double kMaxRetention = 0.97;
inline constexpr int kMaximumInterval = 36500;

struct Parameters {
    std::array<double, 21> weights = kWeights;
    double retention = kRetention;
    friend bool operator==(const Parameters&, const Parameters&) = default;
};

// A pair's memory. A card with no review is new: stability and difficulty 0.
struct Card {
    double stability = 0;
    double difficulty = 0;
    int interval = 0;  // days from the last review to the next
    int reviews = 0;

    bool isNew() const { return reviews == 0; }
    friend bool operator==(const Card&, const Card&) = default;
};

// The schedule under one parameter set, with what it derives from them
// worked out once.
class Scheduler {
public:
    Scheduler() : Scheduler(Parameters{}) {}
    explicit Scheduler(const Parameters& parameters);
    // The defaults, made once.
    static const Scheduler& standard();

    // The card after a review `elapsedDays` after the last one (ignored for a new card).
    Card next(const Card& card, int elapsedDays, Rating rating) const;
    // The predicted chance of recall `elapsedDays` after the last review; 0 for a new card.
    double recall(const Card& card, int elapsedDays) const;
    const Parameters& parameters() const { return p_; }

private:
    double forgettingCurve(double elapsedDays, double stability) const;
    double initDifficulty(Rating g) const;
    double nextDifficulty(double d, Rating g) const;
    double recallStability(double s, double growth, Rating g) const;
    double forgetStability(double d, double s, double r) const;
    int interval(double stability) const;
    int orderedInterval(const double* stability, Rating rating) const;

    Parameters p_;
    double decay_;
    double factor_;
    double intervalModifier_;
    double easyDifficulty_;
    double expW8_;
};

// Under the defaults.
Card next(const Card& card, int elapsedDays, Rating rating);
double recall(const Card& card, int elapsedDays);

}  // namespace fsrs
