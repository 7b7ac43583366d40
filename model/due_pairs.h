#pragma once
// The third kind of run: the pairs of the language's lists that are due by
// the learning history's schedule. A pair that stands in two lists has one
// memory and is asked once.

#include "model/history.h"
#include "model/pair_source.h"

#include <QDate>
#include <functional>
#include <vector>

namespace due_pairs {

inline constexpr int kMaxRun = 98;

// Where a due pair stands, and how likely it is still known today.
struct DuePair {
    int list = 0;
    int slot = 0;
    double recall = 0;
};

// The due pairs of the language now, each once, in list and slot order:
// due to be asked in `direction`.
std::vector<DuePair> find(WordReader& reader, int language, const history::Memory& memory, QDate today,
                          Direction direction = Direction::ToForeign);

// At most 98 due pairs, those with the lowest predicted recall when more are
// due, in a random order; due in the direction the run asks them, taken at
// the run's start.
class DuePairs final : public PairSource {
public:
    using MemoryOf = std::function<const history::Memory&()>;
    using Today = std::function<QDate()>;
    using DirectionOf = std::function<Direction()>;
    DuePairs(MemoryOf memory, Today today, DirectionOf direction)
        : memory_(std::move(memory)), today_(std::move(today)), directionOf_(std::move(direction))
    {
    }

    void take(const Selection& selection, WordReader& reader) override;
    void newOrder(WordReader& reader) override;
    std::span<int32_t> order() override { return order_.Order; }
    TWordRec pairOf(WordReader& reader, int32_t entry) const override;
    std::function<void()> keep() override;
    QString heading(const Selection& selection) const override;
    bool headingCounts() const override { return true; }

private:
    MemoryOf memory_;
    Today today_;
    DirectionOf directionOf_;
    int language_ = 1;
    Direction direction_ = Direction::ToForeign;
    std::vector<DuePair> run_;  // the run's pairs; order entries count from 1
    ListOrder order_;
};

}  // namespace due_pairs
