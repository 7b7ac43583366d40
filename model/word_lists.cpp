/*
 * Reads and changes the lists in a language's word file. A Block holds one list's records in
 * memory, record 0 being the header and the pairs following from 1; the changing functions take
 * the folder lock, alter slots in a Block and hand it to a Transaction as one region. On a Block
 * the order is load(), then slot() and put(), then commit(), which closes the file. Nothing is
 * committed until the Transaction's own commit(), so an exception before that ends the change
 * early.
 */
#include "model/word_lists.h"

#include "model/history_file.h"
#include "store/short_string.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace word_lists {

namespace {

using word_list::kRecordSize;

[[noreturn]] void readBeyondEnd(const QString& path)
{
    throw InOutError(InOutError::kReadBeyondEnd, path);
}

// One list's block as the file holds it, from its header up to the last slot
// a change touches; the change is made here and written back in one call.
class Block {
public:
    // Reads the header at once, so count() and name() work before load(); slot() and put() need
    // load() first.
    Block(const DataFolder& folder, int language, int list, Access access = Access::ReadWrite)
        : file_(kRecordSize),
          fileName_(DataFolder::wordFileName(language)),
          path_(folder.wordFilePath(language)),
          list_(list)
    {
        // Any other number would reach into another list's block.
        if (!DataFolder::isList(list))
            throw std::invalid_argument("no such list");
        file_.open(path_, access);
        file_.seek(word_list::headerRecord(list));
        header_ = word_list::decode(file_.read());
    }

    int count() const { return header_.Ntal; }
    const QByteArray& name() const { return header_.Sve; }

    // Slots 1..last as far as the file has them; the rest reads as the zeros a
    // write beyond the end would leave before them anyway.
    void load(int last)
    {
        file_.seek(word_list::headerRecord(list_));
        // One record more than last, for the header. If load(6) finds a file ending after slot 5,
        // present_ is 6: slot(5) can be read, slot(6) throws, and put(6) still has room. A second
        // load() drops what put() changed.
        records_ = file_.readUpTo(last + 1);
        present_ = int(records_.size() / kRecordSize);
        records_.resize(qsizetype(last + 1) * kRecordSize, '\0');
    }

    // Whether the file's pairs are exactly these, in this order.
    bool holds(const QList<Pair>& pairs)
    {
        if (count() != pairs.size())
            return false;
        load(count());
        for (int k = 1; k <= count(); ++k) {
            const TWordRec rec = slot(k);
            if (rec.Sve != pairs[k - 1].native || rec.For != pairs[k - 1].foreign)
                return false;
        }
        return true;
    }

    TWordRec slot(int k) const
    {
        if (k >= present_)
            readBeyondEnd(path_);
        return word_list::decode(records_.mid(qsizetype(k) * kRecordSize, kRecordSize));
    }

    void put(int k, const TWordRec& rec)
    {
        records_.replace(qsizetype(k) * kRecordSize, kRecordSize, word_list::encode(rec));
        written_ = std::max(written_, k);
    }

    // The header with its new count (and name), then everything as one
    // region of `change`: one write call when it commits.
    void commit(Transaction& change, int count, const std::optional<QByteArray>& name = {})
    {
        // The region runs from the header to the highest slot put, with untouched slots between
        // written back as loaded. A change at slot 3 of 10 writes records 0 to 3.
        TWordRec header = header_;
        header.Ntal = count;
        if (name)
            header.Sve = cutWord(*name);
        put(0, header);
        file_.close();
        change.write(fileName_, qint64(word_list::headerRecord(list_)) * kRecordSize,
                     records_.left(qsizetype(written_ + 1) * kRecordSize));
    }

private:
    RecordFile file_;
    QString fileName_;
    QString path_;
    int list_;
    TWordRec header_;
    QByteArray records_;
    int present_ = 0;
    int written_ = 0;
};

// A change of the pair at position k, checked against the file: first the
// pairs a screen showed, then whether k is one of the file's pairs.
Change checkedAt(Block& block, int k, const std::optional<QList<Pair>>& shown)
{
    Change change;
    change.countBefore = change.countAfter = block.count();
    change.position = k;
    if (shown && !block.holds(*shown))
        change.result = Change::Result::Changed;
    else if (k < 1 || k > block.count())
        change.result = Change::Result::NotThere;
    return change;
}

TWordRec slotOf(int count, const Pair& pair)
{
    return TWordRec{count, cutWord(pair.native), cutWord(pair.foreign)};
}

}  // namespace

WordList read(const DataFolder& folder, int language, int list, Access access)
{
    Block block(folder, language, list, access);
    const int n = block.count();
    block.load(n);
    WordList result;
    result.pairs.reserve(n);
    // A header that counts more pairs than the file holds makes slot() throw, so no shortened list
    // is returned.
    for (int k = 1; k <= n; ++k) {
        const TWordRec rec = block.slot(k);
        result.pairs.append({rec.Sve, rec.For});
    }
    result.name = block.name();
    return result;
}

Change append(const DataFolder& folder, int language, int list, const Pair& pair)
{
    // Position 99 lies beyond any place insert() can fill, so it is clamped to the end: with 12
    // pairs, n is 13 and k becomes 13, and nothing has to move.
    return insert(folder, language, list, kMaxPairs + 1, pair);
}

