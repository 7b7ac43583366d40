#pragma once
// What each command does with a data folder once its arguments are read. A
// command prints nothing: it gives back the exit code and the text for the
// terminal, and the caller prints them. Paths in the invocation are relative
// to the current folder.

#include "app/cli_parse.h"
#include "model/data_folder.h"

#include <QByteArray>
#include <QString>

namespace cli {

struct Outcome {
    int code = kDone;
    QByteArray out;  // for standard output: the export, the sheet, the stats or the import's report
    QString err;     // for standard error, whole lines: reports and the reason of a refusal
};

Outcome exportWords(const DataFolder& folder, const Invocation& invocation);
Outcome importFile(const DataFolder& folder, const Invocation& invocation);
// Needs a QGuiApplication.
Outcome makeSheet(const DataFolder& folder, const Invocation& invocation);
// The learning history's memory of each pair, as TSV on standard output.
Outcome showStats(const DataFolder& folder, const Invocation& invocation);

// The language's schedule fitted to its history; writes only its
// parameters and retention to the folder's settings.
Outcome optimize(const DataFolder& folder, const Invocation& invocation);

// A message as the terminal shows it: "wortquell: …" and the line break.
QString notice(const QString& message);

}  // namespace cli
