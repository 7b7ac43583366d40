#pragma once
// "agen.dat": one 112-byte record with the selected language, the selected list
// of each language and the three language names.

#include "store/record_file.h"

#include <QByteArray>
#include <cstdint>

struct TSettingsRec {
    int32_t Sprak = 1;
    int32_t Kap1 = 1;
    int32_t Kap2 = 1;
    int32_t Kap3 = 1;
    QByteArray Namn1 = "Sprache A";
    QByteArray Namn2 = "Sprache B";
    QByteArray Namn3 = "Sprache C";

    int32_t kap(int language) const;
    const QByteArray& namn(int language) const;
    bool operator==(const TSettingsRec&) const = default;
};

namespace settings_file {
inline constexpr char kFileName[] = "agen.dat";
inline constexpr int kRecordSize = 112;

QByteArray encode(const TSettingsRec& rec);
TSettingsRec decode(const QByteArray& bytes);

// Reads record 0 of the existing file at `path`; an export opens it for reading only.
TSettingsRec read(const QString& path, RecordFile::Access access = RecordFile::Access::ReadWrite);
// A new file with the defaults, made whole before it appears; false when a
// file appeared there meanwhile (it is left as it is).
bool create(const QString& path);
// Writes the whole of record 0 into the existing file; bytes behind it stay.
void write(const QString& path, const TSettingsRec& rec);
}  // namespace settings_file
