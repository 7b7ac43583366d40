/*
 * Fits FSRS-6 weights to a learner's answers by gradient descent, and measures how well given
 * weights predict them. Items turns cards into steps, and each prefix of two or more reviews into
 * an item whose last answer is to be predicted. fit() filters with prepare(), finds the first four
 * weights with pretrain(), then moves those in kFree by Adam, batch by batch. For each card
 * sweep() starts with first() and alternates predict() and review(), which carry derivatives when
 * Grad is set; evaluate() takes the same walk without them.
 */
#include "model/fsrs_fit.h"

#include "model/fsrs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <unordered_map>

namespace fsrs_fit {
namespace {

// The same two limits as in the scheduler of model/fsrs.cpp; if they differed, the fit would model
// another memory than the one the schedule uses.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr double kMaxInitialStability = 100;
constexpr int kAgain = 1;

// The reference's bounds with short-term memory off (w19 may then be 0).
constexpr std::array<std::pair<double, double>, kCount> kBounds = {{
    {kMinStability, kMaxInitialStability},
    {kMinStability, kMaxInitialStability},
    {kMinStability, kMaxInitialStability},
    {kMinStability, kMaxInitialStability},
    {1, 10},
    {0.001, 4},
    {0.001, 4},
    {0.001, 0.75},
    {0, 4.5},
    {0, 0.8},
    {0.001, 3.5},
    {0.001, 5},
    {0.001, 0.25},
    {0.001, 0.9},
    {0, 4},
    {0, 1},
    {1, 6},
    {0, 2},
    {0, 2},
    {0, 0.8},
    {0.1, 0.8},
}};

// How far each parameter strays across learners: the pull towards the start
// is weighted by one over its square.
constexpr std::array<double, kCount> kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                                0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                                0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};

// The parameters the reference moves with short-term memory off: the first
// four stabilities come from the pretrain, w17..w19 stay where they start.
constexpr std::array<int, 14> kFree = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20};
// The length of each derivative array: place j belongs to weight kFree[j]. Weights 4 to 16
// therefore sit at their number minus 4, which is what indices such as [8 - 4] below mean.
constexpr int kF = int(kFree.size());
constexpr int kDecay = 13;  // w20's place in kFree

double clamp(double v, double lo, double hi)
{
    return std::min(std::max(v, lo), hi);
}

// What one set of parameters gives every step: worked out once.
struct Model {
    // Only a reference, while the other members are worked out at construction: the parameters
    // must outlive the model, and after they change a new model is needed.
    const Parameters& w;
    // factor is chosen so that recall is exactly 0.9 when the days passed equal the stability.
    // Members are initialised in the order declared here, and factor and dFactor read those before
    // them, so decay has to stay first.
    double decay, factor, dFactor;  // dFactor: d factor / d decay
    double expW8, easyDifficulty, expW5x3, failFloor;

    explicit Model(const Parameters& p)
        : w(p),
          decay(-p[20]),
          factor(std::exp(std::log(0.9) / decay) - 1),
          dFactor((factor + 1) * -std::log(0.9) / (decay * decay)),
          expW8(std::exp(p[8])),
          easyDifficulty(p[4] - std::exp(3 * p[5]) + 1),
          expW5x3(std::exp(3 * p[5])),
          // a lapse never leaves more than this share of the stability: all
          // of it with w17 = w18 = 0, as the long-term scheduler has it
          failFloor(std::exp(-p[17] * p[18]))
    {
    }
};

// A card's memory, with its derivatives along the free parameters when Grad.
template <bool Grad>
struct State {
    // ds[j] and dd[j] say how stability and difficulty move with weight kFree[j]. Without Grad
    // both arrays have length 0.
    double s = 0, d = 0;
    std::array<double, Grad ? kF : 0> ds{}, dd{};
};

// The memory after a first review with grade g, 1 to 4. ds stays zero because the first four
// weights are not free. Under the default weights, grade 3 gives difficulty 6.4133 - exp(2 *
// 0.8334) + 1, about 2.12.
template <bool Grad>
State<Grad> first(const Model& m, int g)
{
    State<Grad> st;
    st.s = clamp(m.w[g - 1], kMinStability, kMaxStability);
    const double e = std::exp(m.w[5] * (g - 1));
    const double d = m.w[4] - e + 1;
    st.d = clamp(d, 1, 10);
    if constexpr (Grad) {
        // A difficulty held at 1 or 10 does not follow small changes of the weights, so its
        // derivatives stay zero.
        if (d == st.d) {
            st.dd[0] = 1;             // w4
            st.dd[1] = -(g - 1) * e;  // w5
        }
    }
    return st;
}

