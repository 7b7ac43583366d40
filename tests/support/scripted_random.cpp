#include "scripted_random.h"

void ScriptedRandom::forceOrder(const QList<int32_t>& order)
{
    // Slot i goes to the position p with order[p-1] == i.
    for (int i = 1; i <= order.size(); ++i)
        queue_.append(int32_t(order.indexOf(i) + 1));
}

int32_t ScriptedRandom::draw(int32_t m)
{
    while (!queue_.isEmpty()) {
        const int32_t r = queue_.takeFirst();
        if (r >= 0 && r <= m)
            return r;
    }
    return std::uniform_int_distribution<int32_t>(0, m)(engine_);
}
