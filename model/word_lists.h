#pragma once
// The list operations on a language's word-list file, without widgets. The
// editor, the importer and the benchmarks all change lists through these.
//
// Every change reaches the file as one write call covering every record it
// changes, the list's header included, so a crash leaves the list either as
// it was or as it is meant to be; a write that stops part-way puts back what
// it had overwritten. Each change works from the count in the file itself,
// whatever a screen last showed. Failures throw InOutError as the store does.

#include "store/record_file.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace word_lists {

// Windows-1252 bytes; a longer word is cut to 30 when written.
struct Pair {
    QByteArray native;   // the German word (Sve in the file)
    QByteArray foreign;  // the foreign word (For in the file)
    bool operator==(const Pair&) const = default;
};

struct WordList {
    QByteArray name;
    QList<Pair> pairs;  // as many as the header counts, in list order
};

// The name and count of every list 1..98 of a language, from one open.
struct Header {
    QByteArray name;
    int count = 0;
};
// headers()[0] is list 1. Reads open the file for reading and writing, as the
// screens open every file, unless told otherwise (see RecordFile::Access).
QList<Header> headers(int language, RecordFile::Access access = RecordFile::Access::ReadWrite);
Header header(int language, int list);

WordList read(int language, int list, RecordFile::Access access = RecordFile::Access::ReadWrite);

struct Change {
    enum class Result {
        Done,
        Full,      // the file's count already holds 98 pairs: nothing written
        NotThere,  // remove: no pair at that position in the file: nothing written
    };
    Result result = Result::Done;
    int countBefore = 0;  // the count in the file before the change
    int countAfter = 0;
    int position = 0;  // where the pair went, or the position removed
};

// The pair behind the last one.
Change append(int language, int list, const Pair& pair);
// The pair at position k (1-based), the pairs from k on moving down one; a k
// beyond the last pair appends, so no gap opens.
Change insert(int language, int list, int k, const Pair& pair);
// The pair at position k goes; those behind it move up one. The last slot
// keeps its old copy, as it always has.
Change remove(int language, int list, int k);
// The list's name, cut to 30 bytes; its count stays as the file has it.
void rename(int language, int list, const QByteArray& name);

// Pairs for one list, appended behind its pairs; an empty list may take a name.
struct Addition {
    int list = 0;
    QList<Pair> pairs;
    std::optional<QByteArray> name;
};
// Room for each addition, counted against the file; an addition that finds
// its list with too little room names it.
struct Room {
    bool enough = true;
    int list = 0;  // the first list without room
    int free = 0;  // the pairs it still takes
    int wanted = 0;
};
Room roomFor(int language, const QList<Addition>& additions);
// Checks the room of all first and writes nothing when one lacks it; then
// each list is changed by one write call, as by appending its pairs one by one.
Room appendMany(int language, const QList<Addition>& additions);

}  // namespace word_lists