// The predicted recall after t days and its derivatives (through s and w20).
template <bool Grad>
double predict(const Model& m, const State<Grad>& st, double t, std::array<double, Grad ? kF : 0>& dr)
{
    const double x = 1 + m.factor * t / st.s;
    const double r = std::pow(x, m.decay);
    if constexpr (Grad) {
        // The derivative of recall by stability; the chain rule carries it to each weight through
        // ds. The loop overwrites dr, so the caller need not clear it.
        const double rs = m.decay * r / x * (-m.factor * t / (st.s * st.s));
        for (int j = 0; j < kF; ++j)
            dr[j] = rs * st.ds[j];
        // w20 also acts directly, through the exponent and through factor. The sign is negative
        // because decay is -w20, and the term is added to what the loop has already put there.
        dr[kDecay] -= r * (std::log(x) + m.decay * (t / st.s) / x * m.dFactor);
    }
    return r;
}

// Moves the memory past one review, t days after the one before, with grade g. The new stability
// and its derivatives are built in locals from the old state; st is written only at the end, since
// ds reads the old st.dd and st.ds.
template <bool Grad>
void review(const Model& m, State<Grad>& st, int t, int g)
{
    const auto& w = m.w;
    std::array<double, Grad ? kF : 0> dr{}, ds{};
    const double s = st.s, d = st.d;
    double next;
    if (t == 0) {
        // A second review the same day: only a history going backwards gives one.
        double sinc = std::exp(w[17] * (g - 3 + w[18])) * std::pow(s, -w[19]);
        // An answer other than Again cannot lower the stability here. With w17 and w19 at zero, as
        // fit() sets them, sinc is 1 and the stability stays as it is for any grade.
        const bool floored = g >= 2 && sinc < 1;
        if (floored)
            sinc = 1;
        next = s * sinc;
        if constexpr (Grad)
            for (int j = 0; j < kF; ++j)
                ds[j] = (floored ? 1 : sinc * (1 - w[19])) * st.ds[j];
    } else {
        const double r = predict<Grad>(m, st, t, dr);
        if (g > kAgain) {
            const double hard = g == 2 ? w[15] : 1, easy = g == 4 ? w[16] : 1;
            const double sp = std::pow(s, -w[9]);
            const double e1 = std::exp((1 - r) * w[10]);
            // The same growth as in Scheduler::recallStability, but without rounding, which would
            // make the derivatives useless. At full recall e1 is 1 and nothing grows; the lower
            // the recall, the larger the gain.
            const double core = m.expW8 * (11 - d) * sp;
            const double growth = core * (e1 - 1) * hard * easy;
            next = s * (1 + growth);
            if constexpr (Grad) {
                const double logS = std::log(s);
                for (int j = 0; j < kF; ++j) {
                    // The product rule along the old state: difficulty through (11 - d), stability
                    // through its power, and recall through e1. The last term is subtracted
                    // because a higher recall means less growth.
                    double dg = growth * (-st.dd[j] / (11 - d) - w[9] * st.ds[j] / s) -
                                core * hard * easy * e1 * w[10] * dr[j];
                    ds[j] = (1 + growth) * st.ds[j] + s * dg;
                }
                // Now the weights that appear in the formula itself. These add to the loop's
                // values, as each weight has also shaped the state from earlier reviews.
                ds[8 - 4] += s * growth;
                ds[9 - 4] += s * -logS * growth;
                ds[10 - 4] += s * core * hard * easy * e1 * (1 - r);
                // The penalty is left out as a factor because this is the derivative by the
                // penalty itself; the easy bonus below is handled likewise.
                if (g == 2)
                    ds[15 - 4] += s * core * (e1 - 1) * easy;
                if (g == 4)
                    ds[16 - 4] += s * core * (e1 - 1) * hard;
            }
        } else {
            const double p = std::pow(s + 1, w[13]);
            const double dp = std::pow(d, -w[12]);
            const double e14 = std::exp((1 - r) * w[14]);
            const double forget = w[11] * dp * (p - 1) * e14;
            // Despite its name this is an upper limit for the stability after a lapse. Under the
            // default w17 and w18 the share is exp(-0.5425 * 0.0912), about 0.95, so a stability
            // of 10 falls to 9.5 or less; with both at zero the limit is s itself.
            const double floor = s * m.failFloor;
            next = std::min(forget, floor);
            if constexpr (Grad) {
                // The derivatives must follow whichever side the minimum took. On the limit's side
                // only the old stability matters, as w17 and w18 are not free.
                if (forget < floor) {
                    for (int j = 0; j < kF; ++j)
                        ds[j] = forget * (-w[12] * st.dd[j] / d + p * w[13] * st.ds[j] / (s + 1) / (p - 1) -
                                          w[14] * dr[j]);
                    ds[11 - 4] += forget / w[11];
                    ds[12 - 4] += forget * -std::log(d);
                    ds[13 - 4] += forget * p * std::log(s + 1) / (p - 1);
                    ds[14 - 4] += forget * (1 - r);
                } else {
                    for (int j = 0; j < kF; ++j)
                        ds[j] = m.failFloor * st.ds[j];
                }
            }
        }
    }
    // Good gives 0, Again raises the difficulty and Easy lowers it. The factor (10 - d) / 9
    // shrinks the step from full size at difficulty 1 to nothing at 10; w7 then draws the result
    // towards the easy difficulty.
    const double delta = -w[6] * (g - 3);
    const double damped = d + (10 - d) / 9 * delta;
    const double reverted = w[7] * m.easyDifficulty + (1 - w[7]) * damped;
    st.d = clamp(reverted, 1, 10);
    st.s = clamp(next, kMinStability, kMaxStability);
    if constexpr (Grad) {
        // As in first(), a value caught by the clamp loses its derivatives. The exact comparison
        // works because clamp returns its argument unchanged when it lies inside.
        const bool dFree = st.d == reverted;
        for (int j = 0; j < kF; ++j)
            st.dd[j] = dFree ? (1 - w[7]) * st.dd[j] * (1 - delta / 9) : 0;
        if (dFree) {
            st.dd[0] += w[7];                                  // w4 in the easy difficulty
            st.dd[1] += w[7] * -3 * m.expW5x3;                 // w5
            st.dd[2] += (1 - w[7]) * -(10 - d) / 9 * (g - 3);  // w6
            st.dd[3] += m.easyDifficulty - damped;             // w7
        }
        // The same for the stability; otherwise the gradient would push on a value that cannot
        // move.
        const bool sFree = st.s == next;
        for (int j = 0; j < kF; ++j)
            st.ds[j] = sFree ? ds[j] : 0;
    }
}

