#pragma once
// The learning history's replay: the memory of each pair that its lines give
// (the line format: history_line.h; one pair's rules: history_state.h).

#include "model/history_line.h"
#include "model/history_state.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <array>
#include <unordered_map>

namespace history {

// The answers that stand, in their order: of a card's answers at one
// instant the last, as the replay takes them.
QList<Answer> withoutReplaced(const QList<Answer>& answers);

class Memory {
public:
    static constexpr int kEveryLanguage = 0;

    // Forgets everything, then takes the answers in time order: by instant,
    // answers at the same second in the order given (a clock set back gives
    // the same result on every replay). Of a card's answers at one instant
    // the last given stands: a correction replaces the line it corrects.
    void replay(const QList<Answer>& answers);
    // The same for the answers parse() reads from a file's bytes, without
    // making them; with a language 1..3, only that language's answers.
    // Unreadable lines, of any language, are numbered into badLines when given.
    void replayFile(const QByteArray& bytes, int language = kEveryLanguage, QList<int>* badLines = nullptr);
    // One answer not earlier than all before it (PairState::answer); one at
    // the same instant as its card's last replaces that, and says so.
    bool add(const Answer& answer);

    // A card's memory: the pair asked in `direction`.
    const PairState* find(int language, const QByteArray& native, const QByteArray& foreign,
                          Direction direction = Direction::ToForeign) const;
    Standing standing(int language, const QByteArray& native, const QByteArray& foreign,
                      Direction direction = Direction::ToForeign) const;
    bool isDue(int language, const QByteArray& native, const QByteArray& foreign, QDate today,
               Direction direction = Direction::ToForeign) const;
    qsizetype size() const { return qsizetype(cards_.size()); }  // cards, both directions

    // The schedule a language's answers are replayed with (by default the
    // standard one); set before the replay, which forgets nothing else.
    void setSchedule(int language, const fsrs::Parameters& parameters);
    const fsrs::Scheduler& schedule(int language) const;

private:
    struct Hash {
        size_t operator()(const PairKey& key) const { return qHash(key); }
    };
    std::unordered_map<PairKey, CardLines, Hash> cards_;  // node-based: a card stays where it is
    std::array<fsrs::Scheduler, 4> schedules_;            // by language 1..3; [0] for any other
};

}  // namespace history
