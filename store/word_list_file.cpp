#include "store/word_list_file.h"

#include "store/folder_files.h"
#include "store/le.h"
#include "store/short_string.h"

#include <algorithm>

namespace word_list {

QString fileName(int language)
{
    return QStringLiteral("bu%1.dat").arg(places::languageOrFirst(language));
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

bool create(const QString& path, const std::function<void(const QByteArray&)>& onListName)
{
    return folder_files::makeWhole(path, [&onListName](const QString& temporary) {
        RecordFile file(kRecordSize);
        file.open(temporary);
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
    });
}

}  // namespace word_list
