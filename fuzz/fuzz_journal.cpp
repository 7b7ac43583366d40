// The journal reader on any bytes: written as wortquell.journal beside small
// data files, then recovered as an opening of the folder would. The first
// byte's low bit seals the rest with a sound checksum, so the checks behind
// the checksum are reached too. Recovery must not crash, must leave no
// journal, must create nothing and touch nothing outside the data files, and
// may change only the files the journal names, to their old lengths.

#include "fuzz/files.h"
#include "store/journal.h"
#include "store/places.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>

namespace {

QTemporaryDir* root = nullptr;

QString folder()
{
    return root->path() + QStringLiteral("/data");
}

QByteArray pathOf(const char* name)
{
    return QFile::encodeName(folder() + QLatin1Char('/') + QLatin1String(name));
}

// bu2.dat is missing, as for a language never chosen.
const QList<std::pair<const char*, QByteArray>>& dataFiles()
{
    static const QList<std::pair<const char*, QByteArray>> files{
        {"agen.dat", QByteArray(120, 'a')},
        {"bu1.dat", QByteArray(68 * 20, 'b')},
        {"bu3.dat", QByteArray(68 * 3, 'c')},
    };
    return files;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    QDir dir(folder());
    for (const QString& name : dir.entryList(QDir::Files))
        check(dir.remove(name));
    for (const auto& [name, bytes] : dataFiles())
        writeAll(pathOf(name).constData(), bytes);
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray bytes = (data[0] & 1) ? journal::sealed(rest) : rest;
    writeAll(pathOf(journal::kFileName).constData(), bytes);

    Recovery result = Recovery::Nothing;
    try {
        result = recover(folder());
    } catch (const InOutError&) {
        std::abort();  // nothing here can fail for want of room or rights
    }

    // Only data files are left, and nothing beside the folder changed.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        check(places::isDataFileName(name));
    check(QDir(root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
          QStringList({QStringLiteral("data"), QStringLiteral("outside.dat")}));
    check(readAll(QFile::encodeName(root->path() + QStringLiteral("/outside.dat")).constData()) == "outside");

    const std::optional<QList<journal::Entry>> entries = journal::decode(bytes);
    check((result == Recovery::UndoneChange) == entries.has_value());
    check(result != Recovery::Nothing);
    for (const char* name : {"agen.dat", "bu1.dat", "bu2.dat", "bu3.dat"}) {
        QByteArray before;
        bool existed = false;
        for (const auto& [n, b] : dataFiles())
            if (qstrcmp(n, name) == 0)
                before = b, existed = true;
        const bool exists = QFile::exists(QFile::decodeName(pathOf(name)));
        const QByteArray now = readAll(pathOf(name).constData());
        qint64 oldLength = -2;  // not named by the journal
        if (entries)
            for (const journal::Entry& e : *entries)
                if (e.file == QLatin1String(name))
                    oldLength = e.oldLength;
        if (oldLength == -2)
            check(exists == existed && now == before);
        else if (oldLength == -1)
            check(!exists);
        else if (existed)
            check(now.size() == oldLength);
        else
            check(!exists);  // gone before the recovery: left gone
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // In memory where the system offers it: every input syncs the folder, and a
    // disk's file system slows down as it goes looking through the inodes
    // recently removed for each new file.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/wortquell-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/wortquell-fuzz-XXXXXX"));
    root = &dir;
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("data")))
        std::abort();
    writeAll(QFile::encodeName(dir.path() + QStringLiteral("/outside.dat")).constData(), "outside");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    run(data, size);
    return 0;
}
