#pragma once
// Where a practice run's pairs come from: the selected list in a random
// order, or ten pairs drawn from all lists of the language. A practice screen
// holds the source its run needs and only shows what the source reads; every
// read goes through the data folder's reader.

#include "model/data_folder.h"
#include "model/random_order.h"
#include "model/selection.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

class PairSource {
public:
    virtual ~PairSource() = default;

    // Takes what a run is made of as its screen shows: the selected list and
    // its count from the file, or the language's total as the menu counted it.
    virtual void take(const Selection& selection, WordReader& reader) = 0;
    // A new order (or draw) for a full run; count() is then its number of pairs.
    virtual void newOrder(WordReader& reader) = 0;
    // Pairs in a full run.
    int count() const { return count_; }
    // The order table, indexed from 1: list slots or drawn pool entries. A
    // quiz reorders it for a run over the wrong answers.
    virtual std::span<int32_t> order() = 0;
    // The pair of an order entry.
    virtual TWordRec pairOf(WordReader& reader, int32_t entry) const = 0;
    TWordRec pairAt(WordReader& reader, int step) { return pairOf(reader, order()[step]); }
    // What puts the order and the count back as they are now.
    virtual std::function<void()> keep() = 0;
    // The run's heading: " <language>: <list>" or " <language>: 10 zufällige.".
    virtual QString heading(const Selection& selection) const = 0;
    // Whether the heading counts the run, and so changes with a new order.
    virtual bool headingCounts() const { return false; }

protected:
    int count_ = 0;
};

// The selected list, every pair once, in a random order.
class ListPairs final : public PairSource {
public:
    void take(const Selection& selection, WordReader& reader) override;
    void newOrder(WordReader& reader) override;
    std::span<int32_t> order() override { return order_.Order; }
    TWordRec pairOf(WordReader& reader, int32_t entry) const override;
    std::function<void()> keep() override;
    QString heading(const Selection& selection) const override;

    const ListOrder& listOrder() const { return order_; }

private:
    int list_ = 1;
    ListOrder order_;
};

// Ten distinct pairs drawn from all lists of the language, or all there are
// when fewer exist.
class TenRandomPairs final : public PairSource {
public:
    static constexpr int kPairs = TenRandomDraw::kPicks;

    void take(const Selection& selection, WordReader& reader) override;
    void newOrder(WordReader& reader) override;
    std::span<int32_t> order() override { return draw_.Picks; }
    TWordRec pairOf(WordReader& reader, int32_t entry) const override;
    std::function<void()> keep() override;
    QString heading(const Selection& selection) const override;

    // The language's total as the menu counted it, taken at each show.
    int total() const { return total_; }
    const TenRandomDraw& draw() const { return draw_; }

private:
    int total_ = 0;
    TenRandomDraw draw_;
};
