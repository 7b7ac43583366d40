/*
 * Sorts an error number into a kind, then words that kind in English for what() and in German on
 * request. The kind and the English text are fixed at construction, while german() builds its text
 * at each call around the file name given. Both show the number only for the kind Other.
 */
#include "store/io_error.h"

#include <cerrno>

namespace {

InOutError::Kind kindOf(int code)
{
    switch (code) {
        case ENOENT:
            return InOutError::Kind::NotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return InOutError::Kind::AccessDenied;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return InOutError::Kind::DiskFull;
        // Shares the switch with the system's numbers, so it must differ from each case above.
        case InOutError::kReadBeyondEnd:
            return InOutError::Kind::ReadBeyondEnd;
        // kNotOpen and kBadPosition land here too: 103 becomes "I/O error 103".
        default:
            return InOutError::Kind::Other;
    }
}

std::string windowText(InOutError::Kind kind, int code)
{
    switch (kind) {
        case InOutError::Kind::NotFound:
            return "File not found";
        case InOutError::Kind::AccessDenied:
            return "File access denied";
        case InOutError::Kind::DiskFull:
            return "Disk full";
        case InOutError::Kind::ReadBeyondEnd:
            return "Read beyond end of file";
        case InOutError::Kind::Other:
            break;
    }
    return "I/O error " + std::to_string(code);
}

}  // namespace

// The text is needed before kind_ is set, so the kind is worked out twice.
InOutError::InOutError(int code) : InOutError(kindOf(code), code, windowText(kindOf(code), code)) {}

InOutError::InOutError(Kind kind, int code, const std::string& text)
    : std::runtime_error(text), code_(code), kind_(kind)
{
}

QString InOutError::german(const QString& file) const
{
    QString reason;
    switch (kind_) {
        case Kind::NotFound:
            reason = QStringLiteral("nicht gefunden");
            break;
        case Kind::AccessDenied:
            reason = QStringLiteral("Zugriff verweigert");
            break;
        case Kind::DiskFull:
            reason = QStringLiteral("Datenträger voll");
            break;
        case Kind::ReadBeyondEnd:
            reason = QStringLiteral("zu kurz, die Datei ist beschädigt");
            break;
        case Kind::Other:
            reason = QStringLiteral("Ein-/Ausgabefehler %1").arg(code_);
            break;
    }
    // Both are filled in one pass, so a "%2" inside a file name stays as it is.
    return QStringLiteral("%1: %2").arg(file, reason);
}
