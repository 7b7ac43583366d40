#pragma once
// From a file's lessons to the lists of a language: the word rules on every
// entry, then which list each lesson fills. Nothing here touches a file.

#include "exchange/source.h"
#include "model/word_lists.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace exchange {

struct Lesson {
    QString name;         // as the file has it
    QByteArray listName;  // Windows-1252, at most 30 bytes
    QList<word_lists::Pair> pairs;
};

struct Prepared {
    QList<Lesson> lessons;  // only those with pairs
    QStringList
        report;  // the reader's decisions, then one line per changed word, renamed lesson or skipped entry
    int pairs = 0;
};

// The word rules: each word trimmed, a character Windows-1252 cannot hold
// made "?", cut to 30 bytes; an entry with an empty side skipped; a lesson
// without a name named after the file. The reader's notes come first in
// the report.
Prepared prepare(const Source& source);

// Where the pairs go: each lesson into empty lists of its own from `list` on
// (0: from the first empty list), a lesson of more than 98 pairs going on in
// the next empty list under its name and " (2)", " (3)", …; or with `append` all of them
// behind the pairs of `list`.
struct Target {
    int list = 0;
    bool append = false;
};

struct Plan {
    bool fits = false;
    QList<word_lists::Addition> additions;
    QStringList report;  // where each lesson went
    QStringList ahead;   // the same, as said before anything is written
    QString noRoom;      // when it does not fit: how much room there is
};

// How many of the lessons' pairs `existing` already holds (the same native
// and the same foreign word).
int presentCount(const QList<Lesson>& lessons, const QList<word_lists::Pair>& existing);
// Leaves those pairs out, one report line each; returns how many.
int dropPresent(QList<Lesson>& lessons, const QList<word_lists::Pair>& existing, QStringList& report);

// A name that tells no list apart: empty, "Default Lesson", "Lektion"
// without a number, and the like. Such a lesson takes the file's name.
bool isGenericLessonName(const QString& name);

// The name of a lesson's further list: " (2)", " (3)", … behind it, the name
// cut so that both fit in a list's 30 bytes.
QByteArray continuedName(const QByteArray& name, int part);

// "1 Paar", "5 Paare".
QString pairsText(qsizetype n);

// headers: lists 1..98 of the language as they are now ([0] is list 1).
Plan place(const QList<word_lists::Header>& headers, const QList<Lesson>& lessons, Target target);
// Where new lists begin when none is named: the first list without pairs.
std::optional<int> firstEmptyList(const QList<word_lists::Header>& headers);

}  // namespace exchange
