/*
 * Pads the native word on the left: 4 bytes get 27 spaces, 31 or more none.
 */
#include "model/list_line.h"

namespace list_line {

QByteArray build(const QByteArray& native, const QByteArray& right, const char* marker)
{
    const qsizetype pad = native.size() <= 30 ? 31 - native.size() : 0;
    return QByteArray(pad, ' ') + native + marker + right;
}

}  // namespace list_line
