#pragma once
// The reader inside the deck module: the zip (libzip), the newest form's
// zstd (libzstd), the collection's SQLite tables (Qt SQL), to a Deck.

#include "exchange/deck.h"

namespace exchange::deck {

// No entry is unpacked past this, whatever its header claims.
inline constexpr qint64 kMaxUnpacked = qint64(512) * 1024 * 1024;
// A field larger than this is no word: its note is left out.
inline constexpr qsizetype kMaxField = 1024 * 1024;

// Throws Refusal.
Deck read(const QByteArray& bytes, const QString& fileName, Sides sides);

// read() as the module's entry gives it: a refusal or any other failure as `error`.
void readInto(const QByteArray& bytes, const QString& fileName, Sides sides, Deck& out, QString& error);

}  // namespace exchange::deck
