/*
 * Builds a run of questions from the pairs whose memory is due today in one language and
 * direction. take() fixes both; newOrder() then collects the pairs, cuts them to kMaxRun and
 * shuffles; pairOf() and heading() answer from what newOrder() left behind.
 */
#include "model/due_pairs.h"

#include "model/cp1252.h"
#include "model/pair_memories.h"

#include <algorithm>

namespace due_pairs {

std::vector<DuePair> find(WordReader& reader, int language, const history::Memory& memory, QDate today,
                          Direction direction)
{
    std::vector<DuePair> found;
    pair_memories::eachList(
        reader, language, memory,
        [&](int list, const word_lists::Header&, std::span<const pair_memories::Place> places) {
            for (size_t i = 0; i < places.size(); ++i) {
                // One memory, one question: the pair's first place stands for it.
                const pair_memories::Place& place = places[i];
                // Slots count from 1, so places[0] is slot 1.
                if (place.first && place.state->isDue(today))
                    found.push_back(
                        {list, int(i) + 1, place.state->recall(today, memory.schedule(language))});
            }
        },
        direction);
    return found;
}

void DuePairs::take(const Selection& selection, WordReader&)
{
    language_ = selection.language;
    direction_ = directionOf_();
}

void DuePairs::newOrder(WordReader& reader)
{
    run_ = find(reader, language_, memory_(), today_(), direction_);
    // A run of 98 or fewer skips the sort, since nothing is cut and the order is shuffled below
    // anyway.
    if (run_.size() > size_t(kMaxRun)) {
        // The least likely to be known first; ties keep list order.
        std::stable_sort(run_.begin(), run_.end(),
                         [](const DuePair& a, const DuePair& b) { return a.recall < b.recall; });
        run_.resize(kMaxRun);
    }
    count_ = int(run_.size());
    order_.shuffle(count_);
}

TWordRec DuePairs::pairOf(WordReader& reader, int32_t entry) const
{
    // Entry 1 is run_[0]; an entry outside the run makes at() throw std::out_of_range.
    const DuePair& place = run_.at(size_t(entry - 1));
    return reader.record(place.list, place.slot);
}

std::function<void()> DuePairs::keep()
{
    // The closure owns copies of the run but writes back through `this`, so it must be called
    // while this object lives.
    return [this, kept = order_, run = run_, count = count_] {
        order_ = kept;
        run_ = run;
        count_ = count;
    };
}

QString DuePairs::heading(const Selection& selection) const
{
    return cp1252::decode(" " + selection.languageName) + QStringLiteral(": %1 fällige.").arg(count_);
}

}  // namespace due_pairs
