/*
 * Reads and writes a text field with a leading length byte, holding the length to 30 both ways.
 */
#include "store/short_string.h"

#include <algorithm>
#include <cstring>

namespace short_string {

QByteArray read(const char* field)
{
    // Where char is signed, a length byte of 200 would count as negative without the cast; with
    // it, 200 is cut to 30.
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), kCapacity);
    return QByteArray(field + 1, length);
}

void write(char* field, const QByteArray& text)
{
    const QByteArray t = cut(text);
    std::memset(field, 0, kSize);
    field[0] = char(t.size());
    std::memcpy(field + 1, t.constData(), size_t(t.size()));
}

}  // namespace short_string
