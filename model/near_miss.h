#pragma once
// Why a typed answer that is wrong is almost right: a difference the eye
// misses (a space at the edge, case, accents) or one typing slip. Pure.

#include <QByteArray>
#include <QList>
#include <QString>

namespace near_miss {

// Both in Windows-1252. "Fast richtig: …" when the answer differs from the
// expected word only by
//   - spaces before or after it ("Leerzeichen am Anfang", "… am Ende", both),
//   - upper and lower case ("Groß-/Kleinschreibung"),
//   - accents and the letters œ æ ß written oe ae ss ("Akzente"; with case too,
//     "Groß-/Kleinschreibung und Akzente"),
//   - one slip in a word of three letters or more: a letter missing, one too
//     many, one wrong, or two neighbours swapped;
// otherwise, and for the same text, empty. Checked in that order.
QString note(const QByteArray& expected, const QByteArray& answer);

// One step from the typed answer to the expected word, letter by letter.
struct Step {
    enum class Kind {
        Same,     // the same letter in both
        Missing,  // a letter of the expected word the answer lacks
        Extra,    // a letter typed that the expected word lacks
        Wrong,    // another letter in its place
        Capital,  // the same letter, the other case
        Accent,   // the same letter, with another accent or none
    };
    Kind kind = Kind::Same;
    QChar typed;  // null for Missing
    QChar right;  // null for Extra
    bool operator==(const Step&) const = default;
};

// The fewest steps that make the expected word of the answer, a wrong
// capital or accent counting as less than a wrong letter. Spaces before or
// after the word are compared as such: one typed too many is Extra, one
// missing is Missing, at the edge where it stands.
QList<Step> difference(const QByteArray& expected, const QByteArray& answer);

// The difference said in German for a screen reader, e.g. "ratón mit einem
// Leerzeichen am Ende", "Leon statt León: e statt é"; empty for the same text.
QString spoken(const QByteArray& expected, const QByteArray& answer);

}  // namespace near_miss
