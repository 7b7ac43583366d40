#pragma once
// A list as a printable sheet: an A4 PDF with the language and the list name
// as its title, the pairs numbered in two aligned columns, page numbers. An
// exam sheet has a line for name and date and leaves the second column as
// lines to write on; a shuffled one has its answer key behind it. Needs a
// QGuiApplication (the offscreen platform will do); no print system.

#include "model/data_folder.h"

#include <QByteArray>
#include <QString>

namespace exchange {

struct SheetRequest {
    int language = 1;      // 1..3
    int list = 1;          // 1..98
    bool exam = false;     // with a line for the pupil's name and the date
    bool shuffle = false;  // the pairs in a fresh random order (the program's random source)
    bool reverse = false;  // the foreign word first, the German one second (to write, on an exam)
};

struct SheetResult {
    bool ok = false;
    QByteArray pdf;
    QString message;  // why not, when !ok (a missing data file, an empty list)
    int pairs = 0;
    int pages = 0;     // of the sheet itself
    int keyPages = 0;  // of the answer key behind a shuffled exam, in the same order
    QString listName;
};

SheetResult makeSheet(const DataFolder& folder, const SheetRequest& request);

// What a saved sheet holds, and where, in one line: "Prüfungsbogen der Liste
// „Tiere“ (12 Paare, 1 Seite) als PDF gespeichert: /home/…/tiere.pdf".
QString sheetLine(const SheetRequest& request, const SheetResult& result, const QString& path);

}  // namespace exchange
