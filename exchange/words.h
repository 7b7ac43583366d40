#pragma once
// The rules a word from another program's file meets before it is stored:
// trimmed, cut to 30 bytes, a character Windows-1252 cannot hold made "?",
// KWordQuiz's blank marks [ ] dropped and other brackets and braces made
// round (no key of the program types them).
// Every change is said, so nothing changes silently.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace exchange {

struct CleanWord {
    QByteArray word;      // Windows-1252, at most 30 bytes; empty: nothing left to store
    QStringList changes;  // what was done to it, in German; empty when stored as it stood
};

CleanWord cleanWord(const QString& asInFile);

// The one rule for control characters, on the way in and out: U+0000..U+001F,
// U+007F and U+0080..U+009F. A tab or line break would break a list line or a
// TSV row, and the rest show as nothing or a box in every program that reads
// the word, so each becomes a space. True when any did.
bool isControl(QChar c);
bool replaceControls(QString& text);

// "„text“" as the report quotes a word.
QString quoted(const QString& text);

// One report line for a changed word: where, which side, the word as it
// stands in the file, the changes and the result.
QString changeLine(const QString& where, const QString& side, const QString& asInFile,
                   const CleanWord& clean);

}  // namespace exchange
