#pragma once
// A list as a printable sheet: an A4 PDF with the language and the list name
// as its title, the pairs numbered in two aligned columns, page numbers. An
// exam sheet leaves the foreign column as lines to write on. Needs a
// QGuiApplication (the offscreen platform will do); no print system.

#include "model/data_folder.h"

#include <QByteArray>
#include <QString>

namespace exchange {

struct SheetRequest {
    int language = 1;  // 1..3
    int list = 1;      // 1..98
    bool exam = false;
};

struct SheetResult {
    bool ok = false;
    QByteArray pdf;
    QString message;  // why not, when !ok (a missing data file, an empty list)
};

SheetResult makeSheet(const DataFolder& folder, const SheetRequest& request);

}  // namespace exchange
