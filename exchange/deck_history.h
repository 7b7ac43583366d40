#pragma once
// The memory a deck brings along: each review of an imported card as a line
// of the learning history, for the pair as it is stored.

#include "exchange/deck.h"
#include "model/data_folder.h"
#include "model/history_line.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace exchange {

struct DeckLines {
    QList<history::Answer> answers;  // in the deck's order of reviews
    int unrated = 0;                 // ease 0: a manual rescheduling, no answer
    int unasked = 0;                 // the card's front asks neither of the two words
    int untimed = 0;                 // an id beyond the years a history line holds
};

// The lines of the reviews whose entry of `source` the word rules keep (both
// words left), in `language`. Again is wrong; Hard, Good and Easy are right.
// The direction is the side the card's front asks: German (D) or foreign (F).
DeckLines deckLines(const Source& source, const QList<DeckReview>& reviews, int language);

// How many lines deckLines would give, without making them.
int deckLineCount(const Source& source, const QList<DeckReview>& reviews);

// Leaves out the answers the history's bytes already hold: the same instant,
// language, pair, direction and result. Returns how many.
int dropHeld(QList<history::Answer>& answers, const QByteArray& history);

// Appends the lines the folder's history does not hold yet, under the
// folder's lock; returns how many. Adds a sentence to `message` on what came
// along and a line to `report` for each kind of review left out. A failure
// of the history is said there, not thrown: the words are in by then.
int appendDeckLines(const DataFolder& folder, DeckLines lines, QString& message, QStringList& report);

// The report's line when a deck's reviews are not wanted.
QString leftOutLine(int lines);

}  // namespace exchange
