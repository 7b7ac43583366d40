/*
 * Reads the bytes of an import file into a Source and settles which of its two sides is German.
 * readSource tells the format by content and hands the bytes to the matching reader. If the sides
 * were neither given nor named by the file, germanSideFromWords judges by the words and swaps the
 * sides where needed. headingOf, chooseSides and checkSides hold the rules for the names and the
 * number of a file's languages. Sides count from 1 throughout, while the lists of kinds and names
 * count from 0, and a file that cannot be used ends in a Refusal.
 */
#include "exchange/source.h"

#include "exchange/delimited.h"
#include "exchange/deck.h"
#include "exchange/german_side.h"
#include "exchange/html_text.h"
#include "exchange/kvtml.h"
#include "exchange/words.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace exchange {

QString whereOf(const SourceEntry& entry)
{
    if (entry.number > 0 && entry.line == 0)  // a deck's note: no lines
        return QStringLiteral("Eintrag %1").arg(entry.number);
    if (entry.number > 0)
        return QStringLiteral("Eintrag %1 (Zeile %2)").arg(entry.number).arg(entry.line);
    return QStringLiteral("Zeile %1").arg(entry.line);
}

QString fileLessonName(const QString& fileName)
{
    // Only the last extension goes, and the folders before the name: "kurs/unit.1.csv" gives
    // "unit.1". A file called ".csv" leaves nothing and becomes "Import".
    const QString name = QFileInfo(fileName).completeBaseName().trimmed();
    return name.isEmpty() ? QStringLiteral("Import") : name;
}

namespace {

// Lower case, the words as German and English speakers and ISO 639 name them.
const QHash<QString, Heading>& headings()
{
    // Built once, at the first call. Keys must be in lower case, because headingOf lowers a text
    // before it looks it up, and a key added twice would keep the later kind.
    static const QHash<QString, Heading> known = [] {
        QHash<QString, Heading> h;
        const auto add = [&](Heading kind, std::initializer_list<const char*> words) {
            for (const char* w : words)
                h.insert(QString::fromUtf8(w), kind);
        };
        add(Heading::German, {"deutsch", "german", "de", "deu", "ger", "allemand", "alemán", "aleman",
                              "tedesco", "duits", "niemiecki", "hochdeutsch"});
        add(Heading::Language,
            {"englisch", "english", "en", "eng", "französisch", "franzoesisch", "french", "fr", "fra", "fre",
             "français", "francais", "spanisch", "spanish", "es", "spa", "español", "espanol", "italienisch",
             "italian", "it", "ita", "italiano", "portugiesisch", "portuguese", "pt", "por", "português",
             "niederländisch", "holländisch", "dutch", "nl", "nld", "nederlands", "schwedisch", "swedish",
             "sv", "svenska", "dänisch", "danish", "da", "dansk", "norwegisch", "norwegian", "no", "nb", "nn",
             "norsk", "finnisch", "finnish", "fi", "suomi", "polnisch", "polish", "pl", "polski",
             "tschechisch", "czech", "cs", "slowakisch", "slovak", "sk", "ungarisch", "hungarian", "hu",
             "rumänisch", "romanian", "ro", "bulgarisch", "bulgarian", "bg", "kroatisch", "croatian", "hr",
             "serbisch", "serbian", "sr", "slowenisch", "slovenian", "sl", "russisch", "russian", "ru",
             "ukrainisch", "ukrainian", "uk", "griechisch", "greek", "el", "türkisch", "turkish", "tr",
             "latein", "latin", "la", "arabisch", "arabic", "ar", "hebräisch", "hebrew", "he", "chinesisch",
             "chinese", "zh", "japanisch", "japanese", "ja", "koreanisch", "korean", "ko", "esperanto", "eo",
             "katalanisch", "catalan", "ca", "estnisch", "estonian", "et", "lettisch", "latvian", "lv",
             "litauisch", "lithuanian", "lt", "isländisch", "icelandic", "irisch", "irish", "walisisch",
             "welsh", "albanisch", "albanian", "persisch", "persian", "vietnamesisch", "vietnamese",
             "indonesisch", "indonesian", "afrikaans", "swahili", "hindi",
             // Columns of words in no named language.
             "wort", "wörter", "vokabel", "vokabeln", "übersetzung", "bedeutung", "fremdwort", "word",
             "words", "term", "translation", "meaning", "front", "back", "vorderseite", "rückseite", "frage",
             "antwort", "question", "answer"});
        add(Heading::List, {"liste", "lektion", "list", "lesson"});
        // "no." with its dot is a number, while "no" above is Norwegian; headingOf depends on the
        // two staying apart.
        add(Heading::Number, {"nr.", "nr", "no."});
        add(Heading::Other,
            {"notiz",    "notizen",   "note",        "notes",     "kommentar",    "kommentare", "comment",
             "comments", "bemerkung", "bemerkungen", "anmerkung", "anmerkungen",  "hinweis",    "hint",
             "remark",   "remarks",   "beispiel",    "beispiele", "beispielsatz", "example",    "examples",
             "tags",     "tag",       "genus",       "gender",    "artikel",      "article",    "plural",
             "wortart",  "kategorie", "category",    "info",      "erklärung"});
        return h;
    }();
    return known;
}

// "Deutsch (Schweiz)", "de_DE.UTF-8", "en-GB": the part before the region.
QString baseOf(const QString& text)
{
    // "Deutsch (Schweiz)" becomes "deutsch" and "de_DE.UTF-8" becomes "de". A text that starts
    // with the parenthesis is kept, as nothing would be left before it.
    QString t = text.trimmed().toLower();
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    if (paren > 0)
        t = t.left(paren).trimmed();
    // Cuts only behind a code of two letters: "en-GB" gives "en", but "deu-DE" stays whole.
    if (t.size() > 2 && (t[2] == QLatin1Char('_') || t[2] == QLatin1Char('-') || t[2] == QLatin1Char('.') ||
                         t[2] == QLatin1Char('@')))
        t = t.left(2);
    return t;
}

}  // namespace

