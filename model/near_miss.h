#pragma once
// Why a typed answer that is wrong is almost right: a difference the eye
// misses (a space at the edge, case, accents) or one typing slip. Pure.

#include <QByteArray>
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

}  // namespace near_miss
