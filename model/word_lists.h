#pragma once
// The list operations on a language's word-list file, without widgets. The
// editor, the importer and the benchmarks all change lists through these.
//
// Every change is one transaction of the rollback journal (store/journal.h):
// the data file sees one write call a list, covering every record it changes,
// the header included, and a crash or power cut leaves the lists either as
// they were or as they are meant to be; a failure while the program lives
// puts back what was written. Each change works from the count in the file itself,
// whatever a screen last showed, under the folder's lock from that read to
// the write. Failures throw InOutError as the store does.

#include "model/data_folder.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace word_lists {

WordList read(const DataFolder& folder, int language, int list, Access access = Access::ReadWrite);

struct Change {
    enum class Result {
        Done,
        Full,      // the file's count already holds 98 pairs: nothing written
        NotThere,  // remove: no pair at that position in the file: nothing written
        Changed,   // the file's pairs are not the ones given: nothing written
    };
    Result result = Result::Done;
    int countBefore = 0;  // the count in the file before the change
    int countAfter = 0;
    int position = 0;  // where the pair went, or the position removed
};

// The pair behind the last one.
Change append(const DataFolder& folder, int language, int list, const Pair& pair);
// The pair at position k (1-based), the pairs from k on moving down one; a k
// beyond the last pair appends, so no gap opens. With `shown`, the pairs a
// screen showed when its user picked k: when the file's pairs are others (a
// second window or the command line changed them), nothing is written.
Change insert(const DataFolder& folder, int language, int list, int k, const Pair& pair,
              const std::optional<QList<Pair>>& shown = {});
// The pair at position k goes; those behind it move up one. The last slot
// keeps its old copy, as it always has. `shown` as for insert.
Change remove(const DataFolder& folder, int language, int list, int k,
              const std::optional<QList<Pair>>& shown = {});
// The pair at position k becomes `pair` (each word cut to 30 bytes), in its
// place, in one write; `shown` as for insert; NotThere for a k that is no
// pair of the file. The learning history then gets the old pair's answers
// under the new words (history::carryOver), so the pair keeps its memory.
Change replace(const DataFolder& folder, int language, int list, int k, const Pair& pair,
               const std::optional<QList<Pair>>& shown = {});
// The list's name, cut to 30 bytes; its count stays as the file has it.
void rename(const DataFolder& folder, int language, int list, const QByteArray& name);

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
Room roomFor(const DataFolder& folder, int language, const QList<Addition>& additions);
// Checks the room of all first and writes nothing when one lacks it; then
// every list, as by appending its pairs one by one, and the selection when
// given, are changed in one transaction: all of them or none.
Room appendMany(const DataFolder& folder, int language, const QList<Addition>& additions,
                const std::optional<SavedSelection>& selection = {});

}  // namespace word_lists