// The part of a card's reviews one pass needs: which of its prefixes are
// items here, and each one's weight.
struct CardItems {
    // maxLength is the longest item of the card here, so a sweep can stop there even if the card
    // has more reviews.
    std::uint32_t card = 0;
    std::uint32_t maxLength = 0;
    std::vector<std::pair<std::uint32_t, double>> items;  // (length, weight), by length
};

// Groups items by card, in order of first appearance, so that each card is replayed once for all
// its items. `weights` runs parallel to the items; empty means 1 for each. A card without items
// here does not appear.
std::vector<CardItems> byCard(const Items& items, const std::vector<double>& weights)
{
    std::unordered_map<std::uint32_t, std::size_t> at;
    std::vector<CardItems> cards;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Items::Item& it = items.items()[i];
        // cards.size() is the place the card will get if it is new; for a known card try_emplace
        // changes nothing and returns the old place.
        auto [pos, added] = at.try_emplace(it.card, cards.size());
        if (added)
            cards.push_back({it.card, 0, {}});
        CardItems& c = cards[pos->second];
        c.items.emplace_back(it.length, weights.empty() ? 1.0 : weights[i]);
        c.maxLength = std::max(c.maxLength, it.length);
    }
    // The sweeps go through the items with a single cursor, which would miss any that came out of
    // order of length.
    for (CardItems& c : cards)
        std::sort(c.items.begin(), c.items.end());
    return cards;
}

struct Sum {
    double loss = 0;
    std::array<double, kF> grad{};
};

// The weighted cross-entropy of one card's items, swept once through its reviews.
template <bool Grad>
void sweep(const Model& m, const Items& items, const CardItems& c, Sum& sum)
{
    const Items::Step* steps = items.steps(c.card);
    State<Grad> st = first<Grad>(m, steps[0].rating);
    std::array<double, Grad ? kF : 0> dr{};
    std::size_t next = 0;
    // Review k is the one predicted by the item of length k + 1. With items of length 2, 3 and 5,
    // k runs from 1 to 4: it scores at 1, 2 and 4, and at 3 only moves the memory on.
    for (std::uint32_t k = 1; k < c.maxLength; ++k) {
        const int t = std::max(steps[k].elapsed, 0);
        const int g = steps[k].rating;
        if (next < c.items.size() && c.items[next].first == k + 1) {
            const double weight = c.items[next++].second;
            // The prediction comes before review() has seen the answer. The clamp keeps the
            // logarithm and the divisions below finite when recall reaches 0 or 1.
            const double r = clamp(predict<Grad>(m, st, t, dr), 1e-12, 1 - 1e-12);
            const bool right = g > kAgain;
            sum.loss -= weight * std::log(right ? r : 1 - r);
            if constexpr (Grad) {
                const double dl = -weight * (right ? 1 / r : -1 / (1 - r));
                for (int j = 0; j < kF; ++j)
                    sum.grad[j] += dl * dr[j];
            }
        }
        // After the last item nothing reads the state any more, so the final step is spared.
        if (k + 1 < c.maxLength)
            review<Grad>(m, st, t, g);
    }
}

bool finite(const Sum& s)
{
    if (!std::isfinite(s.loss))
        return false;
    return std::all_of(s.grad.begin(), s.grad.end(), [](double g) { return std::isfinite(g); });
}

// ---- The pretrain: the first four stabilities from each card's first two reviews.

int longTermReviews(const Items& items, const Items::Item& it)
{
    // Counts the reviews that came on a later day than the one before; the first review has
    // elapsed 0 and does not count.
    const Items::Step* s = items.steps(it.card);
    int n = 0;
    for (std::uint32_t k = 0; k < it.length; ++k)
        n += s[k].elapsed > 0;
    return n;
}

