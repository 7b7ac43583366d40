#pragma once
// CSV (RFC 4180) and TSV word lists, as spreadsheets and Anki read and write them.

#include "exchange/book.h"
#include "exchange/source.h"

#include <QByteArray>

namespace exchange {

// One line per pair, native then foreign, in UTF-8; with listColumn a third
// column names the list. CSV: comma, quotes where needed, CRLF. TSV: tab, no
// quoting, LF. CSV for Excel: semicolon, quotes where needed, CRLF, UTF-8
// with a byte-order mark, as a German Excel opens it with a double click.
// With header, a first line names the columns (Deutsch, the language, and
// with listColumn "Liste" and "Nr.", each list's place in the file), which
// makes it Wortquell's own export: read back, it gives every list apart.
QByteArray writeCsv(const Book& book, bool listColumn, bool header = false);
QByteArray writeCsvExcel(const Book& book, bool listColumn, bool header = false);
QByteArray writeTsv(const Book& book, bool listColumn, bool header = false);

// A delimited file: the delimiter (tab, semicolon or comma) found from the
// file, RFC 4180 quotes, UTF-8 with or without a byte-order mark, UTF-16 with
// one, otherwise Windows-1252; KDE's "Title:"/"Author:" lines and Anki's
// "#key:value" lines skipped; a first line naming languages or columns read
// as the header (which side is German, which column names the list; without
// one the third column does), unless `header` says otherwise; any other
// column left out, and said so. Throws Refusal.
Source readDelimited(const QByteArray& bytes, const QString& fileName, Sides sides,
                     std::optional<bool> header = std::nullopt);

}  // namespace exchange