QString ordinal(int n)
{
    static const char* const names[] = {"erste",   "zweite", "dritte", "vierte", "fünfte",
                                        "sechste", "siebte", "achte",  "neunte", "zehnte"};
    // Outside 1 to 10 the number itself is written, which also keeps the index within the table.
    return n >= 1 && n <= 10 ? QString::fromUtf8(names[n - 1]) : QStringLiteral("%1.").arg(n);
}

Heading headingOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    const auto& known = headings();
    // The whole text goes first, since baseOf would shorten "no." to "no" and turn a number column
    // into a language. Only a text not in the table is tried again without its region; if that
    // fails too, it is Unknown.
    if (const auto it = known.find(t); it != known.end())
        return *it;
    return known.value(baseOf(text), Heading::Unknown);
}

Sides chooseSides(const QList<Heading>& kinds, const QStringList& names, QStringList& notes)
{
    // An Unknown heading may be a language missing from the table, so it can still be the foreign
    // side. List, Number and Other columns are passed over.
    const auto isWord = [](Heading h) {
        return h == Heading::German || h == Heading::Language || h == Heading::Unknown;
    };
    const auto shown = [&](int i) {
        // value() gives an empty text where `names` is shorter than `kinds`; the side is then
        // called by its number.
        const QString n = names.value(i).trimmed();
        return n.isEmpty() ? QStringLiteral("Sprache %1").arg(i + 1) : quoted(n);
    };
    const int german = int(kinds.indexOf(Heading::German));
    if (german < 0)
        return {1, 2};
    int foreign = -1;
    // Takes the first word column other than the German one, on either side of it. A second column
    // named German counts as well, so two of them still make a pair.
    for (int i = 0; i < kinds.size() && foreign < 0; ++i)
        if (i != german && isWord(kinds[i]))
            foreign = i;
    if (foreign < 0)
        return {1, 2};  // one language only: checkSides says so
    // German first and the other language next is the usual order, which needs no note.
    if (german == 0 && foreign == 1)
        return {1, 2};
    // With the kinds List, Language, German, `german` is 2 and `foreign` 1: the note speaks of a
    // swap and the result is {3, 2}. With Number, German, Language the German side merely stands
    // second, so the other note is written and the result is {2, 3}.
    if (foreign < german)
        notes << QStringLiteral("Die Datei hat %1 zuerst und %2 als %3 Sprache: die Seiten wurden getauscht.")
                     .arg(shown(foreign), shown(german), ordinal(german + 1));
    else
        notes << QStringLiteral(
                     "Die Datei hat %1 als %2 Sprache: sie wurde als Deutsch genommen, %3 als "
                     "fremde Sprache.")
                     .arg(shown(german), ordinal(german + 1), shown(foreign));
    return {german + 1, foreign + 1};
}

