#include "exchange/deck.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#ifndef WORTQUELL_DECK_MODULE_FROM_PROGRAM
#define WORTQUELL_DECK_MODULE_FROM_PROGRAM "."
#endif

namespace exchange {

namespace {

struct Loader {
    QMutex mutex;
    DeckReader reader = nullptr;
    QString modulePath;  // given by a test; otherwise looked for beside the program
    QString failure;     // why the module could not be loaded, once tried
};

Loader& loader()
{
    static Loader l;
    return l;
}

// Beside the program (the build folder), then where the package installs it
// relative to the program, so an unpacked package works in any prefix.
QStringList candidates()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(program).absolutePath();
    const QString name = QStringLiteral("libwortquell_deck.so");
    return {QDir(dir).filePath(name), QDir::cleanPath(QDir(dir).filePath(
                                          QStringLiteral(WORTQUELL_DECK_MODULE_FROM_PROGRAM) + u'/' + name))};
}

DeckReader load(Loader& l)
{
    if (l.reader || !l.failure.isEmpty())
        return l.reader;
    const QStringList paths = l.modulePath.isEmpty() ? candidates() : QStringList{l.modulePath};
    QStringList errors;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            errors << QStringLiteral("%1 fehlt").arg(path);
            continue;
        }
        // Never unloaded: the reader's code stays for the rest of the run.
        auto* library = new QLibrary(path);
        if (auto f = reinterpret_cast<DeckReader>(library->resolve(kDeckReaderEntry))) {
            l.reader = f;
            return f;
        }
        errors << library->errorString();
        delete library;
    }
    l.failure = errors.join(QStringLiteral("; "));
    return nullptr;
}

}  // namespace

bool looksLikeDeck(const QByteArray& bytes)
{
    // A local file header, or the end record of an empty or cut-off zip.
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

Deck readDeck(const QByteArray& bytes, const QString& fileName, Sides sides)
{
    Loader& l = loader();
    DeckReader reader;
    QString failure;
    {
        const QMutexLocker lock(&l.mutex);
        reader = load(l);
        failure = l.failure;
    }
    if (!reader)
        throw Refusal(Refusal::Kind::InvalidFile,
                      QStringLiteral("Anki-Decks können nicht gelesen werden: Das Modul dafür fehlt (%1).")
                          .arg(failure));
    Deck out;
    QString error;
    reader(bytes, fileName, sides, out, error);
    if (!error.isEmpty())
        throw Refusal(Refusal::Kind::InvalidFile, error);
    return out;
}

void useDeckReader(DeckReader reader)
{
    Loader& l = loader();
    const QMutexLocker lock(&l.mutex);
    l.reader = reader;
    l.failure.clear();
}

void useDeckModule(const QString& path)
{
    Loader& l = loader();
    const QMutexLocker lock(&l.mutex);
    l.reader = nullptr;
    l.failure.clear();
    l.modulePath = path;
}

}  // namespace exchange
