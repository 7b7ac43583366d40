#include "model/history.h"

#include "model/history_pairs.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace history {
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
    struct Pair {
        PairState* state = nullptr;  // none: unreadable, or another language's
        bool valid = false;          // both words readable
    };
    PairTexts<Pair> seen;  // each pair's words decoded and its state found once
    LineReader reader(bytes);
    Line line;
    while (reader.next(line, badLines)) {
        const auto [found, isNew] = seen.find(line.pair);
        Pair& pair = *found;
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