void checkSides(int count, Sides sides)
{
    if (count < 2)
        throw Refusal(
            Refusal::Kind::InvalidFile,
            QStringLiteral("Nichts zu importieren: Die Datei enthält %1.")
                .arg(count == 1 ? QStringLiteral("nur eine Sprache") : QStringLiteral("keine Sprache")));
    // Looking at the larger side is enough for the upper bound: {1, 4} in a file of three
    // languages is refused with a message that names 4. The lower bound is readSource's business,
    // for sides that were given.
    const int wanted = std::max(sides.native, sides.foreign);
    if (wanted > count)
        throw Refusal(Refusal::Kind::InvalidFile,
                      QStringLiteral("Die Datei enthält nur %1 Sprachen; Sprache %2 gibt es darin nicht.")
                          .arg(count)
                          .arg(wanted));
}

void germanSideFromWords(Source& source)
{
    // The entries of all lessons are judged together, so that one verdict holds for the whole
    // file. HTML is turned into text for this judgement only; the entries keep their markup.
    QList<std::pair<QString, QString>> pairs;
    for (const SourceLesson& lesson : std::as_const(source.lessons))
        for (const SourceEntry& e : lesson.entries) {
            if (source.html)
                pairs.append({htmlToText(e.native), htmlToText(e.foreign)});
            else
                pairs.append({e.native, e.foreign});
        }
    const WordsVerdict verdict = germanFromWords(pairs);
    // Names a side by its place in the file and, if it has one, its name: "Spalte 2 „Wort“" for
    // CSV/TSV, "Sprache 2" otherwise.
    const auto label = [&](int side) {
        const QString kind = source.headerChoice ? QStringLiteral("Spalte") : QStringLiteral("Sprache");
        const QString name = source.languages.value(side - 1).trimmed();
        return name.isEmpty() ? QStringLiteral("%1 %2").arg(kind).arg(side)
                              : QStringLiteral("%1 %2 %3").arg(kind).arg(side).arg(quoted(name));
    };
    // Worded before the swap, while the labels still match the order in which the verdict saw the
    // words.
    source.sidesNote = wordsNote(verdict, label(source.sides.native), label(source.sides.foreign));
    source.notes << source.sidesNote;
    if (verdict.german != WordsVerdict::German::Second)
        return;
    // Words, side numbers and language names have to change places together; otherwise `sides`
    // would point to a column the words did not come from. `languages` stays, because it lists the
    // names in the file's order.
    for (SourceLesson& lesson : source.lessons)
        for (SourceEntry& e : lesson.entries)
            std::swap(e.native, e.foreign);
    std::swap(source.sides.native, source.sides.foreign);
    std::swap(source.nativeLanguage, source.foreignLanguage);
}

namespace {

// XML begins with a declaration, a comment, a doctype or the root; a CSV line
// such as "<b>Haus</b>,house" does not.
bool looksLikeXml(const QByteArray& bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return bytes.size() > 2 && bytes.mid(2, 2).contains('<');  // UTF-16 text starts with '<'
    while (i < bytes.size() && QChar::isSpace(uchar(bytes[i])))
        ++i;
    // Nine bytes are enough for the longest of the beginnings, "<!DOCTYPE". The comparison
    // respects case.
    const QByteArray rest = bytes.mid(i, 9);
    return rest.startsWith("<?xml") || rest.startsWith("<!--") || rest.startsWith("<!DOCTYPE") ||
           rest.startsWith("<kvtml");
}

}  // namespace

Source readSource(const QByteArray& bytes, const QString& fileName, Sides sides, std::optional<bool> header)
{
    // given() is true as soon as one side is set, so {2, 0} is refused here like {1, 1}; only {0,
    // 0} leaves the choice to the file.
    if (sides.given() && (sides.native < 1 || sides.foreign < 1 || sides.native == sides.foreign))
        throw Refusal(Refusal::Kind::InvalidFile,
                      QStringLiteral("Es müssen zwei verschiedene Sprachen der Datei gewählt werden."));
    // A deck is returned just as readDeck delivers it; the judgement by words and the fallback
    // name below are for the other formats.
    if (looksLikeDeck(bytes))
        return readDeck(bytes, fileName, sides).source;
    // Whatever is not recognised as XML is read as delimited text, the only reader that is told
    // about a header row.
    Source out = looksLikeXml(bytes) ? readKvtml(bytes, fileName, sides)
                                     : readDelimited(bytes, fileName, sides, header);
    // Sides chosen by the user, or a language the file itself names German, take precedence: the
    // words must not overturn them.
    if (!sides.given() && !out.germanNamed)
        germanSideFromWords(out);
    out.fallbackName = fileLessonName(fileName);
    return out;
}

}  // namespace exchange
