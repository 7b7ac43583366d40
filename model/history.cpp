#include "model/history.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

namespace history {
namespace {

// The pairs met in one file, found by the text that names them. A pair's
// text repeats thousands of times; each lookup touches one small slot and a
// copy of the text kept close by, not its first place far back in the file.
class PairTexts {
public:
    struct Pair {
        const char* text = nullptr;  // in chunks_; none: a free slot
        PairState* state = nullptr;  // none: unreadable, or another language's
        uint32_t hash = 0;           // the hash's low half
        uint32_t length = 0;
        bool valid = false;  // both words readable
    };

    // The text's slot, and whether it is new; valid until the next call.
    std::pair<Pair*, bool> find(std::string_view text)
    {
        if ((used_ + 1) * 4 > slots_.size() * 3)
            grow();
        const size_t hash = std::hash<std::string_view>()(text);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Pair& p = slots_[i];
            if (!p.text) {
                p = {keep(text), nullptr, uint32_t(hash), uint32_t(text.size()), false};
                ++used_;
                return {&p, true};
            }
            if (p.hash == uint32_t(hash) && p.length == text.size() &&
                std::memcmp(p.text, text.data(), text.size()) == 0)
                return {&p, false};
        }
    }

private:
    static constexpr size_t kChunk = 1 << 16;
    // A copy of the text that never moves.
    const char* keep(std::string_view text)
    {
        if (chunks_.empty() || text.size() > kChunk - chunkUsed_) {
            chunks_.push_back(std::make_unique<char[]>(std::max(kChunk, text.size())));
            chunkUsed_ = 0;
        }
        char* at = chunks_.back().get() + chunkUsed_;
        std::memcpy(at, text.data(), text.size());
        chunkUsed_ = std::min(kChunk, chunkUsed_ + text.size());
        return at;
    }
    void grow()
    {
        std::vector<Pair> old(std::max<size_t>(64, slots_.size() * 2));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Pair& p : old) {
            if (!p.text)
                continue;
            size_t i = std::hash<std::string_view>()(std::string_view(p.text, p.length)) & mask;
            while (slots_[i].text)
                i = (i + 1) & mask;
            slots_[i] = p;
        }
    }
    std::vector<Pair> slots_;
    size_t used_ = 0;
    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t chunkUsed_ = 0;  // of the last chunk
};

}  // namespace

void Memory::replay(const QList<Answer>& answers)
{
    pairs_.clear();
    std::vector<qsizetype> order(size_t(answers.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype x, qsizetype y) { return answers[x].utcSeconds < answers[y].utcSeconds; });
    for (const qsizetype i : order)
        add(answers[i]);
}

void Memory::replayFile(const QByteArray& bytes, int language, QList<int>* badLines)
{
    // The lines are read into steps, one per answer, and replayed in time
    // order: the file's order, as appends leave it, or the steps sorted when
    // a line is earlier than one before it (a clock set back).
    pairs_.clear();
    struct Step {
        qint64 utcSeconds;
        PairState* state;
        QDate day;
        bool right;
    };
    std::vector<Step> steps;
    bool inOrder = true;
    qint64 latest = std::numeric_limits<qint64>::min();
    PairTexts seen;  // each pair's words decoded and its state found once
    LineReader reader(bytes);
    Line line;
    while (reader.next(line, badLines)) {
        const auto [found, isNew] = seen.find(line.pair);
        PairTexts::Pair& pair = *found;
        if (isNew) {
            PairKey key{line.language, {}, {}};
            pair.valid = decodeWords(line, key.native, key.foreign);
            if (pair.valid && (language == kEveryLanguage || language == line.language))
                pair.state = &pairs_[std::move(key)];
        }
        if (!pair.valid) {
            if (badLines)
                badLines->append(line.number);
            continue;
        }
        if (!pair.state)
            continue;  // another language's
        inOrder = inOrder && line.utcSeconds >= latest;
        latest = std::max(latest, line.utcSeconds);
        steps.push_back({line.utcSeconds, pair.state, line.date, line.right});
    }
    if (!inOrder)
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Step& x, const Step& y) { return x.utcSeconds < y.utcSeconds; });
    for (const Step& s : steps)
        s.state->answer(s.day, s.right);
}

void Memory::add(const Answer& a)
{
    pairs_[PairKey{a.language, a.native, a.foreign}].answer(a.date(), a.right);
}

const PairState* Memory::find(int language, const QByteArray& native, const QByteArray& foreign) const
{
    const auto it = pairs_.find(PairKey{language, native, foreign});
    return it == pairs_.end() ? nullptr : &it->second;
}

Standing Memory::standing(int language, const QByteArray& native, const QByteArray& foreign) const
{
    const PairState* s = find(language, native, foreign);
    return s ? s->standing() : Standing::New;
}

bool Memory::isDue(int language, const QByteArray& native, const QByteArray& foreign, QDate today) const
{
    const PairState* s = find(language, native, foreign);
    return s && s->isDue(today);
}

}  // namespace history