// The first review's rating and the days to the first later day: the key the
// outlier filter works on; -1 days when there is none.
std::pair<int, int> firstInterval(const Items& items, const Items::Item& it)
{
    // Same-day repeats are passed over: reviews on days 5, 5 and 9 have steps 0, 0 and 4, which
    // gives 4 days.
    const Items::Step* s = items.steps(it.card);
    for (std::uint32_t k = 0; k < it.length; ++k)
        if (s[k].elapsed > 0)
            return {s[0].rating, s[k].elapsed};
    return {s[0].rating, -1};
}

struct Prepared {
    std::vector<std::size_t> initialization;  // items with one long-term review, kept
    // All items kept, in the reference's order: the initialization's by its
    // buckets (rating, then smaller buckets and shorter intervals first), then
    // the others in time order. The recency weights follow this order.
    std::vector<std::size_t> training;
};

// The reference's outlier filter: per first rating, the rarest first
// intervals (5 % of the items, at least 20) and the long ones go, with every
// item of their cards.
Prepared prepare(const Items& items)
{
    // First rating, then days, then places in `items`. Only items with exactly one later-day
    // review take part in choosing what goes.
    std::map<int, std::map<int, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (longTermReviews(items, items.items()[i]) == 1) {
            const auto [rating, days] = firstInterval(items, items.items()[i]);
            groups[rating][days].push_back(i);
        }
    std::set<std::pair<int, int>> removed;
    Prepared out;
    for (auto& [rating, byDays] : groups) {
        std::vector<std::pair<int, std::vector<std::size_t>*>> sub;
        std::size_t total = 0;
        for (auto& [days, v] : byDays) {
            sub.emplace_back(days, &v);
            total += v.size();
        }
        // smallest groups first, shorter intervals first among equals
        std::stable_sort(sub.begin(), sub.end(), [](const auto& a, const auto& b) {
            return a.second->size() != b.second->size() ? a.second->size() < b.second->size()
                                                        : a.first < b.first;
        });
        std::size_t gone = 0;
        for (const auto& [days, v] : sub) {
            // With 600 items the threshold is max(20, 30) = 30. Groups of 4, 10, 15 and 571 add up
            // to 4, 14 and 29 and are removed; the fourth passes the threshold and is judged by
            // its own size and length. The groups come in rising size, so once one passes, those
            // after it do too.
            if (gone + v->size() >= std::max<std::size_t>(20, total / 20)) {
                // Past the threshold a group still needs at least 6 items and an interval of no
                // more than 100 days, or 365 after Easy.
                if (v->size() >= 6 && days <= (rating != 4 ? 100 : 365))
                    out.initialization.insert(out.initialization.end(), v->begin(), v->end());
                else
                    removed.insert({rating, days});
            } else {
                gone += v->size();
                removed.insert({rating, days});
            }
        }
    }
    // The longer prefixes follow, unless their card's first interval was removed above. Items with
    // no later-day review have -1 days, which is never in `removed`, and so they stay.
    out.training = out.initialization;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (longTermReviews(items, items.items()[i]) != 1 &&
            !removed.contains(firstInterval(items, items.items()[i])))
            out.training.push_back(i);
    return out;
}

struct Recall {
    double days, recall, count;
};

// The cross-entropy of one rating's first intervals if its initial stability were s. It needs days
// above 0, since at 0 the recall is 1 and log(1 - y) is infinite; firstInterval() provides that
// for the items used here.
double pretrainLoss(const std::vector<Recall>& data, double s, double defaultS)
{
    // The decay is that of the default weights, because w20 is fitted only later.
    const double decay = -fsrs::kWeights[20];
    const double factor = std::pow(0.9, 1 / decay) - 1;
    double loss = 0;
    for (const Recall& r : data) {
        const double y = std::pow(r.days / s * factor + 1, decay);
        loss -= (r.recall * std::log(y) + (1 - r.recall) * std::log(1 - y)) * r.count;
    }
    // A pull towards the default: 16 days away from it cost as much as 1 of loss. It matters most
    // where there are few answers.
    return loss + std::abs(s - defaultS) / 16;
}

