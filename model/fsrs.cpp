#include "model/fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {
namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
const std::array<double, 21>& w = kWeights;

// JavaScript's Math.round: halves go up. x - floor(x) is exact in doubles.
double jsRound(double x)
{
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

// The reference rounds to eight decimals after nearly every step; so must we,
// or intervals drift by a day now and then.
double round8(double x)
{
    return jsRound(x * 1e8) / 1e8;
}

double clamp(double v, double lo, double hi)
{
    return std::min(std::max(v, lo), hi);
}

const double kDecay = -w[20];
const double kFactor = round8(std::exp(std::pow(kDecay, -1) * std::log(0.9)) - 1);
const double kIntervalModifier = round8((std::pow(kRetention, 1 / kDecay) - 1) / kFactor);

double forgettingCurve(double elapsedDays, double stability)
{
    return round8(std::pow(1 + kFactor * elapsedDays / stability, kDecay));
}

double initStability(Rating g)
{
    return std::max(w[int(g) - 1], 0.1);
}

double initDifficulty(Rating g)
{
    return round8(w[4] - std::exp((int(g) - 1) * w[5]) + 1);
}

double nextDifficulty(double d, Rating g)
{
    const double delta = -w[6] * (int(g) - 3);
    const double damped = d + round8(delta * (10 - d) / 9);
    return clamp(round8(w[7] * initDifficulty(Rating::Easy) + (1 - w[7]) * damped), 1, 10);
}

double recallStability(double d, double s, double r, Rating g)
{
    const double hardPenalty = g == Rating::Hard ? w[15] : 1;
    const double easyBonus = g == Rating::Easy ? w[16] : 1;
    return round8(clamp(s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                                     (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus),
                        kMinStability, kMaxStability));
}

double forgetStability(double d, double s, double r)
{
    const double afterFail =
        round8(clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
                     kMinStability, kMaxStability));
    // Without same-day steps the floor is the old stability itself: a lapse never raises it.
    return clamp(round8(s), kMinStability, afterFail);
}

struct Memory {
    double stability;
    double difficulty;
};

Memory nextMemory(const Card& card, double r, Rating g)
{
    if (card.isNew())
        return {initStability(g), clamp(initDifficulty(g), 1, 10)};
    const double s = g == Rating::Again ? forgetStability(card.difficulty, card.stability, r)
                                        : recallStability(card.difficulty, card.stability, r, g);
    return {s, nextDifficulty(card.difficulty, g)};
}

int interval(double stability)
{
    return int(std::min(std::max(1.0, jsRound(stability * kIntervalModifier)), double(kMaximumInterval)));
}

}  // namespace

Card next(const Card& card, int elapsedDays, Rating rating)
{
    elapsedDays = card.isNew() ? 0 : std::max(elapsedDays, 0);
    const double r = card.isNew() ? 0 : forgettingCurve(elapsedDays, card.stability);
    // All four answers are worked out, as the reference does, because their
    // intervals are kept in order: again < hard < good < easy.
    Memory m[4];
    int days[4];
    for (int g = 0; g < 4; ++g) {
        m[g] = nextMemory(card, r, Rating(g + 1));
        days[g] = interval(m[g].stability);
    }
    days[0] = std::min(days[0], days[1]);
    days[1] = std::max(days[1], days[0] + 1);
    days[2] = std::max(days[2], days[1] + 1);
    days[3] = std::max(days[3], days[2] + 1);
    const int i = int(rating) - 1;
    return {m[i].stability, m[i].difficulty, days[i], card.reviews + 1};
}

double recall(const Card& card, int elapsedDays)
{
    if (card.isNew())
        return 0;
    return forgettingCurve(std::max(elapsedDays, 0), card.stability);
}

}  // namespace fsrs
