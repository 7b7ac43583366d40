#pragma once
// Which of two sides is German, from the words alone, for a file that names
// no language: German articles, nouns with capitals, ä ö ü ß and German
// endings and little words, weighed against the other side's articles
// (el/la, le/les, the/a, il, o, de/het …), accents and little words.

#include <QList>
#include <QString>
#include <utility>

namespace exchange {

struct WordsVerdict {
    enum class German { Unknown, First, Second };
    German german = German::Unknown;
    QString why;      // the German side's signs: "Artikel der/die/das, Großschreibung"
    QString against;  // the other side's: "Artikel la/el, Akzente ñ"
};

// Each pair as the file has it, first side then second; HTML already text.
// Unknown when too few pairs lean either way, or the two sides lean alike.
WordsVerdict germanFromWords(const QList<std::pair<QString, QString>>& pairs);

// Why a side was taken, for a report line: "nach den Wörtern: Artikel der,
// Großschreibung; Spalte 1: Artikel la", `other` naming the side not taken.
QString wordsReason(const WordsVerdict& verdict, const QString& other);

// The report line for a verdict: `first` and `second` name the sides as the
// format does ("Spalte 1", "Sprache 2 „fr“"); `german` is the one taken.
QString wordsNote(const WordsVerdict& verdict, const QString& first, const QString& second);

}  // namespace exchange
