/*
 * Reads the whole history file into memory and adds to it only at its end. load() parses what
 * contents() reads; record() and carryOver() build answers and hand them to append(), which does
 * the writing under the folder's lock. carryOver() already holds that lock when it calls append(),
 * so it relies on the lock nesting.
 */
#include "model/history_file.h"

#include <algorithm>
#include <limits>

namespace history {

QByteArray contents(const DataFolder& folder)
{
    if (!folder_files::exists(folder.historyPath()))
        return {};
    RecordFile file(1);
    file.open(folder.historyPath(), Access::ReadOnly);
    file.seek(0);
    const QByteArray bytes =
        file.readUpTo(int(std::min<qint64>(file.size(), std::numeric_limits<int>::max())));
    file.close();
    return bytes;
}

Read load(const DataFolder& folder)
{
    return parse(contents(folder));
}

void append(const DataFolder& folder, const QList<Answer>& answers)
{
    // Returning before the lock and the open keeps an empty judging from creating the file.
    if (answers.isEmpty())
        return;
    const DataFolder::Lock lock = folder.lock();
    RecordFile file(1);
    file.open(folder.historyPath(), Access::Grow);
    const qint64 size = file.size();
    QByteArray bytes;
    if (size > 0) {
        file.seek(size - 1);
        if (file.read() != "\n")
            bytes = "\n";
    }
    bytes += format(answers);
    // Looking at the last byte moved the position, so it is set back to the old end.
    file.seek(size);
    file.writeRecords(bytes);
    file.close();
}

QList<Answer> carryOver(const DataFolder& folder, int language, const QByteArray& oldNative,
                        const QByteArray& oldForeign, const QByteArray& newNative,
                        const QByteArray& newForeign)
{
    // Read and appended under one lock: no answer of the old words slips in between.
    const DataFolder::Lock lock = folder.lock();
    QList<Answer> copies;
    for (const Answer& a : load(folder).answers) {
        // The direction is not compared, so both cards of the pair are carried over.
        if (a.language != language || a.native != oldNative || a.foreign != oldForeign)
            continue;
        Answer copy = a;
        copy.native = newNative;
        copy.foreign = newForeign;
        copies.append(copy);
    }
    append(folder, copies);
    return copies;
}

QList<Answer> record(const DataFolder& folder, int language, const QList<QuizShow::Judged>& judged,
                     const QDateTime& now)
{
    QList<Answer> answers;
    answers.reserve(judged.size());
    // All share one instant, so of a card judged twice in the run the replay keeps the later
    // answer.
    for (const QuizShow::Judged& j : judged)
        answers.append(Answer::at(now, language, j.native, j.foreign, j.right, j.direction));
    append(folder, answers);
    return answers;
}

}  // namespace history
