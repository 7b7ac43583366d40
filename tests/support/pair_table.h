#pragma once
// A language's lists held in memory, read as the model reads the word-list
// file: by record number (list * 100 + slot, header at list * 100).

#include "fixture.h"
#include "store/word_list_file.h"

#include <QHash>

class PairTable {
public:
    void put(int list, const QVector<Pair>& pairs)
    {
        records_[word_list::headerRecord(list)] = TWordRec{int32_t(pairs.size()), "Liste", {}};
        for (int k = 1; k <= pairs.size(); ++k)
            records_[word_list::slotRecord(list, k)] = TWordRec{0, pairs[k - 1].first, pairs[k - 1].second};
    }
    TWordRec at(int record) const { return records_.value(record); }
    int32_t count(int list) const { return at(word_list::headerRecord(list)).Ntal; }
    int total() const
    {
        int t = 0;
        for (int list = word_list::kFirstList; list <= word_list::kLastList; ++list)
            t += count(list);
        return t;
    }

private:
    QHash<int, TWordRec> records_;
};

// count pairs tagged with their list: "s<list>.<k>" and "f<list>.<k>".
inline QVector<Pair> taggedPairs(int list, int count)
{
    QVector<Pair> out;
    const QByteArray tag = QByteArray::number(list) + '.';
    for (int k = 1; k <= count; ++k)
        out.append({"s" + tag + QByteArray::number(k), "f" + tag + QByteArray::number(k)});
    return out;
}
