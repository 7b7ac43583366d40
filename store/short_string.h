#pragma once
// ShortString30: one length byte followed by 30 character bytes (31 bytes in all).

#include <QByteArray>

namespace short_string {
constexpr int kCapacity = 30;
constexpr int kSize = 31;

// A length byte above 30 (never written by us) reads as 30, so a damaged
// file can never make a read leave its field.
QByteArray read(const char* field);
// Cut to 30 bytes; unused bytes are written as zero.
void write(char* field, const QByteArray& text);
inline QByteArray cut(const QByteArray& text)
{
    return text.left(kCapacity);
}
}  // namespace short_string
