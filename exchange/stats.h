#pragma once
// What the learner knows of each pair, as a table: the learning history's
// memory beside the words of a language's lists (or one list). Reads only:
// nothing in the data folder is created or changed.

#include "exchange/book.h"
#include "model/data_folder.h"
#include "model/history.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

// The memory of the language's pairs from the folder's learning history; a
// missing file is an empty one. Lines that cannot be read change nothing and
// are reported in one line. Throws Refusal when the file cannot be read at all.
history::Memory readMemory(const DataFolder& folder, int language, QStringList* report);

// "lernverlauf.tsv: Zeilen 3, 7 und 12 nicht lesbar, übergangen." The
// first ten numbers, then how many more.
QString unreadableLines(const QList<int>& lines);

// The header line, then one row per pair of the book in list and line order,
// with the pair's memory asked in `direction`. Words as the TSV export
// writes them: control characters (tab, line breaks) already replaced by
// spaces in the book. UTF-8, LF, C-locale numbers.
QByteArray statsTsv(const Book& book, int language, const history::Memory& memory,
                    Direction direction = Direction::ToForeign);

struct StatsResult {
    bool ok = false;
    QByteArray bytes;
    QString message;     // why not, when !ok
    QStringList report;  // words changed on the way out, unreadable history lines
};

// Every pair of the language's lists, or (list 1..98) of that list.
StatsResult pairStats(const DataFolder& folder, int language, int list,
                      Direction direction = Direction::ToForeign);

}  // namespace exchange
