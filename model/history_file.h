#pragma once
// The learning history in the data folder: read whole, and appended to under
// the folder's lock. The program never truncates, rewrites or deletes it.

#include "model/data_folder.h"
#include "model/history.h"
#include "model/quiz.h"

#include <QDateTime>

namespace history {

// The file's bytes as they are; none for a missing file.
QByteArray contents(const DataFolder& folder);
// The file's answers; a missing file is an empty history.
Read load(const DataFolder& folder);

// Every answer of one judging in one write call at the end of the file,
// made when missing. A file that does not end with a line end (an append cut
// short) gets one first, so the torn line stays alone and is skipped.
void append(const DataFolder& folder, const QList<Answer>& answers);

// A pair corrected in place keeps what was learnt: a copy of each of the old
// words' lines of `language`, the words changed and all else as it was (the
// instant, the result, any later column), appended in one write. Returns them.
QList<Answer> carryOver(const DataFolder& folder, int language, const QByteArray& oldNative,
                        const QByteArray& oldForeign, const QByteArray& newNative,
                        const QByteArray& newForeign);

// The answers of one judged rehearsal run of `language`, at `now`; returns
// them as written.
QList<Answer> record(const DataFolder& folder, int language, const QList<QuizShow::Judged>& judged,
                     const QDateTime& now);

}  // namespace history