// Orders the stabilities by rating and fills the ratings no card began with.
std::optional<std::array<double, 4>> smoothAndFill(std::map<int, double> stability,
                                                   const std::map<int, int>& count)
{
    // A better first answer must not start with a lower stability. Of a pair in the wrong order,
    // the rating with fewer items takes the other's value: Again at 5 from 40 items and Hard at 3
    // from 10 make Hard 5. On equal counts the lower rating gives way. The last three pairs reach
    // across ratings that are missing.
    for (const auto& [small, big] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 3}, {2, 4}, {1, 4}}) {
        if (!stability.contains(small) || !stability.contains(big) || stability[small] <= stability[big])
            continue;
        if (count.at(small) > count.at(big))
            stability[big] = stability[small];
        else
            stability[small] = stability[big];
    }
    // Two relations tie the ratings together: r2 = r1^w1 * r3^(1-w1) and r3 = r2^(1-w2) * r4^w2.
    // Each formula below is one of them, or both, solved for what is missing. With r2 = 2 and r4 =
    // 8, r3 is 2^0.46 * 8^0.54, about 4.23.
    const double w1 = 0.41, w2 = 0.54;
    std::array<std::optional<double>, 5> r;
    for (const auto& [k, v] : stability)
        r[k] = v;
    std::array<double, 4> s0{};
    const auto p = [](double a, double b) { return std::pow(a, b); };
    if (stability.empty())
        return std::nullopt;
    // A single known rating scales all four defaults alike: Good at 4.613 is twice its default of
    // 2.3065, so the other three double as well.
    if (stability.size() == 1) {
        const auto [rating, value] = *stability.begin();
        const double f = value / fsrs::kWeights[rating - 1];
        for (int i = 0; i < 4; ++i)
            s0[i] = fsrs::kWeights[i] * f;
        std::sort(s0.begin(), s0.end());
    } else {
        if (stability.size() == 2) {
            // The order of the two lines in each branch matters where the second uses the value
            // the first has just filled in.
            if (!r[1] && !r[2] && r[3] && r[4]) {
                r[2] = p(*r[3], 1 / (1 - w2)) * p(*r[4], 1 - 1 / (1 - w2));
                r[1] = p(*r[2], 1 / w1) * p(*r[3], 1 - 1 / w1);
            } else if (!r[1] && r[2] && !r[3] && r[4]) {
                r[3] = p(*r[2], 1 - w2) * p(*r[4], w2);
                r[1] = p(*r[2], 1 / w1) * p(*r[3], 1 - 1 / w1);
            } else if (!r[1] && r[2] && r[3] && !r[4]) {
                r[4] = p(*r[2], 1 - 1 / w2) * p(*r[3], 1 / w2);
                r[1] = p(*r[2], 1 / w1) * p(*r[3], 1 - 1 / w1);
            } else if (r[1] && !r[2] && !r[3] && r[4]) {
                const double q = w1 / (w1 + w2 - w1 * w2);
                const double q2 = w2 / (w1 + w2 - w1 * w2);
                r[2] = p(*r[1], q) * p(*r[4], 1 - q);
                r[3] = p(*r[1], 1 - q2) * p(*r[4], q2);
            } else if (r[1] && !r[2] && r[3] && !r[4]) {
                r[2] = p(*r[1], w1) * p(*r[3], 1 - w1);
                r[4] = p(*r[2], 1 - 1 / w2) * p(*r[3], 1 / w2);
            } else if (r[1] && r[2] && !r[3] && !r[4]) {
                r[3] = p(*r[1], 1 - 1 / (1 - w1)) * p(*r[2], 1 / (1 - w1));
                r[4] = p(*r[2], 1 - 1 / w2) * p(*r[3], 1 / w2);
            }
        } else if (stability.size() == 3) {
            if (!r[1])
                r[1] = p(*r[2], 1 / w1) * p(*r[3], 1 - 1 / w1);
            else if (!r[2])
                r[2] = p(*r[1], w1) * p(*r[3], 1 - w1);
            else if (!r[3])
                r[3] = p(*r[2], 1 - w2) * p(*r[4], w2);
            else if (!r[4])
                r[4] = p(*r[2], 1 - 1 / w2) * p(*r[3], 1 / w2);
        }
        for (int i = 0; i < 4; ++i)
            s0[i] = r[i + 1].value_or(0);
    }
    // The formulas also extrapolate beyond the known ratings, so a result may leave the range
    // allowed for the first four weights.
    for (double& v : s0)
        v = clamp(v, kMinStability, kMaxInitialStability);
    return s0;
}

std::optional<std::array<double, 4>> pretrain(const Items& items,
                                              const std::vector<std::size_t>& initialization,
                                              double averageRecall)
{
    // The pairs start at zero when first touched, which the additions below rely on.
    std::map<int, std::map<int, std::pair<double, double>>> groups;  // rating → days → (right, count)
    for (std::size_t i : initialization) {
        const Items::Item& it = items.items()[i];
        const auto [rating, days] = firstInterval(items, it);
        const Items::Step* s = items.steps(it.card);
        int rightAfter = 0;
        // The answer on the first later day is the one that counts, not a same-day repeat before
        // or after it.
        for (std::uint32_t k = 1; k < it.length; ++k)
            if (s[k].elapsed > 0) {
                rightAfter = s[k].rating > kAgain;
                break;
            }
        auto& [right, count] = groups[rating][days];
        right += rightAfter;
        count += 1;
    }
    std::map<int, double> stability;
    std::map<int, int> counts;
    for (const auto& [rating, byDays] : groups) {
        // One point for each interval. With 3 right of 4 and an average recall of 0.9, the
        // smoothed share is (3 + 0.9) / 5 = 0.78.
        std::vector<Recall> data;
        int total = 0;
        for (const auto& [days, rc] : byDays) {
            // Laplace smoothing towards the learner's average recall
            data.push_back({double(days), (rc.first + averageRecall) / (rc.second + 1), rc.second});
            total += int(rc.second);
        }
        counts[rating] = total;
        const double defaultS = fsrs::kWeights[rating - 1];
        // A search by thirds: each round compares two inner points and drops the outer third next
        // to the worse one, which assumes a single minimum. The limit on rounds is needed because
        // neighbouring doubles may lie further apart than the tolerance, and the range then stops
        // shrinking.
        double low = kMinStability, high = kMaxInitialStability, best = defaultS;
        for (int iter = 0; high - low > 2.220446049250313e-16 && iter < 1000; ++iter) {
            const double mid1 = low + (high - low) / 3, mid2 = high - (high - low) / 3;
            if (pretrainLoss(data, mid1, defaultS) < pretrainLoss(data, mid2, defaultS))
                high = mid2;
            else
                low = mid1;
            best = (high + low) / 2;
        }
        stability[rating] = best;
    }
    return smoothAndFill(stability, counts);
}

