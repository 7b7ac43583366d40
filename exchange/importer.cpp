/*
 * Carries an import from a file's bytes to pairs written in the data folder, and offers the same
 * reading as a preview that writes nothing. The bytes are read into a source, prepared as lessons,
 * planned against the lists' present state and then appended in one call. Planning works on data
 * handed to it, while reading the lists and writing happen under one lock. Refusals and
 * input/output errors caught on the way become a result with a status, a German message and the
 * report so far.
 */
#include "exchange/importer.h"

#include "exchange/words.h"
#include "model/word_lists.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace exchange {

namespace {

using Status = ImportResult::Status;

// Pairs and lists keep their defaults, so a refused result claims nothing as imported.
ImportResult refused(Status status, const QString& message, const QStringList& report = {})
{
    ImportResult r;
    r.status = status;
    r.message = message;
    r.report = report;
    return r;
}

}  // namespace

// A Refusal is not caught here; importBytes turns it into a result, any other caller has to handle
// it.
Prepared prepareBytes(const QByteArray& bytes, const QString& fileName, Sides sides,
                      std::optional<bool> header)
{
    return prepare(readSource(bytes, fileName, sides, header));
}

Preview previewBytes(const QByteArray& bytes, const QString& fileName, Sides sides,
                     std::optional<bool> header)
{
    // Read once, so the format, sides and header choice shown belong to the very pairs prepared
    // below.
    const Source source = readSource(bytes, fileName, sides, header);
    Preview p;
    p.format = source.format;
    p.languages = source.languages;
    p.sides = source.sides;
    p.headerChoice = source.headerChoice;
    p.headerRow = source.headerRow;
    p.sidesNote = source.sidesNote;
    p.prepared = prepare(source);
    return p;
}

// Takes `prepared` by value, because dropping pairs changes its lessons, its report and its count.
// It is given headers and pairs but no folder, so the caller has to read both in the state the
// plan is meant for.
ImportPlan planImport(const ImportRequest& request, Prepared prepared,
                      const QList<word_lists::Header>& headers, const QList<word_lists::Pair>& listPairs)
{
    ImportPlan plan;
    if (request.append && request.skipPresent) {
        plan.present = dropPresent(prepared.lessons, listPairs, prepared.report);
        // Keeps the count in step with the lessons: 12 pairs with 3 already present leave 9.
        prepared.pairs -= plan.present;
    }
    plan.prepared = std::move(prepared);
    // With nothing left there is nothing to place, and `placed` keeps its defaults; callers ask
    // nothingLeft() before they look at it.
    if (!plan.nothingLeft())
        plan.placed = place(headers, plan.prepared.lessons, Target{request.list, request.append});
    return plan;
}

QString nothingToImport()
{
    return QStringLiteral("Nichts zu importieren: Kein Eintrag der Datei hat beide Wörter.");
}

