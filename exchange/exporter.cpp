/*
 * Turns the stored words of one language, or of one of its lists, into the bytes of a KVTML, CSV
 * or TSV file and puts them on disk. readBook gathers decoded lists into a Book, exportWords hands
 * that Book to the writer of the wanted format, and saveFile writes the finished bytes. Problems
 * in the words end up as report lines or as a Refusal, which exportWords turns into the result's
 * message; saveFile returns its error as text. A list number of 0 stands for the whole language
 * throughout.
 */
#include "exchange/exporter.h"

#include "exchange/delimited.h"
#include "exchange/kvtml.h"
#include "exchange/placement.h"
#include "exchange/stats.h"
#include "exchange/words.h"
#include "model/cp1252.h"
#include "model/word_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace exchange {

std::optional<Format> formatNamed(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("kvtml"))
        return Format::Kvtml;
    if (n == QLatin1String("csv"))
        return Format::Csv;
    if (n == QLatin1String("tsv"))
        return Format::Tsv;
    if (n == QLatin1String("csv-excel"))
        return Format::CsvExcel;
    return std::nullopt;
}

// The last extension decides, in any case: "words.TSV" gives Tsv. A missing or unknown extension
// falls back to Kvtml.
Format formatForFile(const QString& path)
{
    return formatNamed(QFileInfo(path).suffix()).value_or(Format::Kvtml);
}

// Both CSV kinds share "csv", so the way back through formatForFile gives Csv; the Excel kind has
// to travel in the request.
QString extensionOf(Format format)
{
    switch (format) {
        case Format::Csv:
        case Format::CsvExcel:
            return QStringLiteral("csv");
        case Format::Tsv:
            return QStringLiteral("tsv");
        case Format::Kvtml:
            break;
    }
    return QStringLiteral("kvtml");
}

QString formatTitle(Format format)
{
    switch (format) {
        case Format::Csv:
            return QStringLiteral("CSV");
        case Format::CsvExcel:
            return QStringLiteral("CSV für Excel");
        case Format::Tsv:
            return QStringLiteral("TSV");
        case Format::Kvtml:
            break;
    }
    return QStringLiteral("KVTML");
}

namespace {

// Most control characters may not stand in XML at all; the rule is the
// import's, so an exported file comes back in as it went out.
QString text(const QByteArray& bytes, const QString& where, QStringList* report)
{
    QString t = cp1252::decode(bytes);
    // The replacement must stand first in the condition: it changes t even when there is no report
    // to tell.
    if (replaceControls(t) && report)
        *report << QStringLiteral("%1: Steuerzeichen durch Leerzeichen ersetzt").arg(where);
    return t;
}

}  // namespace

// Gives one list, or with list 0 every filled list that can be read. Throws Refusal when the place
// is wrong, a file is missing or nothing can be read; an InOutError is turned into one as well.
Book readBook(const DataFolder& folder, int language, int list, QStringList* report)
{
    // Must come before the language is used: it counts from 1 and indexes settings.names at
    // language - 1 below.
    if (const QString wrong = DataFolder::wrongPlace(language, list); !wrong.isEmpty())
        throw Refusal(Refusal::Kind::DataFolder, wrong);
    const QString dataFile = DataFolder::wordFileName(language);
    try {
        // An export never makes a file.
        for (const QString& needed : {DataFolder::settingsFileName(), dataFile})
            if (!folder.has(needed))
                throw Refusal(Refusal::Kind::DataFolder,
                              QStringLiteral("Die Datei %1 fehlt im Datenordner.").arg(needed));
        const SavedSelection settings = folder.readSelection(Access::ReadOnly);
        Book book;
        book.language = text(settings.names[language - 1], QStringLiteral("Name der Sprache"), report);
        auto add = [&](int l, const word_lists::WordList& words) {
            BookList out;
            out.name = text(words.name, QStringLiteral("Name der Liste %1").arg(l), report);
            out.number = l;
            for (qsizetype k = 0; k < words.pairs.size(); ++k) {
                const QString where = QStringLiteral("Liste %1, Paar %2").arg(l).arg(k + 1);
                // Each pair carries its words twice: decoded and cleaned for the file, and as the
                // stored bytes, by which exportWords finds the pair in the learning history.
                out.pairs.append({text(words.pairs[k].native, where, report),
                                  text(words.pairs[k].foreign, where, report), words.pairs[k].native,
                                  words.pairs[k].foreign});
            }
            book.lists.append(out);
        };
        // With a single list there is nothing else to save, so a read error ends the export
        // through the outer catch.
        if (list != 0) {
            add(list, word_lists::read(folder, language, list, Access::ReadOnly));
            book.title = book.language + QStringLiteral(": ") + book.lists.front().name;
            return book;
        }
        book.title = book.language;
        // A damaged file gives up what it still holds whole: each list is read
        // on its own, and what cannot be read is named instead of ending it all.
        QStringList unreadable;
        QString headersCut;
        QList<word_lists::Header> headers;
        try {
            WordReader reader(folder, language, Access::ReadOnly);
            // Headers are collected one by one, so those read before an error are kept and their
            // lists can still be exported.
            reader.forEachHeader([&headers](const word_lists::Header& h) { headers.append(h); });
            reader.close();
        } catch (const InOutError& e) {
            if (headers.isEmpty())
                throw;
            // Headers come in list order from 1, so after 12 of them the first lost list is 13,
            // and the message names 13 up to the last list.
            const int first = int(headers.size()) + 1;
            headersCut = (first == word_lists::kLastList
                              ? QStringLiteral("Liste %1 nicht lesbar: %2").arg(first).arg(e.german())
                              : QStringLiteral("Listen %1 bis %2 nicht lesbar: %3")
                                    .arg(first)
                                    .arg(word_lists::kLastList)
                                    .arg(e.german()));
        }
        for (int l = word_lists::kFirstList; l <= int(headers.size()); ++l) {
            // Empty lists are skipped, so a list's number and its position in the book can differ:
            // with lists 1 and 3 filled, list 3 stands second. The "Nr." column of CSV and TSV
            // counts positions.
            if (headers[l - 1].count <= 0)
                continue;
            try {
                // The list is read completely before add runs, so a failing one leaves no
                // half-filled entry in the book.
                add(l, word_lists::read(folder, language, l, Access::ReadOnly));
            } catch (const InOutError& e) {
                unreadable << QStringLiteral("Liste %1 %2 nicht lesbar: %3")
                                  .arg(l)
                                  .arg(quoted(cp1252::decode(headers[l - 1].name)), e.german());
            }
        }
        if (!headersCut.isEmpty())
            unreadable << headersCut;
        // Refuses only if something failed and nothing was saved. A language whose lists are all
        // empty gives a book without lists and no error.
        if (!unreadable.isEmpty() && book.lists.isEmpty())
            throw Refusal(Refusal::Kind::DataFolder, unreadable.join(QStringLiteral("\n")));
        if (report)
            *report << unreadable;
        return book;
    } catch (const InOutError& e) {
        throw Refusal(Refusal::Kind::DataFolder, e.german());
    }
}

