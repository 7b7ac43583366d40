#include "model/fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {
namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;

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

}  // namespace

Scheduler::Scheduler(const Parameters& parameters) : p_(parameters)
{
    decay_ = -p_.weights[20];
    factor_ = round8(std::exp(std::pow(decay_, -1) * std::log(0.9)) - 1);
    intervalModifier_ = round8((std::pow(p_.retention, 1 / decay_) - 1) / factor_);
    easyDifficulty_ = initDifficulty(Rating::Easy);
    expW8_ = std::exp(p_.weights[8]);
}

const Scheduler& Scheduler::standard()
{
    static const Scheduler s;
    return s;
}

// The steps below are inline: the replay runs them for every answer, and out
// of line they cost it about 3 %.
inline double Scheduler::forgettingCurve(double elapsedDays, double stability) const
{
    return round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

inline double Scheduler::initDifficulty(Rating g) const
{
    return round8(p_.weights[4] - std::exp((int(g) - 1) * p_.weights[5]) + 1);
}

inline double Scheduler::nextDifficulty(double d, Rating g) const
{
    // Good moves nothing before the mean reversion: its step rounds to zero.
    const double delta = -p_.weights[6] * (int(g) - 3);
    const double damped = g == Rating::Good ? d : d + round8(delta * (10 - d) / 9);
    return clamp(round8(p_.weights[7] * easyDifficulty_ + (1 - p_.weights[7]) * damped), 1, 10);
}

inline double Scheduler::recallStability(double s, double growth, Rating g) const
{
    // growth is exp(w8)·(11-D)·S^-w9·(exp((1-R)·w10)-1), shared by the ratings;
    // multiplying by a factor of 1 leaves it bit for bit as the reference has it.
    const double hardPenalty = g == Rating::Hard ? p_.weights[15] : 1;
    const double easyBonus = g == Rating::Easy ? p_.weights[16] : 1;
    return round8(clamp(s * (1 + growth * hardPenalty * easyBonus), kMinStability, kMaxStability));
}

inline double Scheduler::forgetStability(double d, double s, double r) const
{
    const double afterFail =
        round8(clamp(p_.weights[11] * std::pow(d, -p_.weights[12]) * (std::pow(s + 1, p_.weights[13]) - 1) *
                         std::exp((1 - r) * p_.weights[14]),
                     kMinStability, kMaxStability));
    // Without same-day steps the floor is the old stability itself: a lapse never raises it.
    return clamp(round8(s), kMinStability, afterFail);
}

inline int Scheduler::interval(double stability) const
{
    return int(std::min(std::max(1.0, jsRound(stability * intervalModifier_)), double(kMaximumInterval)));
}

// The reference keeps the four ratings' intervals in order, again < hard <
// good < easy: a rating's interval depends on those below it, and again's on
// hard's, so only the ratings up to the given one (and hard) are worked out.
inline int Scheduler::orderedInterval(const double* stability, Rating rating) const
{
    const int g = int(rating);
    int raw[4];
    for (int i = 0; i < std::max(g, 2); ++i)
        raw[i] = interval(stability[i]);
    int days = std::min(raw[0], raw[1]);
    for (int i = 1; i < g; ++i)
        days = std::max(raw[i], days + 1);
    return days;
}

Card Scheduler::next(const Card& card, int elapsedDays, Rating rating) const
{
    const int g = int(rating);
    double stability[4];
    if (card.isNew()) {
        for (int i = 0; i < std::max(g, 2); ++i)
            stability[i] = std::max(p_.weights[i], 0.1);
        return {stability[g - 1], clamp(initDifficulty(rating), 1, 10), orderedInterval(stability, rating),
                1};
    }
    const double s = card.stability;
    const double d = card.difficulty;
    const double r = forgettingCurve(std::max(elapsedDays, 0), s);
    // Hard's and the higher ratings' stabilities are never below s (their
    // growth is not negative) and again's is never above it, so again's
    // interval is never above hard's: the order rule leaves it as it is, and
    // it matters to the others only where hard's interval is that of s.
    if (rating == Rating::Again) {
        const double again = forgetStability(d, s, r);
        return {again, nextDifficulty(d, rating), interval(again), card.reviews + 1};
    }
    const double growth =
        expW8_ * (11 - d) * std::pow(s, -p_.weights[9]) * (std::exp((1 - r) * p_.weights[10]) - 1);
    for (int i = 1; i < g; ++i)
        stability[i] = recallStability(s, growth, Rating(i + 1));
    stability[0] = interval(stability[1]) > interval(s) ? 0 : forgetStability(d, s, r);
    return {stability[g - 1], nextDifficulty(d, rating), orderedInterval(stability, rating),
            card.reviews + 1};
}

double Scheduler::recall(const Card& card, int elapsedDays) const
{
    if (card.isNew())
        return 0;
    return forgettingCurve(std::max(elapsedDays, 0), card.stability);
}

Card next(const Card& card, int elapsedDays, Rating rating)
{
    return Scheduler::standard().next(card, elapsedDays, rating);
}

double recall(const Card& card, int elapsedDays)
{
    return Scheduler::standard().recall(card, elapsedDays);
}

}  // namespace fsrs
