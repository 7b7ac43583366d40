#include "model/learning_memory.h"

#include "model/due_pairs.h"
#include "model/folder_settings.h"
#include "model/history_file.h"

#include <QFileInfo>

namespace {

qint64 sizeOf(const DataFolder& folder)
{
    const QFileInfo file(folder.historyPath());
    return file.exists() ? file.size() : 0;
}

}  // namespace

const history::Memory& LearningMemory::of(const DataFolder& folder)
{
    const FolderSettings settings = FolderSettings::read(folder);
    bool rescheduled = false;
    for (int language = 1; language <= 3; ++language) {
        problems_[size_t(language)].clear();
        const fsrs::Parameters p = settings.schedule(language, &problems_[size_t(language)]);
        if (p == schedules_[size_t(language)])
            continue;
        schedules_[size_t(language)] = p;
        memory_.setSchedule(language, p);
        rescheduled = true;
    }
    if (const qint64 size = sizeOf(folder); size != size_ || rescheduled) {
        // Unreadable lines change nothing; the file stays as it is.
        memory_.replayFile(history::contents(folder));
        daysRead_ = false;
        size_ = size;
    }
    return memory_;
}

bool LearningMemory::behind(const DataFolder& folder) const
{
    const qint64 size = sizeOf(folder);
    return size > 0 && size != size_;
}

void LearningMemory::add(const DataFolder& folder, const QList<history::Answer>& answers)
{
    const qint64 before = size_;
    if (before < 0)
        return;  // read whole, with these, at first need
    bool replaced = false;
    for (const history::Answer& a : answers) {
        replaced = memory_.add(a) || replaced;
        if (daysRead_)
            days_.add(a);
    }
    // A correction takes the place of an answer already counted: the days
    // are counted again from the file when next asked for.
    if (replaced)
        daysRead_ = false;
    // Only our own lines came in: no need to read the file again. Anything
    // else there makes the next look read it whole.
    const qint64 now = sizeOf(folder);
    size_ = now - before == history::format(answers).size() ? now : -1;
}

const progress::AnswerDays& LearningMemory::answerDays(const DataFolder& folder)
{
    of(folder);
    // Only the progress screen asks: the replay does not pay for them.
    if (!daysRead_) {
        days_.clear();
        for (const history::Answer& a :
             history::withoutReplaced(history::parse(history::contents(folder)).answers))
            days_.add(a);
        daysRead_ = true;
    }
    return days_;
}

int LearningMemory::dueCount(const DataFolder& folder, int language, QDate today, Direction direction)
{
    const history::Memory& memory = of(folder);
    if (memory.size() == 0)
        return 0;
    WordReader reader(folder, language);
    const int n = int(due_pairs::find(reader, language, memory, today, direction).size());
    reader.close();
    return n;
}
