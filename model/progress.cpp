#include "model/progress.h"

#include <algorithm>
#include <unordered_set>

namespace progress {

AnswerDays& AnswerDays::operator=(const AnswerDays& other)
{
    days_ = other.days_;
    last_ = days_.end();
    return *this;
}

void AnswerDays::clear()
{
    days_.clear();
    last_ = days_.end();
}

void AnswerDays::add(const history::Answer& answer)
{
    const Key key{answer.language, answer.date().toJulianDay()};
    if (last_ == days_.end() || last_->first != key)
        last_ = days_.try_emplace(key).first;
    (answer.right ? last_->second.right : last_->second.wrong) += 1;
}

Tally AnswerDays::between(int language, QDate first, QDate last) const
{
    Tally sum;
    const auto end = days_.upper_bound({language, last.toJulianDay()});
    for (auto it = days_.lower_bound({language, first.toJulianDay()}); it != end; ++it) {
        sum.right += it->second.right;
        sum.wrong += it->second.wrong;
    }
    return sum;
}

QDate weekStart(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

Progress of(const DataFolder& folder, int language, const history::Memory& memory, const AnswerDays& answers,
            QDate today)
{
    Progress p;
    p.firstWeek = weekStart(today).addDays(-7 * (kWeeks - 1));
    for (int w = 0; w < kWeeks; ++w) {
        const QDate monday = p.firstWeek.addDays(7 * w);
        p.weeks[size_t(w)] = answers.between(language, monday, monday.addDays(6));
    }
    if (!folder.hasWords(language))
        return p;

    WordReader reader(folder, language, Access::ReadOnly);
    const QList<word_lists::Header> headers = reader.headers();
    // Pairs already in the due days, by their one memory: no key to build.
    std::unordered_set<const history::PairState*> counted;
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list) {
        const word_lists::Header header = headers.value(list - 1);
        if (header.count <= 0)
            continue;
        ListBar bar{list, header.name};
        for (const TWordRec& rec : reader.slotsOf(list, header.count)) {
            const history::PairState* state = memory.find(language, rec.Sve, rec.For);
            switch (state ? state->standing() : history::Standing::New) {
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
            if (!counted.insert(state).second)
                continue;
            const qint64 day = std::max<qint64>(0, today.daysTo(state->due()));
            if (day < kDays)
                ++p.due[size_t(day)];
        }
        p.lists.append(bar);
    }
    reader.close();
    return p;
}

}  // namespace progress
