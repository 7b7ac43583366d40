#pragma once
// CSV (RFC 4180) and TSV word lists, as spreadsheets and Anki read and write them.

#include "exchange/book.h"
#include "exchange/source.h"

#include <QByteArray>

namespace exchange {

// One line per pair, native then foreign, in UTF-8; with listColumn a third
// column names the list. CSV: comma, quotes where needed, CRLF. TSV: tab, no
// quoting, LF.
QByteArray writeCsv(const Book& book, bool listColumn);
QByteArray writeTsv(const Book& book, bool listColumn);

// A delimited file: the delimiter (tab, semicolon or comma) found from the
// file, RFC 4180 quotes, UTF-8 with or without a byte-order mark, UTF-16 with
// one, otherwise Windows-1252; KDE's "Title:"/"Author:" lines and Anki's
// "#key:value" lines skipped. Throws InvalidFile.
Source readDelimited(const QByteArray& bytes, const QString& fileName, Sides sides);

}  // namespace exchange
