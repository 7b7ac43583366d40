#pragma once
// Import of KVTML and CSV/TSV files into a language's lists, in a data
// folder. Prints nothing: the caller shows the report.

#include "exchange/placement.h"
#include "exchange/source.h"
#include "model/data_folder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace exchange {

struct ImportRequest {
    int language = 1;  // 1..3
    int list = 0;      // 1..98; 0: from the first empty list (not with append)
    bool append = false;
    Sides sides;
    std::optional<bool> header;  // CSV/TSV: the first row is a header; unset: as the reader finds
    bool skipPresent = false;    // with append: pairs the list already holds are left out
};

struct ImportResult {
    enum class Status {
        Done,
        Invalid,      // an unreadable or invalid file, or a bad request: nothing written
        NoRoom,       // the lists have no room for everything: nothing written
        WriteFailed,  // the data file failed while being written: nothing is written, `message` says why
    };
    Status status = Status::Invalid;
    QStringList report;  // word changes and skips, then where each lesson went; one line each
    QString message;     // the outcome in one sentence
    int pairs = 0;       // pairs written
    QList<int> lists;    // lists written, in order
};

// What an import of `prepared` would do to the lists as they stand, for the
// import itself and for a dialog to show before it: with append and
// skipPresent, the pairs `listPairs` (those of request.list) already holds
// left out, each said in the report; then where the rest goes. Nothing is
// read or written.
struct ImportPlan {
    Prepared prepared;  // what is left to import
    int present = 0;    // pairs left out because the list holds them
    Plan placed;        // where it goes; not made when nothing is left
    bool nothingLeft() const { return prepared.lessons.isEmpty(); }
};
ImportPlan planImport(const ImportRequest& request, Prepared prepared,
                      const QList<word_lists::Header>& headers, const QList<word_lists::Pair>& listPairs);

// "Nichts zu importieren: …": a file in which no entry has both words.
QString nothingToImport();

// Checks room for everything before the first write, creates missing data
// files only then, and writes through the list operations.
ImportResult importBytes(const DataFolder& folder, const QByteArray& bytes, const QString& fileName,
                         const ImportRequest& request);
ImportResult importFile(const DataFolder& folder, const QString& path, const ImportRequest& request);

// The file's words through the rules, without the data files (what an import
// would write, and its report). Throws Refusal.
Prepared prepareBytes(const QByteArray& bytes, const QString& fileName, Sides sides = {},
                      std::optional<bool> header = std::nullopt);

// What an import of the file would bring, for a dialog to show before it.
struct Preview {
    QString format;             // "KVTML 2", "CSV", …
    QStringList languages;      // the file's languages or columns as it names them ("" unnamed)
    Sides sides;                // the ones taken as German and as foreign
    bool headerChoice = false;  // a first row may be a header (CSV/TSV)
    bool headerRow = false;     // it was taken as one
    QString sidesNote;          // which side was taken as German, and why; empty when the file names it
    Prepared prepared;          // lessons, pairs and the report
};
// Throws Refusal.
Preview previewBytes(const QByteArray& bytes, const QString& fileName, Sides sides = {},
                     std::optional<bool> header = std::nullopt);

// A file's bytes for an import, at most kMaxImportBytes. Throws Refusal
// with the German reason (a folder, unreadable, too big).
QByteArray readImportFile(const QString& path);

// Files larger than this are refused unread: a full language is far smaller.
inline constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

}  // namespace exchange
