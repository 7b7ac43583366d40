#pragma once
// What an importer reads from another program's file, before the word rules:
// lessons of entries, each entry's two chosen sides as the file has them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace exchange {

// A file that cannot be imported; the message is German and names the line
// or element.
class InvalidFile : public std::runtime_error {
public:
    explicit InvalidFile(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Which two of the file's languages become the native and the foreign word,
// counted from 1 in the file's order (KVTML identifiers, CSV/TSV columns).
struct Sides {
    int native = 1;
    int foreign = 2;
};

struct SourceEntry {
    int line = 0;    // where it begins in the file
    int number = 0;  // KVTML: its place among the file's entries, from 1; CSV/TSV: 0
    QString native;
    QString foreign;
};

struct SourceLesson {
    QString name;
    QList<SourceEntry> entries;
};

struct Source {
    QString format;          // for the report: "KVTML 2", "KVTML 1", "CSV", "TSV"
    QString nativeLanguage;  // the chosen languages as the file names them, if it does
    QString foreignLanguage;
    bool html = false;  // the words are HTML (Anki's "#html:true")
    QList<SourceLesson> lessons;
};

// Where an entry stands, as the report names it: "Zeile 12" or "Eintrag 5 (Zeile 40)".
QString whereOf(const SourceEntry& entry);

// The name a lesson of the file takes when nothing names it: the file's name
// without its extension.
QString fileLessonName(const QString& fileName);

// Refuses a file with fewer than two languages ("nothing to import") or
// without the languages chosen.
void checkSides(int languages, Sides sides);

// Reads KVTML 2, KVTML 1, CSV or TSV, told apart by content. Throws InvalidFile.
Source readSource(const QByteArray& bytes, const QString& fileName, Sides sides = {});

}  // namespace exchange