Parameters withFirstFour(const std::array<double, 4>& s0)
{
    Parameters w = defaults();
    std::copy(s0.begin(), s0.end(), w.begin());
    return w;
}

// The reference's cosine annealing over all steps of the fit.
double learningRate(std::size_t step, double steps)
{
    // Starts at 0.04, passes 0.02 halfway and reaches 0 when step equals steps.
    constexpr double kRate = 0.04;
    return kRate * (1 + std::cos(std::numbers::pi * double(step) / steps)) / 2;
}

std::vector<std::size_t> inOrder(std::size_t n)
{
    std::vector<std::size_t> all(n);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// Recent items count more: 0.25 for the first in `order`, 1 for the last;
// the weights come back by place in `items`.
std::vector<double> recencyWeights(const Items& items, const std::vector<std::size_t>& order)
{
    // Items that `order` does not name keep weight 0.
    std::vector<double> weights(items.size(), 0);
    // At least 1, so that a single item does not divide by zero; it gets 0.25. Among five items
    // the middle one gets 0.25 + 0.75 * 0.5^3, about 0.34.
    const double last = std::max(double(order.size()) - 1, 1.0);
    for (std::size_t i = 0; i < order.size(); ++i)
        weights[order[i]] = 0.25 + 0.75 * std::pow(double(i) / last, 3);
    return weights;
}

}  // namespace

Parameters defaults()
{
    Parameters w;
    std::copy(fsrs::kWeights.begin(), fsrs::kWeights.end(), w.begin());
    return w;
}

Parameters clipped(const Parameters& w)
{
    Parameters out;
    // NaN would pass through clamp unchanged, since its comparisons are false, so it is replaced
    // by the lower bound first.
    for (int i = 0; i < kCount; ++i)
        out[i] = clamp(std::isnan(w[i]) ? kBounds[i].first : w[i], kBounds[i].first, kBounds[i].second);
    return out;
}

bool inBounds(const Parameters& w)
{
    // The negated test refuses NaN as well, which FolderSettings relies on when it reads weights.
    for (int i = 0; i < kCount; ++i)
        if (!(w[i] >= kBounds[i].first && w[i] <= kBounds[i].second))
            return false;
    return true;
}

Items::Items(const std::vector<Card>& cards)
{
    begin_.reserve(cards.size() + 1);
    // The steps of card c lie from begin_[c] up to begin_[c + 1]. A card without reviews still
    // gets its entry, so card numbers match places in `cards`.
    begin_.push_back(0);
    for (const Card& card : cards) {
        const std::uint32_t c = std::uint32_t(begin_.size() - 1);
        for (std::size_t k = 0; k < card.reviews.size(); ++k) {
            // The reviews are expected in the order they happened; a day earlier than the one
            // before counts as the same day.
            const int elapsed = k == 0 ? 0 : std::max(card.reviews[k].day - card.reviews[k - 1].day, 0);
            // The history knows right and wrong only, which become Good and Again.
            steps_.push_back({std::uint8_t(card.reviews[k].right ? 3 : 1), elapsed});
            // Three reviews give two items, of length 2 and 3; a single review gives none, as
            // there is nothing to predict it from.
            if (k > 0)
                items_.push_back({c, std::uint32_t(k + 1), card.reviews[k].day});
        }
        begin_.push_back(std::uint32_t(steps_.size()));
    }
    // Time order is what recencyWeights() builds on. Stable, so that items of one day keep the
    // order of their cards and a repeated fit sees the same sequence.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.day < b.day; });
}

Items Items::filtered(bool (*keep)(int, int), int day) const
{
    // All steps are copied although only some items stay: an item refers to its card by number and
    // needs the reviews before it. Items after a given day are thus still predicted from the
    // card's whole past.
    Items out;
    out.steps_ = steps_;
    out.begin_ = begin_;
    for (const Item& it : items_)
        if (keep(it.day, day))
            out.items_.push_back(it);
    return out;
}

