#pragma once
// Windows-1252 <-> QString. The data files hold these bytes; widgets hold QString.

#include <QByteArray>
#include <QString>

namespace cp1252 {
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);  // a character outside the code page becomes '?'
}  // namespace cp1252
