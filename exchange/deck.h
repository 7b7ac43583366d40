#pragma once
// Anki decks (.apkg, .colpkg): the lessons and pairs they hold, and the
// reviews of each card beside them. The reader lives in its own module
// (libwortquell_deck.so, with Qt SQL, libzip and libzstd), loaded the first
// time a deck is read, so a start of the window never loads them.

#include "exchange/source.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace exchange {

// One row of the deck's review log, for a card whose note came in.
struct DeckReview {
    qint64 id = 0;    // when it was answered: milliseconds since 1970, UTC
    int ease = 0;     // 1 Again, 2 Hard, 3 Good, 4 Easy; 0 a manual rescheduling
    qint64 note = 0;  // the note's id in the deck
    int lesson = 0;   // its entry in Source::lessons, both from 0
    int entry = 0;
    int asks = 0;  // the field the card's front asks, counted from 1; 0 when its template names none
    // The fields of its note that became the German and the foreign word, from 1.
    int nativeField = 0;
    int foreignField = 0;
};

struct Deck {
    Source source;  // one lesson per deck, entries in the note's field order as chosen
    QList<DeckReview> reviews;
};

// A zip file: what a deck is. Every other format is text.
bool looksLikeDeck(const QByteArray& bytes);

// Reads a deck; `sides` picks the note's fields, counted from 1. Throws
// Refusal with the German reason, also when the module cannot be loaded.
Deck readDeck(const QByteArray& bytes, const QString& fileName, Sides sides = {});

// The module's one entry. A refusal comes back as `error`, never thrown
// across the module's edge.
using DeckReader = void (*)(const QByteArray& bytes, const QString& fileName, Sides sides, Deck& out,
                            QString& error);
inline constexpr const char* kDeckReaderEntry = "wortquell_read_deck_v1";

// For a program that links the reader itself (the fuzz target): no module is loaded.
void useDeckReader(DeckReader reader);
// Loads the module from this file instead of beside the program (the tests).
void useDeckModule(const QString& path);

}  // namespace exchange
