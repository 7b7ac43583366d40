#pragma once
// What an importer reads from another program's file, before the word rules:
// lessons of entries, each entry's two chosen sides as the file has them.

#include "exchange/refusal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace exchange {

// Which two of the file's languages become the native and the foreign word,
// counted from 1 in the file's order (KVTML identifiers, CSV/TSV columns).
// Left at 0, they are not given: the languages the file names decide.
struct Sides {
    int native = 0;
    int foreign = 0;
    bool given() const { return native != 0 || foreign != 0; }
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
    QStringList notes;          // what the reader decided (sides, header row, columns), one line each
    QString fallbackName;       // the name of a lesson that has none: the file's
    bool own = false;           // Wortquell's own export: a list's empty name is its name
    Sides sides;                // the languages taken, given or chosen
    QStringList languages;      // each language or column of the file as it names it ("" unnamed)
    bool headerChoice = false;  // CSV/TSV: the first row may be a header
    bool headerRow = false;     // the first row was taken as a header
    bool germanNamed = false;   // a language, column or field named German decided the sides
    QString sidesNote;          // the report line that says which side is German and why, if any
};

// Where an entry stands, as the report names it: "Zeile 12" or "Eintrag 5 (Zeile 40)".
QString whereOf(const SourceEntry& entry);

// The name a lesson of the file takes when nothing names it: the file's name
// without its extension ("Import" when that is empty).
QString fileLessonName(const QString& fileName);

// "erste", "zweite", … "zehnte", then "11.": a column or language in a report line.
QString ordinal(int n);

// What a column heading or a KVTML identifier (its name or locale) names:
// "Deutsch", "German", "de_DE" are German; "Englisch", "fr", "Wort" another
// language or word; "Liste", "Lesson" the list; "Nr." a list's number;
// "Notiz", "Tags" a column that holds no word.
enum class Heading { Unknown, German, Language, List, Number, Other };
Heading headingOf(const QString& text);

// The sides when none were given: the first language named German and the
// first other language; without a German one the first two, which the words
// then decide (readSource). `names` as the file gives them (empty: unnamed).
// Adds a line to `notes` when German is named and not simply first.
Sides chooseSides(const QList<Heading>& kinds, const QStringList& names, QStringList& notes);

// Refuses a file with fewer than two languages ("nothing to import") or
// without the languages chosen (given sides).
void checkSides(int languages, Sides sides);

// A file that names no German side: the words say which of the two taken it
// is, the sides swapped when it is the second; one line in the notes says
// which was taken and why (also when the words say nothing).
void germanSideFromWords(Source& source);

// Reads KVTML 2, KVTML 1, CSV, TSV or an Anki deck, told apart by content. `header` (CSV/TSV
// only) says whether the first row is a header; unset, the reader decides.
// Throws Refusal.
Source readSource(const QByteArray& bytes, const QString& fileName, Sides sides = {},
                  std::optional<bool> header = std::nullopt);

}  // namespace exchange
