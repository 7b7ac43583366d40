#pragma once
// KDE's vocabulary XML, as KWordQuiz and Parley read and write it.

#include "exchange/book.h"
#include "exchange/source.h"

#include <QByteArray>

namespace exchange {

// KVTML 2.0 in UTF-8: identifier 0 "Deutsch", identifier 1 the language; one
// lesson (container) per list, one entry per pair in list order.
QByteArray writeKvtml(const Book& book);

// KVTML 2 (lessons in document order, nested ones included; entries in no
// lesson form one more lesson named after the title or the file) or KVTML 1
// (<e><o>…</o><t>…</t></e>, lessons by number). Throws Refusal.
Source readKvtml(const QByteArray& bytes, const QString& fileName, Sides sides);

}  // namespace exchange
