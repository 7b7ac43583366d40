#pragma once
// "bu1.dat".."bu3.dat": 100 blocks of 100 records of 68 bytes. Record L*100 is
// the header of list L (name, pair count), L*100+k is pair slot k of list L.

#include "store/places.h"
#include "store/record_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

struct TWordRec {
    int32_t Ntal = 0;
    QByteArray Sve;
    QByteArray For;
    bool operator==(const TWordRec&) const = default;
};

namespace word_list {
inline constexpr int kRecordSize = 68;
inline constexpr int kBlocks = 100;
inline constexpr int kBlockSize = 100;
inline constexpr int kRecords = kBlocks * kBlockSize;
inline constexpr int kFirstList = places::kFirstList;
inline constexpr int kLastList = places::kLastList;
inline constexpr int kMaxPairs = 98;
inline constexpr int kMaxCount = 99;  // the largest count a reader accepts

inline int headerRecord(int list)
{
    return list * kBlockSize;
}
inline int slotRecord(int list, int position)
{
    return list * kBlockSize + position;
}

QString fileName(int language);
QByteArray defaultName(int list);  // "Liste: N", a new file's name of list N

QByteArray encode(const TWordRec& rec);
TWordRec decode(const QByteArray& bytes);

// Writes a new file of 10,000 records in ascending order at `path`, made whole
// before it appears; onListName is called with the name of each of lists
// 1..98 as its header is written. False when a file appeared there meanwhile:
// it is left as it is, and the names called were not its names.
bool create(const QString& path, const std::function<void(const QByteArray&)>& onListName = {});
}  // namespace word_list

// One open word-list file, closed by close() or at the latest by the destructor.
class WordListFile {
public:
    WordListFile() : file_(word_list::kRecordSize) {}
    void open(const QString& path, RecordFile::Access access = RecordFile::Access::ReadWrite)
    {
        file_.open(path, access);
    }
    void seek(int record) { file_.seek(record); }
    TWordRec read() { return word_list::decode(file_.read()); }
    void write(const TWordRec& rec) { file_.write(word_list::encode(rec)); }
    TWordRec readAt(int record)
    {
        seek(record);
        return read();
    }
    void writeAt(int record, const TWordRec& rec)
    {
        seek(record);
        write(rec);
    }
    // Up to `count` records from `record` on in one read, fewer where the file ends.
    QList<TWordRec> readMany(int record, int count)
    {
        file_.seek(record);
        const QByteArray bytes = file_.readUpTo(count);
        QList<TWordRec> out;
        out.reserve(bytes.size() / word_list::kRecordSize);
        for (qsizetype at = 0; at < bytes.size(); at += word_list::kRecordSize)
            out.append(word_list::decode(bytes.mid(at, word_list::kRecordSize)));
        return out;
    }
    void close() { file_.close(); }

private:
    RecordFile file_;
};
