#include "model/history.h"

#include "model/history_pairs.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace history {
void Memory::replay(const QList<Answer>& answers)
{
    cards_.clear();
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
    cards_.clear();
    struct Step {
        qint64 utcSeconds;
        CardLines* card;
        qint32 julianDay;  // the local date; a QDate would take twice the room
        bool right;
        qint8 language;
    };
    std::vector<Step> steps;
    steps.reserve(size_t(bytes.size()) / 40);  // a line is longer: one allocation
    bool inOrder = true;
    qint64 latest = std::numeric_limits<qint64>::min();
    struct Pair {
        CardLines* cards[2] = {};  // by direction, found at its first line
        bool valid = false;        // both words readable
        bool wanted = false;       // of the language replayed
    };
    PairTexts<Pair> seen;  // each pair's words decoded and its cards found once
    QByteArray native, foreign;
    LineReader reader(bytes);
    Line line;
    while (reader.next(line, badLines)) {
        const auto [found, isNew] = seen.find(line.pair);
        Pair& pair = *found;
        if (isNew) {
            pair.valid = decodeWords(line, native, foreign);
            pair.wanted = language == kEveryLanguage || language == line.language;
        }
        if (!pair.valid) {
            if (badLines)
                badLines->append(line.number);
            continue;
        }
        if (!pair.wanted)
            continue;  // another language's
        CardLines*& card = pair.cards[int(line.direction)];
        if (!card) {
            PairKey key{line.language, {}, {}, line.direction};
            decodeWords(line, key.native, key.foreign);
            card = &cards_[std::move(key)];
        }
        inOrder = inOrder && line.utcSeconds >= latest;
        latest = std::max(latest, line.utcSeconds);
        steps.push_back(
            {line.utcSeconds, card, qint32(line.date.toJulianDay()), line.right, qint8(line.language)});
    }
    if (!inOrder)
        std::stable_sort(steps.begin(), steps.end(),
                         [](const Step& x, const Step& y) { return x.utcSeconds < y.utcSeconds; });
    // The cards are met in no order: each is fetched a few steps ahead, so
    // the schedule's arithmetic runs while it comes in.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i + kAhead < steps.size())
            __builtin_prefetch(steps[i + kAhead].card);
        const Step& s = steps[i];
        s.card->answer(s.utcSeconds, QDate::fromJulianDay(s.julianDay), s.right, schedule(s.language));
    }
}

bool Memory::add(const Answer& a)
{
    return cards_[PairKey{a.language, a.native, a.foreign, a.direction}].answer(
        a.utcSeconds, a.date(), a.right, schedule(a.language));
}

QList<Answer> withoutReplaced(const QList<Answer>& answers)
{
    // Only answers of one instant can replace each other: each instant's
    // answers are looked at together, a judging's hundred or so at most.
    std::vector<qsizetype> order(size_t(answers.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto earlier = [&](qsizetype x, qsizetype y) {
        return answers[x].utcSeconds < answers[y].utcSeconds;
    };
    if (!std::is_sorted(order.begin(), order.end(), earlier))
        std::stable_sort(order.begin(), order.end(), earlier);
    std::vector<bool> replaced(order.size());
    QHash<PairKey, qsizetype> last;
    for (size_t i = 0; i < order.size();) {
        size_t end = i + 1;
        while (end < order.size() && answers[order[end]].utcSeconds == answers[order[i]].utcSeconds)
            ++end;
        if (end - i > 1) {
            last.clear();
            for (size_t k = i; k < end; ++k) {
                const Answer& a = answers[order[k]];
                qsizetype& at = last[{a.language, a.native, a.foreign, a.direction}];
                if (at != 0)
                    replaced[size_t(at - 1)] = true;
                at = order[k] + 1;  // 0: none yet
            }
        }
        i = end;
    }
    QList<Answer> kept;
    kept.reserve(answers.size());
    for (qsizetype i = 0; i < answers.size(); ++i)
        if (!replaced[size_t(i)])
            kept.append(answers[i]);
    return kept;
}

void Memory::setSchedule(int language, const fsrs::Parameters& parameters)
{
    if (language >= 1 && language < int(schedules_.size()))
        schedules_[size_t(language)] = fsrs::Scheduler(parameters);
}

const fsrs::Scheduler& Memory::schedule(int language) const
{
    return schedules_[language >= 1 && language < int(schedules_.size()) ? size_t(language) : 0];
}

const PairState* Memory::find(int language, const QByteArray& native, const QByteArray& foreign,
                              Direction direction) const
{
    const auto it = cards_.find(PairKey{language, native, foreign, direction});
    return it == cards_.end() ? nullptr : &it->second.state;
}

Standing Memory::standing(int language, const QByteArray& native, const QByteArray& foreign,
                          Direction direction) const
{
    const PairState* s = find(language, native, foreign, direction);
    return s ? s->standing() : Standing::New;
}

bool Memory::isDue(int language, const QByteArray& native, const QByteArray& foreign, QDate today,
                   Direction direction) const
{
    const PairState* s = find(language, native, foreign, direction);
    return s && s->isDue(today);
}

}  // namespace history