Items Items::select(const std::vector<std::size_t>& places) const
{
    // The chosen items come in the order of `places`, not by day; fit() and evaluate() use this to
    // fix the order for the recency weights.
    Items out;
    out.steps_ = steps_;
    out.begin_ = begin_;
    out.items_.reserve(places.size());
    for (std::size_t i : places)
        out.items_.push_back(items_[i]);
    return out;
}

Items Items::until(int day) const
{
    return filtered([](int itemDay, int d) { return itemDay <= d; }, day);
}

Items Items::after(int day) const
{
    return filtered([](int itemDay, int d) { return itemDay > d; }, day);
}

Evaluation evaluate(const Parameters& parameters, const Items& all)
{
    // The reference leaves out what its outlier filter takes from a fit.
    const Items items = all.select(prepare(all).training);
    if (items.empty())
        return {};
    // Kept in a named local because the model only refers to it.
    const Parameters w = clipped(parameters);
    const Model m(w);
    // Unweighted means of each bin, the bins weighted by their items' weights.
    struct Bin {
        double predicted = 0, real = 0, count = 0, weight = 0;
    };
    std::map<std::array<int, 3>, Bin> bins;
    const auto bin = [](double x, double base, double scale) {
        // Rounds x down to a power of the base, so that bins widen as values grow. For days the
        // base is 3.62: 4 to 13 all give round(248 * 3.62) = 898, and 14 begins the next bin. Zero
        // has a bin of its own.
        return x <= 0 ? 0 : int(std::round(scale * std::pow(base, std::floor(std::log(x) / std::log(base)))));
    };
    double loss = 0, weights = 0;
    std::array<double, 0> none{};
    for (const CardItems& c : byCard(items, recencyWeights(items, inOrder(items.size())))) {
        const Items::Step* steps = items.steps(c.card);
        State<false> st = first<false>(m, steps[0].rating);
        std::size_t next = 0;
        int longTerm = 0, lapses = 0;
        for (std::uint32_t k = 1; k < c.maxLength; ++k) {
            const int t = std::max(steps[k].elapsed, 0);
            const int g = steps[k].rating;
            // Counted before the item is binned, so this review is included; the + 1 in the key
            // adds the card's first review.
            longTerm += t > 0;
            if (next < c.items.size() && c.items[next].first == k + 1) {
                const double weight = c.items[next++].second;
                const double r = predict<false>(m, st, t, none);
                const bool right = g > kAgain;
                loss -= weight * std::log(clamp(right ? r : 1 - r, 1e-12, 1));
                weights += weight;
                const std::array<int, 3> key = {bin(t, 3.62, 248), bin(longTerm + 1, 1.89, 1.99),
                                                lapses == 0 ? 0 : bin(lapses, 1.73, 1.65)};
                Bin& b = bins[key];
                b.predicted += r;
                b.real += right;
                b.count += 1;
                b.weight += weight;
            }
            // Counted only after the item is binned, so that the answer being predicted does not
            // choose its own bin. Lapses on the same day are left out.
            lapses += g == kAgain && t > 0;
            if (k + 1 < c.maxLength)
                review<false>(m, st, t, g);
        }
    }
    double squares = 0;
    for (const auto& [key, b] : bins) {
        // The gap between mean prediction and the share of right answers in the bin; gaps in
        // opposite directions within one bin cancel out.
        const double diff = (b.predicted - b.real) / b.count;
        squares += diff * diff * b.weight;
    }
    // The weights are at least 0.25 each and there is at least one item, so neither division is by
    // zero.
    return {loss / weights, std::sqrt(squares / weights), items.size()};
}

double loss(const Parameters& w, const Items& items, Parameters* gradient)
{
    // A plain sum with weight 1 for each item, not a mean and without the pull that fit() adds.
    // Gradient entries of weights outside kFree are 0.
    const Model m(w);
    Sum sum;
    for (const CardItems& c : byCard(items, {}))
        sweep<true>(m, items, c, sum);
    if (gradient) {
        gradient->fill(0);
        for (int j = 0; j < kF; ++j)
            (*gradient)[kFree[j]] = sum.grad[j];
    }
    return sum.loss;
}

