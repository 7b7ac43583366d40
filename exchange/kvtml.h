#pragma once
// KDE's vocabulary XML, as KWordQuiz and Parley read and write it.

#include "exchange/book.h"
#include "exchange/source.h"

#include <QByteArray>

namespace exchange {

// KVTML 2.0 in UTF-8: identifier 0 "Deutsch", identifier 1 the language; one
// lesson (container) per list, one entry per pair in list order. A pair with
// reviews gives its foreign translation a <grade> as KDE's trainers keep it:
// the grade of its interval, the counted reviews, the wrong ones among them
// and the last review's date.
QByteArray writeKvtml(const Book& book);

// The Leitner box of KDE's trainers for a pair next due `intervalDays` after
// its last review: the largest grade 1..7 whose block (1, 2, 4, 7, 14, 30, 60
// days) the interval reaches; 0 below a day.
int gradeOfInterval(int intervalDays);

// KVTML 2 (lessons in document order, nested ones included; entries in no
// lesson form one more lesson named after the title or the file) or KVTML 1
// (<e><o>…</o><t>…</t></e>, lessons by number). Throws Refusal.
Source readKvtml(const QByteArray& bytes, const QString& fileName, Sides sides);

}  // namespace exchange
