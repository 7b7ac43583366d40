#pragma once
// What the progress screen draws, counted without widgets: each list's pairs
// by standing, the pairs due on each of the coming days, and the right and
// wrong answers of the last weeks. Reads the history and the word lists only.

#include "model/data_folder.h"
#include "model/history.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <array>
#include <map>
#include <utility>

namespace progress {

inline constexpr int kDays = 30;   // today and the 29 days after it
inline constexpr int kWeeks = 12;  // the current week last

struct Tally {
    int right = 0;
    int wrong = 0;
    int total() const { return right + wrong; }
    friend bool operator==(const Tally&, const Tally&) = default;
};

// The history's answers counted per language, direction and local date:
// what the replay forgets and the weeks need. Adding is cheap when answers
// come in time order, as the file holds them.
class AnswerDays {
public:
    AnswerDays() = default;
    AnswerDays(const AnswerDays& other) : days_(other.days_) {}
    AnswerDays& operator=(const AnswerDays& other);
    void clear();
    void add(const history::Answer& answer);
    // The answers of the language asked in `direction` from `first` to
    // `last`, both included.
    Tally between(int language, QDate first, QDate last, Direction direction = Direction::ToForeign) const;

private:
    using Key = std::pair<int, qint64>;                  // language and direction (way()), Julian day
    std::map<Key, Tally> days_;                          // ordered: a week is one range
    std::map<Key, Tally>::iterator last_ = days_.end();  // the day added to last
};

// The Monday of the day's week.
QDate weekStart(QDate day);
// The Monday of the first of the kWeeks weeks that end with the day's week.
QDate firstWeek(QDate today);

struct ListBar {
    int list = 0;     // 1..98
    QByteArray name;  // Windows-1252, as stored
    int fresh = 0;    // never answered ("neu")
    int inProgress = 0;
    int secure = 0;
    int total() const { return fresh + inProgress + secure; }
    friend bool operator==(const ListBar&, const ListBar&) = default;
};

struct Progress {
    QList<ListBar> lists;          // the lists that hold pairs, in list order
    std::array<int, kDays> due{};  // [0] is today, with everything overdue
    QDate firstWeek;               // the Monday of weeks[0]
    std::array<Tally, kWeeks> weeks{};
};

// The language's progress on `today`, asked in `direction`. A pair standing
// in two lists counts in each list's bar but is due once, as the due run
// asks it once. A missing word-list file is a language without lists;
// nothing is made or written.
Progress of(const DataFolder& folder, int language, const history::Memory& memory, const AnswerDays& answers,
            QDate today, Direction direction = Direction::ToForeign);

}  // namespace progress