ImportResult importBytes(const DataFolder& folder, const QByteArray& bytes, const QString& fileName,
                         const ImportRequest& request)
{
    // Both checks on the request come before the bytes are parsed and before the lock is taken.
    if (const QString wrong = DataFolder::wrongPlace(request.language, request.list); !wrong.isEmpty())
        return refused(Status::Invalid, wrong);
    // List 0 names no single list, so there would be nothing to append to.
    if (request.append && request.list == 0)
        return refused(Status::Invalid, QStringLiteral("Zum Anhängen muss die Liste genannt sein."));

    Prepared prepared;
    try {
        prepared = prepareBytes(bytes, fileName, request.sides, request.header);
    } catch (const Refusal& e) {
        return refused(Status::Invalid, e.message());
    }
    if (prepared.pairs == 0)  // the skipped entries in the report say why
        return refused(Status::Invalid, nothingToImport(), prepared.report);

    const QString dataFile = DataFolder::wordFileName(request.language);
    // From the read that places the pairs to the last write, no other writer
    // may take the same lists or change their counts.
    std::optional<DataFolder::Lock> lock;
    // `lock` and `before` are declared outside the try block: the lock has to outlive it and is
    // held until the function returns.
    QList<word_lists::Header> before;
    try {
        lock.emplace(folder.lock());
        before = folder.headersOrNew(request.language);
    } catch (const InOutError& e) {
        return refused(Status::Invalid, e.german(), prepared.report);
    }
    QList<word_lists::Pair> listPairs;
    // The list's pairs are read only when duplicates are to be skipped; otherwise planImport gets
    // an empty list and does not look at it.
    if (request.append && request.skipPresent) {
        try {
            listPairs = word_lists::read(folder, request.language, request.list).pairs;
        } catch (const InOutError& e) {
            return refused(Status::Invalid, e.german(), prepared.report);
        }
    }
    const ImportPlan planned = planImport(request, std::move(prepared), before, listPairs);
    // `prepared` was moved from in the call above, so it is filled again from the plan, now
    // without the pairs already present.
    prepared = planned.prepared;
    const int present = planned.present;
    // Counts as Done, not as a failure: the file was good and its pairs are in the list. It
    // returns before settings or word files are made.
    if (planned.nothingLeft())
        return refused(Status::Done,
                       QStringLiteral("Nichts importiert: Alle %1 der Datei stehen schon in Liste %2.")
                           .arg(pairsText(present))
                           .arg(request.list),
                       prepared.report);
    const Plan& plan = planned.placed;
    // Checked before the first write, so a lack of room found by the plan leaves the folder as it
    // was.
    if (!plan.fits)
        return refused(Status::NoRoom, plan.noRoom, prepared.report);

    // Lines about newly made files are added to this report as they happen, so a later write error
    // still returns them.
    ImportResult result;
    result.report = prepared.report;
    try {
        // Made only now that something will be written, as the main menu makes them.
        if (folder.makeSettings())
            result.report << DataFolder::madeText(DataFolder::settingsFileName(), Voice::CommandLine);
        if (folder.makeWords(request.language))
            result.report << DataFolder::madeText(dataFile, Voice::CommandLine);
        const word_lists::Room room = word_lists::appendMany(folder, request.language, plan.additions);
        if (!room.enough)  // not under the lock the plan was made in; said rather than assumed
            return refused(
                Status::NoRoom,
                QStringLiteral("Kein Platz: Liste %1 nimmt nur noch %2 Paare auf, gebraucht werden %3. "
                               "Es wurde nichts geschrieben.")
                    .arg(room.list)
                    .arg(room.free)
                    .arg(room.wanted),
                prepared.report);
    } catch (const InOutError& e) {
        // One journalled change for every list: none of them took its pairs.
        result.status = Status::WriteFailed;
        result.message = e.german() + QStringLiteral(". Geschrieben: nichts.");
        return result;
    }
    result.status = Status::Done;
    result.report += plan.report;
    // The count after skipping; the pairs already present are told separately at the end of the
    // message.
    result.pairs = prepared.pairs;
    for (const word_lists::Addition& a : plan.additions)
        result.lists.append(a.list);
    result.message =
        QStringLiteral("%1 in %2 importiert.")
            .arg(pairsText(prepared.pairs), result.lists.size() == 1
                                                ? QStringLiteral("eine Liste")
                                                : QStringLiteral("%1 Listen").arg(result.lists.size()));
    if (present > 0)
        result.message += present == 1
                              ? QStringLiteral(" 1 Paar stand schon in der Liste und wurde übersprungen.")
                              : QStringLiteral(" %1 standen schon in der Liste und wurden übersprungen.")
                                    .arg(pairsText(present));
    return result;
}

QByteArray readImportFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    // Holds `file` by reference and builds the text when called, so errorString() describes the
    // step that has just failed.
    const auto unreadable = [&] {
        return Refusal(
            Refusal::Kind::InvalidFile,
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2.").arg(path, file.errorString()));
    };
    const auto tooBig = [&] {
        return Refusal(Refusal::Kind::InvalidFile,
                       QStringLiteral("Die Datei %1 ist zu groß (mehr als %2 MiB).")
                           .arg(path)
                           .arg(kMaxImportBytes / (1024 * 1024)));
    };
    // Asked before opening, so that a folder gets its own message instead of a general read error.
    if (info.isDir())
        throw Refusal(Refusal::Kind::InvalidFile,
                      QStringLiteral("%1 ist ein Ordner, keine Datei.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable();
    if (file.size() > kMaxImportBytes)
        throw tooBig();
    // A pipe or device has no size: read no more than the limit.
    const QByteArray bytes = file.read(kMaxImportBytes + 1);
    if (bytes.size() > kMaxImportBytes)
        throw tooBig();
    // read() may return what it got before an error; without this check a cut-off file would be
    // imported as if whole.
    if (file.error() != QFileDevice::NoError)
        throw unreadable();
    return bytes;
}

ImportResult importFile(const DataFolder& folder, const QString& path, const ImportRequest& request)
{
    QByteArray bytes;
    try {
        bytes = readImportFile(path);
    } catch (const Refusal& e) {
        return refused(Status::Invalid, e.message());
    }
    // The file is read completely before importBytes takes the folder's lock, so a slow source
    // does not hold up other writers. Only the name without its directories is passed on.
    return importBytes(folder, bytes, QFileInfo(path).fileName(), request);
}

}  // namespace exchange
