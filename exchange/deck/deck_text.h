#pragma once
// A note's field, as Anki stores it (HTML), to the plain text of a word.

#include <QString>

namespace exchange::deck {

struct Media {
    int pictures = 0;  // <img …> left out
    int sounds = 0;    // [sound:…] left out
};

// Tags stripped, <br>, <div> and <p> a space, [sound:…] and <img …> dropped
// (counted in `media`), every named and numeric character reference decoded,
// runs of white space one space, trimmed.
QString fieldText(const QString& html, Media& media);

// A cloze deletion ("{{c1::…}}") in the field.
bool hasCloze(const QString& field);

}  // namespace exchange::deck
