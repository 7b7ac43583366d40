/*
 * Turns a settings record into its 112 bytes and back, and moves those bytes between memory and
 * record 0 of a file. encode writes the numbers as given, while decode brings strange ones back to
 * 1, so ranges are kept on the way in. Both must agree on the offsets: four numbers from 0, then
 * names of 31 bytes at 16, 47 and 78.
 */
#include "store/settings_file.h"

#include "store/folder_files.h"
#include "store/le.h"
#include "store/places.h"
#include "store/record_file.h"
#include "store/short_string.h"

int32_t TSettingsRec::kap(int language) const
{
    // A language other than 2 or 3, 0 included, gets the first list.
    return language == 2 ? Kap2 : language == 3 ? Kap3 : Kap1;
}

const QByteArray& TSettingsRec::namn(int language) const
{
    return language == 2 ? Namn2 : language == 3 ? Namn3 : Namn1;
}

namespace settings_file {

QByteArray encode(const TSettingsRec& rec)
{
    // The last name ends at 78 + 31 = 109, so the three bytes left up to 112 stay zero from this
    // fill.
    QByteArray b(kRecordSize, '\0');
    char* p = b.data();
    le::put32(p + 0, rec.Sprak);
    le::put32(p + 4, rec.Kap1);
    le::put32(p + 8, rec.Kap2);
    le::put32(p + 12, rec.Kap3);
    short_string::write(p + 16, rec.Namn1);
    short_string::write(p + 47, rec.Namn2);
    short_string::write(p + 78, rec.Namn3);
    return b;
}

TSettingsRec decode(const QByteArray& bytes)
{
    // The last name reaches up to byte 108 and the length is not checked here, so the caller
    // passes a whole record.
    const char* p = bytes.constData();
    // The program writes only 1..3 and 1..98; anything else (a damaged or
    // foreign file) reads as 1, so no later step picks a file or line that
    // does not exist.
    TSettingsRec rec;
    rec.Sprak = places::languageOrFirst(le::get32(p + 0));
    rec.Kap1 = places::listOrFirst(le::get32(p + 4));
    rec.Kap2 = places::listOrFirst(le::get32(p + 8));
    rec.Kap3 = places::listOrFirst(le::get32(p + 12));
    rec.Namn1 = short_string::read(p + 16);
    rec.Namn2 = short_string::read(p + 47);
    rec.Namn3 = short_string::read(p + 78);
    return rec;
}

TSettingsRec read(const QString& path, RecordFile::Access access)
{
    RecordFile file(kRecordSize);
    file.open(path, access);
    file.seek(0);
    TSettingsRec rec = decode(file.read());
    file.close();
    return rec;
}

bool create(const QString& path)
{
    return folder_files::makeWhole(path, [](const QString& temporary) {
        RecordFile file(kRecordSize);
        file.open(temporary);
        file.seek(0);
        file.write(encode(TSettingsRec{}));
        file.close();
    });
}

void write(const QString& path, const TSettingsRec& rec)
{
    RecordFile file(kRecordSize);
    file.open(path);
    file.seek(0);
    file.write(encode(rec));
    file.close();
}

}  // namespace settings_file
