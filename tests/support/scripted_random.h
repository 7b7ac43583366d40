#pragma once
// A random source for tests: answers from a queue of draws first, then from a
// generator with a fixed seed. Installed for its lifetime.

#include "model/random_order.h"

#include <QList>
#include <random>

class ScriptedRandom : public random_order::Source {
public:
    explicit ScriptedRandom(uint32_t seed = 1) : engine_(seed) { random_order::installSource(this); }
    ~ScriptedRandom() override { random_order::installSource(nullptr); }

    // The next draws, each taken as is when it lies in 0..m.
    void queue(const QList<int32_t>& draws) { queue_ += draws; }
    // Draws that make the list ordering put slot Order[p] at step p.
    void forceOrder(const QList<int32_t>& order);

    void reseed() override { ++reseeds; }
    int32_t draw(int32_t m) override;
    int reseeds = 0;

private:
    std::mt19937 engine_;
    QList<int32_t> queue_;
};
