#pragma once
// The learning history: every quiz answer, one line each, appended to
// lernverlauf.tsv beside the data files, and the memory of each pair that a
// replay of those lines gives (FSRS-6, see fsrs.h).
//
// A line: TIME<TAB>LANGUAGE<TAB>NATIVE<TAB>FOREIGN<TAB>RESULT<LF>
//   TIME     local time with its UTC offset, to the second: 2026-12-16T11:04:08+01:00
//   LANGUAGE 1..3
//   NATIVE, FOREIGN  the pair's Windows-1252 words as UTF-8; a tab, CR, LF or
//            backslash is written as a backslash and t, r, n or a backslash
//   RESULT   1 right, 0 wrong
// Lines starting with '#' are comments; columns after the fifth are ignored.

#include "model/fsrs.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <unordered_map>

namespace history {

inline constexpr char kFileName[] = "lernverlauf.tsv";
inline constexpr int kMaxWordBytes = 30;  // as a word of the data files

struct Answer {
    qint64 utcSeconds = 0;  // the instant, seconds since 1970-01-01T00:00Z
    int offsetSeconds = 0;  // the writer's offset from UTC, whole minutes
    int language = 0;
    QByteArray native;  // Windows-1252, as stored
    QByteArray foreign;
    bool right = false;

    static Answer at(const QDateTime& time, int language, const QByteArray& native, const QByteArray& foreign,
                     bool right);
    QDateTime time() const;  // with the offset it was written with
    QDate date() const;      // the local date as written
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The bytes of one append: a line for each answer, each ending in LF.
QByteArray format(const QList<Answer>& answers);

struct Read {
    QList<Answer> answers;  // in file order
    QList<int> badLines;    // 1-based numbers of the lines that could not be read
};
// Reads a whole file's bytes. Unreadable lines are skipped and reported;
// blank lines, comments and a last line without LF (an append cut short) are
// skipped silently. Linear in the input, whatever it holds.
Read parse(const QByteArray& bytes);

// A pair is the same pair in every list: its language and its two words.
struct PairKey {
    int language = 0;
    QByteArray native;
    QByteArray foreign;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};
size_t qHash(const PairKey& key, size_t seed = 0);

enum class Standing { New, InProgress, Secure };
inline constexpr double kSecureStability = 21;  // days

struct PairState {
    int reviews = 0;  // counted: the first answer of each day
    int agains = 0;   // wrong answers among them
    fsrs::Card card;
    QDate lastReview;

    QDate due() const { return lastReview.addDays(card.interval); }
    bool isDue(QDate today) const { return reviews > 0 && due() <= today; }
    Standing standing() const;
    double recall(QDate today) const;  // predicted chance of recall on that day
};

class Memory {
public:
    // Forgets everything, then takes the answers in time order: by instant,
    // answers at the same second in the order given (a clock set back gives
    // the same result on every replay).
    void replay(const QList<Answer>& answers);
    // The same for the answers parse() reads from a file's bytes, without
    // making them: the trainer's start, where the whole history is replayed.
    void replayFile(const QByteArray& bytes);
    // One answer later than all before it. It counts as a review only when
    // its local date is after the pair's last review date.
    void add(const Answer& answer);

    const PairState* find(int language, const QByteArray& native, const QByteArray& foreign) const;
    Standing standing(int language, const QByteArray& native, const QByteArray& foreign) const;
    bool isDue(int language, const QByteArray& native, const QByteArray& foreign, QDate today) const;
    qsizetype size() const { return qsizetype(pairs_.size()); }

private:
    struct Hash {
        size_t operator()(const PairKey& key) const { return qHash(key); }
    };
    static void apply(PairState& state, QDate day, bool right);
    std::unordered_map<PairKey, PairState, Hash> pairs_;  // node-based: a state stays where it is
};

}  // namespace history
