#pragma once
// HTML in words: Anki's fields, in its decks and in its plain-text exports.

#include <QString>

namespace exchange {

// Every named (&szlig;, &amp without its ";" as browsers take it) and numeric
// (&#223;, &#xDF;) character reference decoded, as HTML does in text.
QString decodeEntities(const QString& text);

// Tags stripped, <br>, <div> and <p> a space, every character reference
// decoded; white space as it stands.
QString htmlToText(const QString& html);

// A plain-text file's word that carries HTML without saying so: a tag Anki
// writes (<b>, <br>, <div>, …) or a character reference that decodes.
bool looksLikeHtml(const QString& text);

}  // namespace exchange
