#include "model/random_order.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace random_order {
namespace {

class ClockSource : public Source {
public:
    void reseed() override
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        engine_.seed(uint32_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
    int32_t draw(int32_t m) override { return std::uniform_int_distribution<int32_t>(0, m)(engine_); }

private:
    std::mt19937 engine_;
};

ClockSource clockSource;
Source* current = &clockSource;

}  // namespace

Source& source()
{
    return *current;
}

void installSource(Source* s)
{
    current = s ? s : &clockSource;
}

}  // namespace random_order

void ListOrder::shuffle(int n)
{
    using namespace random_order;
    Source& rng = source();
    rng.reseed();
    Order.fill(kFree);
    Order[0] = 0;
    n = std::min(n, kEntries);
    // Each slot lands on a position chosen uniformly among those still free;
    // a draw of 0 names no position and is drawn again.
    for (int i = 1; i <= n; ++i) {
        for (;;) {
            const int32_t r = rng.draw(n);
            if (r >= 1 && Order[r] == kFree) {
                Order[r] = i;
                break;
            }
        }
    }
}

void TenRandomDraw::draw(const std::function<int32_t(int list)>& pairCount, int total)
{
    using namespace random_order;
    Source& rng = source();
    rng.reseed();
    Picks.fill(kFree);
    Picks[0] = 0;
    std::fill(PoolList.begin(), PoolList.end(), 0);
    std::fill(PoolSlot.begin(), PoolSlot.end(), 0);
    std::fill(PoolFree.begin(), PoolFree.end(), 0);

    int k = 0;
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        const int32_t count = std::min<int32_t>(pairCount(list), word_lists::kMaxCount);
        for (int j = 1; j <= count && k < kPoolEntries; ++j) {
            ++k;
            PoolList[k] = list;
            PoolSlot[k] = j;
            PoolFree[k] = 1;
        }
    }
    poolSize = k;

    // Entries above k are never free and entries above total never drawn:
    // draw among 1..min(total, k) only, and no more picks than exist there.
    const int range = std::max(0, std::min(total, k));
    drawn = std::min(int(kPicks), range);
    for (int m = 1; m <= drawn; ++m) {
        for (;;) {
            const int32_t r = rng.draw(range);
            if (r >= 1 && PoolFree[r] == 1) {
                PoolFree[r] = 0;
                Picks[m] = r;
                break;
            }
        }
    }
}

void TenRandomDraw::drawFrom(const QList<word_lists::Header>& headers, int total)
{
    draw([&headers](int list) { return headers.value(list - 1).count; }, total);
}
