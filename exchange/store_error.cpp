/*
 * Turns the error number of a failed file operation into a short German reason and puts the file's
 * name before it.
 */
#include "exchange/store_error.h"

#include "store/record_file.h"

#include <cerrno>

namespace exchange {

QString storeError(const QString& file, const InOutError& e)
{
    QString reason;
    switch (e.code()) {
        case ENOENT:
            reason = QStringLiteral("nicht gefunden");
            break;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            reason = QStringLiteral("Zugriff verweigert");
            break;
        // A quota or file size limit is told as a full disk.
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            reason = QStringLiteral("Datenträger voll");
            break;
        case 100:  // read beyond the end
            reason = QStringLiteral("zu kurz, die Datei ist beschädigt");
            break;
        default:
            // An unlisted number is kept in the text, so 5 reads "Ein-/Ausgabefehler 5".
            reason = QStringLiteral("Ein-/Ausgabefehler %1").arg(e.code());
    }
    return QStringLiteral("%1: %2").arg(file, reason);
}

}  // namespace exchange
