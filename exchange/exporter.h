#pragma once
// Export of a language's lists (or one list) from a data folder. Reads only:
// nothing in the data folder is created or changed.

#include "exchange/book.h"
#include "exchange/refusal.h"
#include "model/data_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace exchange {

enum class Format { Kvtml, Csv, Tsv, CsvExcel };

std::optional<Format> formatNamed(const QString& name);  // "kvtml", "csv", "tsv", "csv-excel"
// By the file's extension (.csv, .tsv); KVTML for any other.
Format formatForFile(const QString& path);
QString extensionOf(Format format);  // "kvtml", "csv", "tsv"; "csv" for CsvExcel
QString formatTitle(Format format);  // "KVTML", "CSV", "TSV", "CSV für Excel"

// The language's name and its non-empty lists, or (list 1..98) that list
// alone, as text. Throws Refusal. Control characters in a word (which the
// program never writes itself) become spaces, each one reported.
Book readBook(const DataFolder& folder, int language, int list, QStringList* report = nullptr);

struct ExportRequest {
    int language = 1;  // 1..3
    int list = 0;      // 1..98, or 0 for the whole language
    Format format = Format::Kvtml;
};

struct ExportResult {
    bool ok = false;
    QByteArray bytes;
    QString message;     // why not, when !ok
    QStringList report;  // words changed on the way out (control characters)
    int pairs = 0;       // pairs written
    int lists = 0;       // lists written
    QString title;       // the list's name (one list) or the language's
};

ExportResult exportWords(const DataFolder& folder, const ExportRequest& request);

// What a saved export holds, and where, in one line: "12 Paare der Liste
// „Tiere“ als CSV gespeichert: /home/…/tiere.csv".
QString exportedLine(const ExportRequest& request, const ExportResult& result, const QString& path);

// Why `path` may not be written, in German, or empty: it is, or leads to,
// one of the folder's data files.
QString refusedTarget(const DataFolder& folder, const QString& path);

// Writes the whole file or nothing (a temporary file renamed into place);
// returns the German reason on failure, empty on success. Never a data file.
QString saveFile(const DataFolder& folder, const QString& path, const QByteArray& bytes);

}  // namespace exchange
