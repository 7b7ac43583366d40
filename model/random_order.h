#pragma once
// The random orders of the practice runs: a permutation of a list's slots, and
// ten distinct pairs drawn from all lists of a language. Each screen owns its
// own tables; all tables are indexed from 1 (entry 0 is unused).

#include "model/data_folder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace random_order {
inline constexpr int32_t kFree = 4711;  // an Order or Picks entry no pair has taken
inline constexpr int32_t kEnd = -4711;  // a finished run's position counter

// Draws a whole number uniformly from 0..m. The program's source re-seeds
// from the clock at every ordering; tests install a seeded or scripted one.
class Source {
public:
    virtual ~Source() = default;
    virtual void reseed() = 0;
    virtual int32_t draw(int32_t m) = 0;
};
Source& source();
void installSource(Source* s);  // nullptr goes back to the clock-seeded one
}  // namespace random_order

// Order[1..n] a uniformly random permutation of 1..n, Order[n+1..100] free.
struct ListOrder {
    static constexpr int kEntries = 100;
    std::array<int32_t, kEntries + 1> Order{};

    void shuffle(int n);  // nothing is drawn for n <= 0
};

// The pool numbers every pair of lists 1..98 (ascending list, then slot);
// the draw picks up to ten distinct entries.
struct TenRandomDraw {
    static constexpr int kPicks = 10;
    static constexpr int kPoolEntries = 10000;
    std::array<int32_t, kPicks + 1> Picks{};
    std::vector<int32_t> PoolList = std::vector<int32_t>(kPoolEntries + 1, 0);
    std::vector<int32_t> PoolSlot = std::vector<int32_t>(kPoolEntries + 1, 0);
    std::vector<int32_t> PoolFree = std::vector<int32_t>(kPoolEntries + 1, 0);
    int poolSize = 0;  // k
    int drawn = 0;     // how many Picks hold entries: 10, or fewer when fewer exist

    // counts[L] for L = 1..98 are the headers' pair counts; total is the main
    // menu's count. Only entries 1..min(total, k) can be drawn, so the draw
    // always ends; when fewer than ten exist, all of them are drawn.
    void draw(const std::function<int32_t(int list)>& pairCount, int total);
    // From the 98 headers of a language ([0] is list 1).
    void drawFrom(const QList<word_lists::Header>& headers, int total);

    int listOf(int step) const { return PoolList[Picks[step]]; }
    int slotOf(int step) const { return PoolSlot[Picks[step]]; }
    int recordOf(int step) const { return listOf(step) * 100 + slotOf(step); }
};
