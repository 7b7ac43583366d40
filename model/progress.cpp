/*
 * Counts answers per day in an ordered map and builds the progress figures from it and from the
 * word lists. The map's key puts language and direction before the day, so the days of one
 * language and direction lie side by side and a week is a short walk. of fills the weeks first,
 * then lets eachList supply the pairs for the bars and due days.
 */
#include "model/progress.h"

#include "model/pair_memories.h"

#include <algorithm>

namespace progress {

AnswerDays& AnswerDays::operator=(const AnswerDays& other)
{
    days_ = other.days_;
    // An iterator taken from other would point into its map; end() makes the next add look its day
    // up.
    last_ = days_.end();
    return *this;
}

void AnswerDays::clear()
{
    days_.clear();
    last_ = days_.end();
}

namespace {

int way(int language, Direction direction)
{
    return language * 2 + int(direction);
}

}  // namespace

void AnswerDays::add(const history::Answer& answer)
{
    const Key key{way(answer.language, answer.direction), answer.date().toJulianDay()};
    // The end test comes first because end() must not be dereferenced. try_emplace keeps a tally
    // that already exists, so days may arrive out of order.
    if (last_ == days_.end() || last_->first != key)
        last_ = days_.try_emplace(key).first;
    (answer.right ? last_->second.right : last_->second.wrong) += 1;
}

Tally AnswerDays::between(int language, QDate first, QDate last, Direction direction) const
{
    Tally sum;
    const int w = way(language, direction);
    // upper_bound stops behind the last day, which includes it. first must not lie after last, or
    // the walk would start beyond its end.
    const auto end = days_.upper_bound({w, last.toJulianDay()});
    for (auto it = days_.lower_bound({w, first.toJulianDay()}); it != end; ++it) {
        sum.right += it->second.right;
        sum.wrong += it->second.wrong;
    }
    return sum;
}

QDate weekStart(QDate day)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Thursday (4) goes back 3 days.
    return day.addDays(1 - day.dayOfWeek());
}

QDate firstWeek(QDate today)
{
    return weekStart(today).addDays(-7 * (kWeeks - 1));
}

Progress of(const DataFolder& folder, int language, const history::Memory& memory, const AnswerDays& answers,
            QDate today, Direction direction)
{
    Progress p;
    p.firstWeek = firstWeek(today);
    for (int w = 0; w < kWeeks; ++w) {
        const QDate monday = p.firstWeek.addDays(7 * w);
        p.weeks[size_t(w)] = answers.between(language, monday, monday.addDays(6), direction);
    }
    // The weeks are already filled, so past answers still show for a language without a word file.
    if (!folder.hasWords(language))
        return p;

    WordReader reader(folder, language, Access::ReadOnly);
    pair_memories::eachList(
        reader, language, memory,
        [&](int list, const word_lists::Header& header, std::span<const pair_memories::Place> places) {
            ListBar bar{list, header.name};
            for (const pair_memories::Place& place : places) {
                // A null state counts as New and leaves by continue, so the code below the switch
                // can use place.state.
                switch (place.state ? place.state->standing() : history::Standing::New) {
                    case history::Standing::New:
                        ++bar.fresh;
                        continue;
                    case history::Standing::InProgress:
                        ++bar.inProgress;
                        break;
                    case history::Standing::Secure:
                        ++bar.secure;
                        break;
                }
                // In each list's bar, but due once.
                if (!place.first)
                    continue;
                // A pair four days overdue gives -4 and is raised to 0, today; day 30 and later
                // fall outside the array and are not counted.
                const qint64 day = std::max<qint64>(0, today.daysTo(place.state->due()));
                if (day < kDays)
                    ++p.due[size_t(day)];
            }
            p.lists.append(bar);
        },
        direction);
    reader.close();
    return p;
}

}  // namespace progress
