#include "exchange/german_side.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace exchange {

namespace {

// A word list's first few hundred pairs say what the rest would.
constexpr int kSample = 500;

// Weights: an article in front of a word says most, a letter or a little word least.
constexpr int kArticle = 3;
constexpr int kInnerCapital = 2;
constexpr int kLoneCapital = 1;
constexpr int kLetters = 2;
constexpr int kAccents = 2;
constexpr int kLittleWord = 1;
constexpr int kEnding = 1;

QSet<QString> setOf(std::initializer_list<const char*> words)
{
    QSet<QString> s;
    for (const char* w : words)
        s.insert(QString::fromUtf8(w));
    return s;
}

// In front of a word. "des" opens no German entry (it is a genitive), but
// many French ones; "um" and "an" open German phrases, so they are neither.
const QSet<QString>& germanArticles()
{
    static const QSet<QString> s =
        setOf({"der", "die", "das", "den", "dem", "ein", "eine", "einen", "einem"});
    return s;
}

const QSet<QString>& foreignArticles()
{
    static const QSet<QString> s = setOf({
        "el",  "la",  "los", "las", "un",  "una", "unos", "unas",  // Spanish
        "le",  "les", "une", "des", "du",                          // French
        "the", "a",                                                // English
        "il",  "lo",  "gli", "i",   "uno",                         // Italian
        "o",   "os",  "as",  "uma",                                // Portuguese
        "de",  "het", "een",                                       // Dutch
    });
    return s;
}

// Little words of one language only: "es", "in", "so", "was", "am", "du"
// belong to two of them and count for neither.
const QSet<QString>& germanWords()
{
    static const QSet<QString> s =
        setOf({"ich",   "wir",   "ihr",   "sie",  "er",  "ist",  "sind", "bin",   "bist", "und",  "nicht",
               "mit",   "von",   "zu",    "auf",  "für", "habe", "hat",  "haben", "sich", "kein", "keine",
               "auch",  "noch",  "sehr",  "wie",  "wo",  "nach", "aus",  "bei",   "über", "oder", "aber",
               "dass",  "mein",  "meine", "dein", "mir", "mich", "dir",  "dich",  "ja",   "nein", "heute",
               "gern",  "gerne", "zum",   "zur",  "im",  "vom",  "beim", "geht",  "gibt", "ein",  "eine",
               "einen", "der",   "die",   "das",  "den", "dem"});
    return s;
}

const QSet<QString>& foreignWords()
{
    static const QSet<QString> s =
        setOf({// Spanish
               "y", "que", "por", "para", "con", "en", "del", "al", "muy", "se", "su", "yo", "él", "está",
               "estoy", "tengo",
               // French
               "et", "est", "pour", "avec", "dans", "ne", "pas", "je", "tu", "il", "nous", "vous", "ils",
               "elle", "au", "aux", "sur", "très", "suis", "c'est",
               // English
               "the", "and", "of", "to", "is", "are", "you", "it", "with", "for", "on", "my", "your", "not",
               "do", "be", "have", "this", "that", "i",
               // Italian
               "e", "è", "di", "che", "non", "sono", "della",
               // Portuguese
               "não", "com", "em", "da", "do"});
    return s;
}

const QString kGermanLetters = QStringLiteral("äöüßÄÖÜ");
const QString kAccentLetters = QStringLiteral("áàâãçéèêëíìîïñóòôõúùûœåøæ¿¡ÁÀÂÃÇÉÈÊËÍÌÎÏÑÓÒÔÕÚÙÛŒÅØÆ");
const QStringList kEndings = {QStringLiteral("ung"),  QStringLiteral("heit"), QStringLiteral("keit"),
                              QStringLiteral("lich"), QStringLiteral("chen"), QStringLiteral("schaft")};

// What one side of a file shows: how many of its words show each sign, and
// which articles, letters, words and endings they were, for the report.
struct Signs {
    int articles = 0, capitals = 0, letters = 0, words = 0, endings = 0;  // German
    int foreignArticles = 0, accents = 0, foreignWords = 0;
    QStringList articleSeen, letterSeen, wordSeen, endingSeen, foreignArticleSeen, accentSeen,
        foreignWordSeen;
};

void see(QStringList& seen, const QString& what)
{
    if (seen.size() < 3 && !seen.contains(what))
        seen << what;
}

// The text's words, without the punctuation around them; "l'arbre" gives
// "l'" and "arbre", as French and Italian write an article.
QStringList tokensOf(const QString& text)
{
    QStringList out;
    for (QString t : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        while (!t.isEmpty() && !t.front().isLetterOrNumber())
            t.remove(0, 1);
        while (!t.isEmpty() && !t.back().isLetterOrNumber())
            t.chop(1);
        t.replace(QChar(0x2019), QLatin1Char('\''));
        const qsizetype apostrophe = t.indexOf(QLatin1Char('\''));
        if (apostrophe > 0 && apostrophe <= 3 && apostrophe + 1 < t.size()) {
            out << t.left(apostrophe + 1) << t.mid(apostrophe + 1);
            continue;
        }
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool capitalised(const QString& token)
{
    // "Apfel", not "USA" or "I".
    return token.size() >= 2 && token[0].isUpper() &&
           std::any_of(token.begin() + 1, token.end(), [](QChar c) { return c.isLower(); });
}

// How German the text looks, less how foreign; the signs go to `signs`.
int weigh(const QString& text, Signs& signs)
{
    const QStringList tokens = tokensOf(text);
    if (tokens.isEmpty())
        return 0;
    int german = 0, foreign = 0;
    const QString first = tokens.front().toLower();
    if (tokens.size() > 1 && germanArticles().contains(first)) {
        german += kArticle;
        ++signs.articles;
        see(signs.articleSeen, first);
    } else if (tokens.size() > 1 &&
               (foreignArticles().contains(first) || first == u"l'" || first == u"un'")) {
        foreign += kArticle;
        ++signs.foreignArticles;
        see(signs.foreignArticleSeen, first);
    }
    // A noun: after the first word of a phrase, or alone; a phrase's first
    // word has its capital from the sentence.
    bool capital = false;
    if (tokens.size() == 1)
        capital = capitalised(tokens.front());
    for (qsizetype i = 1; i < tokens.size(); ++i)
        capital = capital || capitalised(tokens[i]);
    if (capital) {
        german += tokens.size() == 1 ? kLoneCapital : kInnerCapital;
        ++signs.capitals;
    }
    bool letters = false, accents = false;
    for (QChar c : text) {
        if (kGermanLetters.contains(c)) {
            letters = true;
            see(signs.letterSeen, QString(c.toLower()));
        } else if (kAccentLetters.contains(c)) {
            accents = true;
            see(signs.accentSeen, QString(c.toLower()));
        }
    }
    if (letters) {
        german += kLetters;
        ++signs.letters;
    }
    if (accents) {
        foreign += kAccents;
        ++signs.accents;
    }
    bool word = false, foreignWord = false, ending = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString t = tokens[i].toLower();
        // An article opening the text was weighed as one.
        const bool opening = i == 0 && tokens.size() > 1;
        if (!opening && germanWords().contains(t)) {
            word = true;
            see(signs.wordSeen, t);
        }
        if (!opening && foreignWords().contains(t)) {
            foreignWord = true;
            see(signs.foreignWordSeen, t);
        }
        for (const QString& e : kEndings)
            if (t.size() > e.size() + 2 && t.endsWith(e)) {
                ending = true;
                see(signs.endingSeen, QStringLiteral("-") + e);
            }
    }
    if (word) {
        german += kLittleWord;
        ++signs.words;
    }
    if (foreignWord) {
        foreign += kLittleWord;
        ++signs.foreignWords;
    }
    if (ending) {
        german += kEnding;
        ++signs.endings;
    }
    return german - foreign;
}

QString joined(const QStringList& seen)
{
    return seen.join(QLatin1Char('/'));
}

// The German signs one side shows more than the other, as the report says them.
QString germanReasons(const Signs& g, const Signs& other)
{
    QStringList out;
    if (g.articles > other.articles)
        out << QStringLiteral("Artikel %1").arg(joined(g.articleSeen));
    if (g.capitals > other.capitals)
        out << QStringLiteral("Großschreibung");
    if (g.letters > other.letters)
        out << QStringLiteral("Buchstaben %1").arg(joined(g.letterSeen));
    if (g.endings > other.endings)
        out << QStringLiteral("Endungen %1").arg(joined(g.endingSeen));
    if (g.words > other.words)
        out << QStringLiteral("Wörter %1").arg(joined(g.wordSeen));
    return out.join(QStringLiteral(", "));
}

QString foreignReasons(const Signs& f, const Signs& german)
{
    QStringList out;
    if (f.foreignArticles > german.foreignArticles)
        out << QStringLiteral("Artikel %1").arg(joined(f.foreignArticleSeen));
    if (f.accents > german.accents)
        out << QStringLiteral("Akzente %1").arg(joined(f.accentSeen));
    if (f.foreignWords > german.foreignWords)
        out << QStringLiteral("Wörter %1").arg(joined(f.foreignWordSeen));
    return out.join(QStringLiteral(", "));
}

}  // namespace

WordsVerdict germanFromWords(const QList<std::pair<QString, QString>>& pairs)
{
    Signs first, second;
    int firstVotes = 0, secondVotes = 0, lead = 0;  // lead: how much more German the second side looks
    int sampled = 0;
    for (const auto& [one, other] : pairs) {
        // A pair with a side missing is skipped on import: it says nothing here either.
        if (one.trimmed().isEmpty() || other.trimmed().isEmpty())
            continue;
        if (++sampled > kSample)
            break;
        const int a = weigh(one, first);
        const int b = weigh(other, second);
        firstVotes += a > b ? 1 : 0;
        secondVotes += b > a ? 1 : 0;
        lead += b - a;
    }
    // One side must lead clearly: in most of the pairs that lean at all, and by
    // more than one stray capital or accent.
    WordsVerdict v;
    if (secondVotes > 2 * firstVotes && lead >= 3)
        v.german = WordsVerdict::German::Second;
    else if (firstVotes > 2 * secondVotes && -lead >= 3)
        v.german = WordsVerdict::German::First;
    else
        return v;
    const bool isSecond = v.german == WordsVerdict::German::Second;
    const Signs& g = isSecond ? second : first;
    const Signs& f = isSecond ? first : second;
    v.why = germanReasons(g, f);
    v.against = foreignReasons(f, g);
    // The other side's articles alone ("a, b") do not make this one German.
    if (v.why.isEmpty())
        return {};
    return v;
}

QString wordsReason(const WordsVerdict& verdict, const QString& other)
{
    if (verdict.german == WordsVerdict::German::Unknown)
        return QStringLiteral("wie in der Datei; die Wörter zeigen nicht, welche Seite Deutsch ist");
    QStringList parts;
    if (!verdict.why.isEmpty())
        parts << verdict.why;
    if (!verdict.against.isEmpty())
        parts << QStringLiteral("%1: %2").arg(other, verdict.against);
    return QStringLiteral("nach den Wörtern: ") + parts.join(QStringLiteral("; "));
}

QString wordsNote(const WordsVerdict& verdict, const QString& first, const QString& second)
{
    const bool isSecond = verdict.german == WordsVerdict::German::Second;
    return QStringLiteral("Deutsch: %1 (%2).")
        .arg(isSecond ? second : first, wordsReason(verdict, isSecond ? first : second));
}

}  // namespace exchange