Change insert(const DataFolder& folder, int language, int list, int k, const Pair& pair,
              const std::optional<QList<Pair>>& shown)
{
    // Held from reading the count to the commit, so that another holder of the lock cannot change
    // the list in between.
    const DataFolder::Lock lock = folder.lock();
    Block block(folder, language, list);
    Change change;
    const int m = block.count();
    change.countBefore = change.countAfter = m;
    // Compared first: a list that changed is shown again before anything is refused.
    if (shown && !block.holds(*shown)) {
        change.result = Change::Result::Changed;
        return change;
    }
    if (m >= kMaxPairs) {
        change.result = Change::Result::Full;
        return change;
    }
    const int n = m + 1;
    k = std::clamp(k, 1, n);
    // Needed even after holds(), which loads only the m existing slots; the last pair moves into
    // slot m + 1.
    block.load(n);
    // From the back, so that a slot is read before it is overwritten. With m = 3 and k = 2, slot 3
    // goes to 4, then 2 to 3, and slot 2 takes the new pair.
    for (int j = m; j >= k; --j) {
        TWordRec moved = block.slot(j);
        moved.Ntal = n;
        block.put(j + 1, moved);
    }
    block.put(k, slotOf(n, pair));
    Transaction t = folder.transaction();
    block.commit(t, n);
    t.commit();
    change.countAfter = n;
    change.position = k;
    return change;
}

Change remove(const DataFolder& folder, int language, int list, int k,
              const std::optional<QList<Pair>>& shown)
{
    const DataFolder::Lock lock = folder.lock();
    Block block(folder, language, list);
    Change change = checkedAt(block, k, shown);
    if (change.result != Change::Result::Done)
        return change;
    const int m = block.count();
    const int n = m - 1;
    block.load(m);
    // With m = 4 and k = 2, slot 3 goes to 2 and 4 to 3. Old slot 4 keeps its bytes in the file
    // and drops out by the new count alone; removing the last pair writes just the header.
    for (int j = k; j < m; ++j) {
        TWordRec moved = block.slot(j + 1);
        moved.Ntal = n;
        block.put(j, moved);
    }
    Transaction t = folder.transaction();
    block.commit(t, n);
    t.commit();
    change.countAfter = n;
    return change;
}

Change replace(const DataFolder& folder, int language, int list, int k, const Pair& pair,
               const std::optional<QList<Pair>>& shown)
{
    const DataFolder::Lock lock = folder.lock();
    Block block(folder, language, list);
    Change change = checkedAt(block, k, shown);
    if (change.result != Change::Result::Done)
        return change;
    const int m = block.count();
    block.load(k);
    const TWordRec old = block.slot(k);
    const TWordRec now = slotOf(m, pair);
    // Compared after the cut, so a difference beyond byte 30 is no change: the result stays Done,
    // and neither file nor history is touched.
    if (now.Sve == old.Sve && now.For == old.For)
        return change;
    block.put(k, now);
    Transaction t = folder.transaction();
    block.commit(t, m);
    t.commit();
    // After the commit, so that the history does not move to new words if writing them throws; it
    // gets the words as cut for the file.
    history::carryOver(folder, language, old.Sve, old.For, now.Sve, now.For);
    return change;
}

void rename(const DataFolder& folder, int language, int list, const QByteArray& name)
{
    const DataFolder::Lock lock = folder.lock();
    Block block(folder, language, list);
    // Loads the header alone, so the commit writes a single record.
    block.load(0);
    Transaction t = folder.transaction();
    block.commit(t, block.count(), name);
    t.commit();
}

Room roomFor(const DataFolder& folder, int language, const QList<Addition>& additions)
{
    std::map<int, int> wanted;
    // Summed per list, since several additions may name the same one: with 50 pairs there, two
    // additions of 30 would each fit the 48 free places, but not both.
    for (const Addition& a : additions)
        wanted[a.list] += int(a.pairs.size());
    WordReader reader(folder, language);
    for (const auto& [list, pairs] : wanted) {
        // A reader accepts a count of 99, one above kMaxPairs, which would make the free places
        // -1.
        const int free = std::max(0, kMaxPairs - reader.count(list));
        if (pairs > free)
            return Room{false, list, free, pairs};
    }
    reader.close();
    return Room{};
}

Room appendMany(const DataFolder& folder, int language, const QList<Addition>& additions,
                const std::optional<SavedSelection>& selection)
{
    // Taken before roomFor(), so that the room it finds is still there when the pairs are written.
    const DataFolder::Lock lock = folder.lock();
    const Room room = roomFor(folder, language, additions);
    if (!room.enough)
        return room;
    // One transaction for the lists and the selection: if a later list throws while it is
    // prepared, the commit below is not reached for the earlier ones either.
    Transaction t = folder.transaction();
    for (const Addition& a : additions) {
        Block block(folder, language, a.list);
        const int c = block.count();
        const int n = c + int(a.pairs.size());
        block.load(n);
        for (int i = 1; i <= int(a.pairs.size()); ++i)
            block.put(c + i, slotOf(c + i, a.pairs[i - 1]));
        block.commit(t, n, a.name);
    }
    if (selection)
        folder.saveSelection(*selection, t);
    t.commit();
    return room;
}

}  // namespace word_lists
