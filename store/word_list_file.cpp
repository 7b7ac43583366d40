#include "store/word_list_file.h"

#include "store/le.h"
#include "store/short_string.h"

#include <algorithm>

namespace word_list {

int validLanguage(int language)
{
    return language >= 1 && language <= 3 ? language : 1;
}

QString fileName(int language)
{
    return QStringLiteral("bu%1.dat").arg(validLanguage(language));
}

QString createdMessage(int language)
{
    return QStringLiteral("the file bu%1.dat re-created").arg(language);
}

QByteArray defaultName(int list)
{
    return "Liste: " + QByteArray::number(list);
}

QByteArray encode(const TWordRec& rec)
{
    QByteArray b(kRecordSize, '\0');
    le::put32(b.data(), rec.Ntal);
    short_string::write(b.data() + 4, rec.Sve);
    short_string::write(b.data() + 35, rec.For);
    return b;
}

TWordRec decode(const QByteArray& bytes)
{
    TWordRec rec;
    // Counts the program never writes are brought into range here, so that no
    // reader leaves its list's block: below 0 counts as 0, above 99 as 99.
    rec.Ntal = std::clamp<int32_t>(le::get32(bytes.constData()), 0, kMaxCount);
    rec.Sve = short_string::read(bytes.constData() + 4);
    rec.For = short_string::read(bytes.constData() + 35);
    return rec;
}

void create(int language, const std::function<void(const QByteArray&)>& onListName)
{
    const QString name = fileName(language);
    // Made under another name and renamed into place once whole: a file left
    // short (a full medium, the program killed) would fail every later load.
    const QString partial = name + QStringLiteral(".new");
    try {
        RecordFile file(kRecordSize);
        file.create(partial);
        file.seek(0);
        // One block at a time: the same bytes in the same order as record by record.
        QByteArray block;
        block.reserve(kBlockSize * kRecordSize);
        for (int list = 0; list < kBlocks; ++list) {
            TWordRec rec;
            rec.Sve = defaultName(list);
            rec.For = QByteArray(30, ' ');
            const QByteArray record = encode(rec);
            block.clear();
            for (int k = 0; k < kBlockSize; ++k)
                block.append(record);
            file.seek(headerRecord(list));
            file.writeRecords(block);
            if (list >= kFirstList && list <= kLastList && onListName)
                onListName(rec.Sve);
        }
        file.close();
        RecordFile::rename(partial, name);
    } catch (...) {
        try {
            RecordFile::remove(partial);
        } catch (const InOutError&) {
            // The failure that brought us here is the one to report.
        }
        throw;
    }
}

}  // namespace word_list
