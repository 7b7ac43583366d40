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

namespace exchange {

struct ImportRequest {
    int language = 1;  // 1..3
    int list = 0;      // 1..98; 0: from the first empty list (not with append)
    bool append = false;
    Sides sides;
};

struct ImportResult {
    enum class Status {
        Done,
        Invalid,      // an unreadable or invalid file, or a bad request: nothing written
        NoRoom,       // the lists have no room for everything: nothing written
        WriteFailed,  // the data file failed while being written: `message` says what is written
    };
    Status status = Status::Invalid;
    QStringList report;  // word changes and skips, then where each lesson went; one line each
    QString message;     // the outcome in one sentence
    int pairs = 0;       // pairs written
    QList<int> lists;    // lists written, in order
};

// Checks room for everything before the first write, creates missing data
// files only then, and writes through the list operations.
ImportResult importBytes(const DataFolder& folder, const QByteArray& bytes, const QString& fileName,
                         const ImportRequest& request);
ImportResult importFile(const DataFolder& folder, const QString& path, const ImportRequest& request);

// The file's words through the rules, without the data files (what an import
// would write, and its report). Throws Refusal.
Prepared prepareBytes(const QByteArray& bytes, const QString& fileName, Sides sides = {});

// Files larger than this are refused unread: a full language is far smaller.
inline constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;

}  // namespace exchange
