#pragma once
// Windows-1252 <-> QString. The data files hold these bytes; widgets hold QString.

#include <QByteArray>
#include <QString>

namespace cp1252 {
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);  // a character outside the code page becomes '?'

// One byte's character, and back: -1 for a character the code page lacks.
char16_t toUnicode(unsigned char byte);
int fromUnicode(char32_t c);
}  // namespace cp1252
