/*
 * Turns an error number and a path into the message a user reads. The number is first sorted into
 * a kind, the kind and the voice pick the wording, and the file's name goes in front unless the
 * window shows a designed text. The constructor fixes the window's text as what(), while text()
 * builds the message anew from the stored code, kind and path.
 */
#include "store/io_error.h"

#include "store/journal.h"
#include "store/places.h"
#include "store/settings_file.h"

#include <QFileInfo>
#include <cerrno>

namespace {

InOutError::Kind kindOf(int code)
{
    switch (code) {
        case ENOENT:
            return InOutError::Kind::NotFound;
        case EACCES:
        case EPERM:
        // makeWhole() throws EISDIR when something other than a regular file holds the target's
        // name, so that reads as denied access too.
        case EISDIR:
        case EROFS:
            return InOutError::Kind::AccessDenied;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return InOutError::Kind::DiskFull;
        case InOutError::kReadBeyondEnd:
            return InOutError::Kind::ReadBeyondEnd;
        default:
            return InOutError::Kind::Other;
    }
}

QString reason(InOutError::Kind kind, int code, Voice voice)
{
    const bool window = voice == Voice::Window;
    switch (kind) {
        case InOutError::Kind::NotFound:
            return window ? QStringLiteral("File not found") : QStringLiteral("nicht gefunden");
        case InOutError::Kind::AccessDenied:
            return window ? QStringLiteral("File access denied") : QStringLiteral("Zugriff verweigert");
        case InOutError::Kind::DiskFull:
            return window ? QStringLiteral("Disk full") : QStringLiteral("Datenträger voll");
        case InOutError::Kind::ReadBeyondEnd:
            return window ? QStringLiteral("Read beyond end of file")
                          : QStringLiteral("zu kurz, die Datei ist beschädigt");
        case InOutError::Kind::Other:
            break;
    }
    // Only Other gets here, and the number is all that tells such failures apart: code 5 gives
    // "I/O error 5".
    return (window ? QStringLiteral("I/O error %1") : QStringLiteral("Ein-/Ausgabefehler %1")).arg(code);
}

// The name a text gives: the file's own, or the whole path where it has none.
QString shownName(const QString& path)
{
    // A path ending in a slash has no file name, so a folder given as "data/" is shown whole.
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString textOf(InOutError::Kind kind, int code, const QString& path, Voice voice)
{
    const QString said = reason(kind, code, voice);
    const QString name = shownName(path);
    // The window's boxes for the data files are the designed ones; the
    // journal is written only as part of a data file's change.
    const bool designed = places::isDataFileName(name) || name == QLatin1String(journal::kFileName);
    // The name is empty only for an empty path; without this check the text would begin with a
    // bare colon.
    if (name.isEmpty() || (voice == Voice::Window && designed))
        return said;
    return QStringLiteral("%1: %2").arg(name, said);
}

}  // namespace

// The base is built before kind_ and the other members, so the kind is worked out from the
// argument here, not read from the member.
InOutError::InOutError(int code, const QString& path)
    : std::runtime_error(textOf(kindOf(code), code, path, Voice::Window).toStdString()),
      code_(code),
      kind_(kindOf(code)),
      path_(path)
{
}

QString InOutError::text(Voice voice) const
{
    return textOf(kind_, code_, path_, voice);
}

QString madeText(const QString& fileName, Voice voice)
{
    if (voice == Voice::CommandLine)
        return QStringLiteral("Die Datei %1 wurde angelegt.").arg(fileName);
    if (fileName == QLatin1String(settings_file::kFileName))
        return QStringLiteral("The file %1 is re-created").arg(fileName);
    return QStringLiteral("the file %1 re-created").arg(fileName);
}
