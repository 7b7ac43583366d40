#include "model/due_pairs.h"

#include "model/cp1252.h"

#include <QSet>
#include <algorithm>

namespace due_pairs {

std::vector<DuePair> find(WordReader& reader, int language, const history::Memory& memory, QDate today)
{
    std::vector<DuePair> found;
    QSet<const history::PairState*> seen;  // one memory, one pair
    const QList<word_lists::Header> headers = reader.headers();
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        const int count = headers.value(list - 1).count;
        if (count <= 0)
            continue;
        const QList<TWordRec> filled = reader.slotsOf(list, count);
        for (int slot = 1; slot <= int(filled.size()); ++slot) {
            const TWordRec& rec = filled[slot - 1];
            const history::PairState* state = memory.find(language, rec.Sve, rec.For);
            if (!state || !state->isDue(today))
                continue;
            // One memory, one question: the pair's first place stands for it.
            if (seen.contains(state))
                continue;
            seen.insert(state);
            found.push_back({list, slot, state->recall(today)});
        }
    }
    return found;
}

void DuePairs::take(const Selection& selection, WordReader&)
{
    language_ = selection.language;
}

void DuePairs::newOrder(WordReader& reader)
{
    run_ = find(reader, language_, memory_(), today_());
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
    const DuePair& place = run_.at(size_t(entry - 1));
    return reader.record(place.list, place.slot);
}

std::function<void()> DuePairs::keep()
{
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