Fit fit(const Items& items, const Parameters& current, const Control& control)
{
    Fit out;
    const Prepared prepared = prepare(items);
    out.items = prepared.training.size();
    // Too little data gives the defaults, whereas a cancelled or diverged fit below hands back
    // `current`.
    if (prepared.training.size() < kMinItems) {
        out.parameters = defaults();
        out.outcome = Outcome::TooFew;
        return out;
    }
    double right = 0;
    // The last review of an item is the answer it predicts; the share of right ones is the average
    // that pretrain() smooths towards.
    for (std::size_t i : prepared.training)
        right += items.steps(items.items()[i].card)[items.items()[i].length - 1].rating > kAgain;
    const auto s0 = pretrain(items, prepared.initialization, right / double(prepared.training.size()));
    // Happens when the outlier filter left no first interval at all.
    if (!s0) {
        out.parameters = defaults();
        out.outcome = Outcome::TooFew;
        return out;
    }
    const Parameters start = withFirstFour(*s0);
    // Equal sizes mean that no item goes beyond the first interval, so there is nothing to fit the
    // remaining weights to.
    if (prepared.training.size() < kMinItemsForAll ||
        prepared.training.size() == prepared.initialization.size()) {
        out.parameters = start;
        out.outcome = Outcome::FirstFourOnly;
        return out;
    }

    // The training set, weighted towards its recent items.
    const Items train = items.select(prepared.training);
    // select() has already put the items in training order, so their places simply count up.
    const std::vector<double> weights = recencyWeights(train, inOrder(train.size()));
    std::vector<CardItems> cards = byCard(train, weights);
    const std::size_t total = train.size();

    Parameters w = start;
    // With these at zero a same-day review leaves the stability alone and a lapse is capped at the
    // old stability, as in the scheduler of model/fsrs.cpp.
    w[17] = w[18] = w[19] = 0;
    const Parameters init = w;
    // Adam's running means of the gradient and of its square, one for each free weight; they carry
    // over from epoch to epoch.
    std::array<double, kF> m1{}, m2{};
    const double b1 = 0.9, b2 = 0.999, eps = 1e-8;
    // An estimate made for the learning rate: batches hold whole cards, so their real number may
    // differ.
    const double steps = double((total / kBatchSize + 1) * kEpochs);
    std::size_t step = 0, done = 0;
    // A fixed seed, so that the same history shuffles alike and gives the same weights on each
    // run.
    std::mt19937_64 rng(2023);
    double bestLoss = std::numeric_limits<double>::infinity();
    Parameters best = w;

    const auto fail = [&](Outcome why) {
        out.parameters = current;
        out.outcome = why;
        return out;
    };
    for (int epoch = 0; epoch < kEpochs; ++epoch) {
        std::shuffle(cards.begin(), cards.end(), rng);
        std::size_t c = 0;
        while (c < cards.size()) {
            if (control.cancel && control.cancel->load())
                return fail(Outcome::Cancelled);
            // A batch: whole cards, until it holds about kBatchSize items.
            const Model model(w);
            Sum sum;
            std::size_t batch = 0;
            // The test for an empty batch lets in a card with more items than kBatchSize; without
            // it c would not advance and the loop would not end.
            while (c < cards.size() && (batch == 0 || batch + cards[c].items.size() <= kBatchSize)) {
                sweep<true>(model, train, cards[c], sum);
                batch += cards[c].items.size();
                ++c;
            }
            // Checked before the weights and the running means are touched, as one NaN would stay
            // in both.
            if (!finite(sum))
                return fail(Outcome::Diverged);
            // Raised before use, since the corrections below divide by 1 - b1^step, which is 0 at
            // step 0.
            ++step;
            // The pull counts once for the whole training set, so each batch takes its share by
            // items, and the shares of an epoch add up to 1. The 2 comes from the derivative of
            // the square.
            const double pull = 2.0 * double(batch) / double(total);
            const double lr = learningRate(step, steps);
            for (int j = 0; j < kF; ++j) {
                const int i = kFree[j];
                const double g = sum.grad[j] + pull * (w[i] - init[i]) / (kSpread[i] * kSpread[i]);
                m1[j] = b1 * m1[j] + (1 - b1) * g;
                m2[j] = b2 * m2[j] + (1 - b2) * g * g;
                const double mHat = m1[j] / (1 - std::pow(b1, double(step)));
                const double vHat = m2[j] / (1 - std::pow(b2, double(step)));
                // At step 1 the corrected means reduce to g and g * g, so a weight moves by about
                // the learning rate whatever the size of its gradient. The clamp keeps the next
                // model within the bounds.
                w[i] = clamp(w[i] - lr * mHat / (std::sqrt(vHat) + eps), kBounds[i].first, kBounds[i].second);
            }
            done += batch;
            if (control.progress)
                control.progress(done, total * kEpochs);
        }
        // The reference keeps the epoch whose whole training loss is lowest.
        const Model model(w);
        Sum sum;
        // Runs again over all cards with the epoch's final weights, because the batch sums were
        // taken while the weights were still moving.
        for (const CardItems& card : cards)
            sweep<false>(model, train, card, sum);
        double penalty = 0;
        for (int i : kFree)
            penalty += (w[i] - init[i]) * (w[i] - init[i]) / (kSpread[i] * kSpread[i]);
        const double epochLoss = (sum.loss + penalty) / double(total);
        if (!std::isfinite(epochLoss))
            return fail(Outcome::Diverged);
        // Strictly lower, so the earlier epoch wins a tie. A later epoch that got worse does not
        // replace the weights already found.
        if (epochLoss < bestLoss) {
            bestLoss = epochLoss;
            best = w;
        }
    }
    if (!std::all_of(best.begin(), best.end(), [](double v) { return std::isfinite(v); }))
        return fail(Outcome::Diverged);
    out.parameters = best;
    out.outcome = Outcome::Fitted;
    return out;
}

}  // namespace fsrs_fit
