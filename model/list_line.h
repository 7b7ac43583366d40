#pragma once
// The one-line display of a pair: the native word right-aligned in 31
// characters, a marker (" * ", or " # " for a wrong answer), the right-hand
// text. Lengths are counted in bytes of the Windows-1252 text; nothing is trimmed.

#include <QByteArray>

namespace list_line {
inline constexpr char kRight[] = " * ";
inline constexpr char kWrong[] = " # ";
QByteArray build(const QByteArray& native, const QByteArray& right, const char* marker = kRight);
}  // namespace list_line
