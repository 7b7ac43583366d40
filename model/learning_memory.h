#pragma once
// What the learner knows: the learning history's replay, read from the data
// folder at first need and kept up to date by every judged run; read again
// only when the file's size says someone else appended to it, or when the
// schedule of a language (in wortquell.ini) is no longer the one replayed.

#include "model/data_folder.h"
#include "model/history.h"
#include "model/progress.h"

#include <QDate>
#include <array>

class LearningMemory {
public:
    const history::Memory& of(const DataFolder& folder);
    // Whether the next look replays a history file: one was written since the last.
    bool behind(const DataFolder& folder) const;
    // Answers this process just appended to the file.
    void add(const DataFolder& folder, const QList<history::Answer>& answers);
    // Pairs of the language's lists due on `today` to be asked in
    // `direction`, each pair once; from the replay in memory unless the file grew.
    int dueCount(const DataFolder& folder, int language, QDate today, Direction direction);
    // The answers per language and day, read from the file at first need.
    const progress::AnswerDays& answerDays(const DataFolder& folder);
    // Why the language's schedule is the default one although the settings
    // name another (as of the last look); empty when nothing is wrong.
    QString scheduleProblem(int language) const { return problems_[size_t(language) % 4]; }

private:
    qint64 size_ = -1;  // of the file as replayed; -1: not read yet
    history::Memory memory_;
    progress::AnswerDays days_;
    bool daysRead_ = false;                      // days_ holds the file as replayed
    std::array<fsrs::Parameters, 4> schedules_;  // as replayed, by language 1..3
    std::array<QString, 4> problems_;
};