// The report is filled directly in the result, so notes made before a refusal remain; ok is set
// last, once the bytes and counts stand.
ExportResult exportWords(const DataFolder& folder, const ExportRequest& request)
{
    ExportResult result;
    try {
        Book book = readBook(folder, request.language, request.list, &result.report);
        // The list column and the header go together: a whole language gets both, so its lists can
        // be told apart on reading, while a single list is written as bare pairs.
        const bool listColumn = request.list == 0;
        switch (request.format) {
            case Format::Kvtml: {
                // KDE's trainers keep each word's grade; the learning history gives it.
                const history::Memory memory = readMemory(folder, request.language, &result.report);
                for (BookList& list : book.lists)
                    for (BookPair& pair : list.pairs) {
                        const auto memoryOf = [&](Direction direction) {
                            // Looked up by the stored bytes, since the decoded text may have had
                            // characters replaced. A pair without history in this direction gets
                            // nullopt.
                            const history::PairState* state = memory.find(request.language, pair.storedNative,
                                                                          pair.storedForeign, direction);
                            return state ? std::optional(*state) : std::nullopt;
                        };
                        pair.memory = memoryOf(Direction::ToForeign);
                        pair.memoryToNative = memoryOf(Direction::ToNative);
                    }
                result.bytes = writeKvtml(book);
                break;
            }
            case Format::Csv:
                result.bytes = writeCsv(book, listColumn, listColumn);
                break;
            case Format::Tsv:
                result.bytes = writeTsv(book, listColumn, listColumn);
                break;
            case Format::CsvExcel:
                result.bytes = writeCsvExcel(book, listColumn, listColumn);
                break;
        }
        for (const BookList& l : book.lists)
            result.pairs += int(l.pairs.size());
        result.lists = int(book.lists.size());
        // front() is there for a single list, because readBook has either added it or thrown.
        result.title = request.list != 0 ? book.lists.front().name : book.language;
        result.ok = true;
    } catch (const Refusal& e) {
        result.message = e.message();
    }
    return result;
}

// Needs the request the result came from: request.list decides whether the title is read as a
// list's name or as the language.
QString exportedLine(const ExportRequest& request, const ExportResult& result, const QString& path)
{
    const QString what =
        request.list != 0
            ? QStringLiteral("%1 der Liste %2").arg(pairsText(result.pairs), quoted(result.title))
            : QStringLiteral("%1 in %2 der Sprache %3")
                  .arg(pairsText(result.pairs),
                       result.lists == 1 ? QStringLiteral("einer Liste")
                                         : QStringLiteral("%1 Listen").arg(result.lists),
                       quoted(result.title));
    return QStringLiteral("%1 als %2 gespeichert: %3")
        .arg(what, formatTitle(request.format), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// An empty answer means the path may be written.
QString refusedTarget(const DataFolder& folder, const QString& path)
{
    if (!folder.leadsToDataFile(path))
        return {};
    return QStringLiteral("%1 ist eine Datendatei von Wortquell und wird nicht überschrieben.").arg(path);
}

// Returns an empty string on success, otherwise the sentence to show. The target is checked before
// anything is opened.
QString saveFile(const DataFolder& folder, const QString& path, const QByteArray& bytes)
{
    if (const QString refused = refusedTarget(folder, path); !refused.isEmpty())
        return refused;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 kann nicht geschrieben werden: %2.").arg(path, file.errorString());
    // A short write skips the commit, and the incomplete file is discarded with the object.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1 kann nicht geschrieben werden: %2.").arg(path, file.errorString());
    return {};
}

}  // namespace exchange
