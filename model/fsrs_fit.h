#pragma once
// FSRS-6 parameters fitted to one learner's own reviews, as the optimizer of
// the FSRS project (fsrs-rs, run through @open-spaced-repetition/binding
// 0.5.0) fits them with short-term memory off, and its figures of how well a
// set of parameters predicts those reviews. tests/model/fsrs_fit_golden.tsv
// (made by tools/fsrs_fit_golden.mjs) pins both against the reference.
//
// The reference trains one item at a time; here each card's reviews are swept
// once and the gradient of every item on the way is carried forward (forward
// mode over the parameters that move), so a pass costs one step per review.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace fsrs_fit {

inline constexpr int kCount = 21;
using Parameters = std::array<double, kCount>;

// The scheduler's defaults, fsrs::kWeights.
Parameters defaults();

// Every parameter brought into the reference's bounds.
Parameters clipped(const Parameters& w);
bool inBounds(const Parameters& w);

// A card's counted reviews: the first answer of each local day, in the order
// the replay reads them. `day` is a local day number (any origin).
struct Review {
    int day = 0;
    bool right = false;
};
struct Card {
    std::vector<Review> reviews;
};

// The training items: each counted review after a card's first, with all the
// card's earlier reviews. Right is Good (3), wrong is Again (1); the days
// elapsed are the difference of the local days, 0 for the first review (and
// for a day that does not come after the one before, as a replay of a clock
// going backwards gives). Items are ordered by their day, as the reference's
// recency weights expect.
class Items {
public:
    Items() = default;
    explicit Items(const std::vector<Card>& cards);

    struct Step {
        std::uint8_t rating = 0;  // 1 or 3
        std::int32_t elapsed = 0;
    };
    struct Item {
        std::uint32_t card = 0;    // index into cards()
        std::uint32_t length = 0;  // reviews of the card it holds, the current one included (>= 2)
        std::int32_t day = 0;      // the current review's day
    };

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<Item>& items() const { return items_; }
    // The steps of card `c`.
    const Step* steps(std::uint32_t c) const { return steps_.data() + begin_[c]; }
    std::uint32_t cardLength(std::uint32_t c) const { return begin_[c + 1] - begin_[c]; }
    std::size_t cards() const { return begin_.empty() ? 0 : begin_.size() - 1; }

    // The items whose current review falls on or before `day`, and those after it.
    Items until(int day) const;
    Items after(int day) const;
    // The items at these places, in this order.
    Items select(const std::vector<std::size_t>& places) const;

private:
    Items filtered(bool (*keep)(int itemDay, int day), int day) const;

    std::vector<Step> steps_;
    std::vector<std::uint32_t> begin_;  // cards() + 1 offsets into steps_
    std::vector<Item> items_;
};

struct Evaluation {
    double logLoss = 0;     // mean binary cross-entropy of the predicted recall
    double rmseBins = 0;    // RMSE over the reference's bins (interval, reviews, lapses)
    std::size_t items = 0;  // the items it was worked out on
    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};
// As the reference's FSRSBinding(parameters).evaluate(items): on the items
// its outlier filter keeps (see fit), each weighted by its recency as in a
// fit; all 0 when none is left, where the reference has no figures.
Evaluation evaluate(const Parameters& w, const Items& items);

// The reference's training loss of `w` on `items` (every item weighted 1, no
// pull towards a start) and its gradient, for tests against finite differences.
double loss(const Parameters& w, const Items& items, Parameters* gradient);

struct Control {
    // Called between batches, on the fitting thread, with the items done and
    // the items of the whole fit (the training items times the epochs).
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Set from any thread to stop the fit at the next batch.
    const std::atomic<bool>* cancel = nullptr;
};

enum class Outcome {
    // w4..w16 and w20 trained, w0..w3 from the pretrain; w17..w19 are 0, as
    // the reference returns them with short-term memory off (the long-term
    // scheduler never reads them).
    Fitted,
    FirstFourOnly,  // fewer than 64 items: the pretrain's w0..w3, the defaults beside them
    TooFew,         // fewer than 8 items: the defaults
    Cancelled,      // `current` returned
    Diverged,       // not a finite number on the way: `current` returned
};

struct Fit {
    Parameters parameters{};
    Outcome outcome = Outcome::TooFew;
    std::size_t items = 0;  // the items trained on, after the reference's outlier filter
};

inline constexpr int kEpochs = 5;
inline constexpr int kBatchSize = 512;
inline constexpr std::size_t kMinItems = 8;
inline constexpr std::size_t kMinItemsForAll = 64;

// Fits from the defaults, as the reference does: binary cross-entropy on the
// predicted recall, weighted towards recent items, plus a pull towards the
// start weighted by each parameter's spread; Adam at 0.04 with cosine
// annealing, 5 epochs, batches of whole cards of about 512 items in a seeded
// shuffle, every parameter clipped after each step, the epoch of the lowest
// training loss kept. `current` (the parameters in force) comes back when
// the fit is cancelled or diverges. Pure: safe to run on another thread.
Fit fit(const Items& items, const Parameters& current, const Control& control = {});

}  // namespace fsrs_fit
