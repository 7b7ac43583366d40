#include "exchange/delimited.h"

#include "exchange/html_text.h"
#include "exchange/words.h"
#include "model/cp1252.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <vector>

namespace exchange {

namespace {

// ---- writing ----

// KDE's CSV export starts with these lines; a reader skips them.
const QStringList kTitleLines = {QStringLiteral("Title:"), QStringLiteral("Author:"),
                                 QStringLiteral("Titel:"), QStringLiteral("Autor:")};

// Quotes where RFC 4180 needs them, and where a reader would take the line
// for a header or a comment (Anki drops lines that begin with "#").
QString quotedField(const QString& word, bool first, QChar delimiter)
{
    bool quote = word.contains(delimiter) || word.contains(QLatin1Char('"')) ||
                 word.contains(QLatin1Char('\r')) || word.contains(QLatin1Char('\n')) ||
                 word.startsWith(QLatin1Char('#'));
    if (first)
        for (const QString& t : kTitleLines)
            quote = quote || word.startsWith(t);
    if (!quote)
        return word;
    QString q = word;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Wortquell's own header names the columns, so that reading it back finds
// German first, the list's name, and its number, which keeps apart two
// lists of the same name.
const QString kListHeading = QStringLiteral("Liste");
const QString kNumberHeading = QStringLiteral("Nr.");

template <class Field>
QString writeLines(const Book& book, bool listColumn, bool header, QChar delimiter, const char* lineEnd,
                   Field field)
{
    QString out;
    if (header) {
        out += field(QStringLiteral("Deutsch"), true);
        out += delimiter;
        out += field(book.language, false);
        if (listColumn) {
            out += delimiter + field(kListHeading, false) + delimiter + field(kNumberHeading, false);
        }
        out += QLatin1String(lineEnd);
    }
    int number = 0;
    for (const BookList& list : book.lists) {
        ++number;
        for (const BookPair& pair : list.pairs) {
            out += field(pair.native, true);
            out += delimiter;
            out += field(pair.foreign, false);
            if (listColumn) {
                out += delimiter;
                out += field(list.name, false);
                if (header) {
                    out += delimiter;
                    out += QString::number(number);
                }
            }
            out += QLatin1String(lineEnd);
        }
    }
    return out;
}

// ---- reading ----

QString decodeText(const QByteArray& bytes)
{
    QString text;
    // A byte-order mark says the encoding; Qt's decoder drops the mark itself.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        text = decoder(bytes);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8(bytes);
        if (utf8.hasError())
            text = cp1252::decode(bytes);
    }
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        throw Refusal(Refusal::Kind::InvalidFile, QStringLiteral("Zeile %1: keine Textdatei (ein Nullbyte).")
                                                      .arg(text.left(nul).count(QLatin1Char('\n')) + 1));
    return text;
}

struct Record {
    int line = 0;
    QStringList fields;
};

// RFC 4180, read leniently: a quote opens a quoted field only at its start
// (spaces before it allowed); a stray quote elsewhere is a character.
class Tokenizer {
public:
    Tokenizer(const QString& text, qsizetype pos, int line, QChar delimiter)
        : s_(text), pos_(pos), line_(line), delimiter_(delimiter)
    {
    }

    bool next(Record& r)
    {
        if (pos_ >= s_.size())
            return false;
        r.line = line_;
        r.fields.clear();
        while (true) {
            r.fields.append(field());
            if (pos_ >= s_.size())
                return true;
            if (s_[pos_] == delimiter_) {
                ++pos_;
                continue;
            }
            endOfLine();
            return true;
        }
    }

private:
    bool atLineEnd() const { return s_[pos_] == QLatin1Char('\n') || s_[pos_] == QLatin1Char('\r'); }

    void endOfLine()
    {
        if (s_[pos_] == QLatin1Char('\r') && pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
        ++line_;
    }

    QString field()
    {
        qsizetype p = pos_;
        while (p < s_.size() && s_[p] == QLatin1Char(' ') && delimiter_ != QLatin1Char(' '))
            ++p;
        if (p < s_.size() && s_[p] == QLatin1Char('"')) {
            pos_ = p + 1;
            return quoted();
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_] != delimiter_ && !atLineEnd())
            ++pos_;
        return s_.mid(start, pos_ - start);
    }

    QString quoted()
    {
        const int opened = line_;
        QString out;
        while (true) {
            if (pos_ >= s_.size())
                throw Refusal(
                    Refusal::Kind::InvalidFile,
                    QStringLiteral("Zeile %1: Ein Anführungszeichen wird nicht geschlossen.").arg(opened));
            const QChar c = s_[pos_];
            if (c == QLatin1Char('"')) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('"')) {
                    out += c;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && !(pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\n'))))
                ++line_;
            out += c;
            ++pos_;
        }
        // Whatever stands between the closing quote and the delimiter belongs to the field.
        while (pos_ < s_.size() && s_[pos_] != delimiter_ && !atLineEnd())
            out += s_[pos_++];
        return out;
    }

    const QString& s_;
    qsizetype pos_;
    int line_;
    QChar delimiter_;
};

// Anki's header lines: "#separator:tab", "#html:true", "#deck column:2", ...
struct AnkiHeaders {
    QChar separator;
    bool html = false;
    QSet<int> metaColumns;  // from 1: guid, notetype, deck, tags
    int deckColumn = 0;
    QString deck;  // "#deck:NAME": the deck of every line
};

bool ankiHeader(const QString& line, AnkiHeaders& h)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (!line.startsWith(QLatin1Char('#')) || colon < 2)
        return false;
    const QString key = line.mid(1, colon - 1);
    for (QChar c : key)
        if (!c.isLetter() && c != QLatin1Char(' '))
            return false;
    const QString value = line.mid(colon + 1).trimmed();
    const QString k = key.toLower();
    if (k == QLatin1String("separator")) {
        static const std::map<QString, QChar> names = {
            {QStringLiteral("tab"), QLatin1Char('\t')},      {QStringLiteral("comma"), QLatin1Char(',')},
            {QStringLiteral("semicolon"), QLatin1Char(';')}, {QStringLiteral("space"), QLatin1Char(' ')},
            {QStringLiteral("pipe"), QLatin1Char('|')},      {QStringLiteral("colon"), QLatin1Char(':')},
        };
        const auto it = names.find(value.toLower());
        if (it != names.end())
            h.separator = it->second;
        else if (value.size() == 1)
            h.separator = value[0];
    } else if (k == QLatin1String("html")) {
        h.html = value.toLower() == QLatin1String("true");
    } else if (k == QLatin1String("deck")) {
        h.deck = value;
    } else if (k.endsWith(QLatin1String(" column"))) {
        const int column = value.toInt();
        if (column > 0) {
            h.metaColumns.insert(column);
            if (k == QLatin1String("deck column"))
                h.deckColumn = column;
        }
    }
    return true;
}

bool kdeTitleLine(const QString& line)
{
    for (const QString& t : kTitleLines)
        if (line.startsWith(t))
            return true;
    return false;
}

// The delimiter under which most of the first records have two fields or
// more, then the one that splits them most evenly; tab, semicolon, comma in a tie.
QChar findDelimiter(const QString& text, qsizetype pos, int line)
{
    QChar best = QLatin1Char('\t');
    int bestSplit = -1, bestEven = -1;
    for (QChar d : {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(',')}) {
        Tokenizer t(text, pos, line, d);
        Record r;
        int split = 0;
        std::map<qsizetype, int> widths;
        try {
            for (int n = 0; n < 200 && t.next(r); ++n) {
                if (r.fields.size() >= 2)
                    ++split;
                ++widths[r.fields.size()];
            }
        } catch (const Refusal&) {
            // Quotes that do not close under this delimiter count against it.
            split /= 2;
        }
        int even = 0;
        for (const auto& [width, n] : widths)
            even = std::max(even, n);
        if (split > bestSplit || (split == bestSplit && even > bestEven)) {
            best = d;
            bestSplit = split;
            bestEven = even;
        }
    }
    return best;
}

bool blank(const Record& r)
{
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const QString& f) { return f.trimmed().isEmpty(); });
}

}  // namespace

QByteArray writeCsv(const Book& book, bool listColumn, bool header)
{
    return writeLines(book, listColumn, header, QLatin1Char(','), "\r\n",
                      [](const QString& w, bool first) { return quotedField(w, first, QLatin1Char(',')); })
        .toUtf8();
}

QByteArray writeCsvExcel(const Book& book, bool listColumn, bool header)
{
    // Excel takes UTF-8 only with the mark, and a comma only where the locale
    // says so: a German one splits at semicolons.
    return "\xEF\xBB\xBF" +
           writeLines(book, listColumn, header, QLatin1Char(';'), "\r\n", [](const QString& w, bool first) {
               return quotedField(w, first, QLatin1Char(';'));
           }).toUtf8();
}

QByteArray writeTsv(const Book& book, bool listColumn, bool header)
{
    return writeLines(book, listColumn, header, QLatin1Char('\t'), "\n",
                      [](const QString& w, bool) { return w; })
        .toUtf8();
}

Source readDelimited(const QByteArray& bytes, const QString& fileName, Sides sides,
                     std::optional<bool> header)
{
    const QString text = decodeText(bytes);

    // Header lines at the top: blank lines, Anki's "#key:value", KDE's title and author.
    AnkiHeaders anki;
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QString l = text.mid(pos, end - pos).trimmed();
        if (!l.isEmpty() && !ankiHeader(l, anki) && !kdeTitleLine(l))
            break;
        if (end < text.size() && text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        pos = end + 1;
        ++line;
    }

    const QChar delimiter = anki.separator.isNull() ? findDelimiter(text, pos, line) : anki.separator;

    Source out;
    out.format = delimiter == QLatin1Char('\t') ? QStringLiteral("TSV") : QStringLiteral("CSV");
    out.html = anki.html;

    // The words of a line: every column but Anki's guid, notetype, deck and tags.
    const auto wordsOf = [&](const Record& r) {
        QStringList words;
        for (qsizetype i = 0; i < r.fields.size(); ++i)
            if (!anki.metaColumns.contains(int(i) + 1))
                words.append(r.fields[i]);
        return words;
    };
    QList<Record> records;
    int columns = 0;
    {
        Tokenizer tokens(text, pos, line, delimiter);
        Record r;
        while (tokens.next(r))
            if (!blank(r)) {
                columns = std::max(columns, int(wordsOf(r).size()));
                records.append(r);
            }
    }

    // Anki's plain-text export carries its fields' HTML, with or without the "#html" line.
    for (qsizetype i = 0; i < records.size() && !out.html; ++i)
        out.html = std::any_of(records[i].fields.begin(), records[i].fields.end(), looksLikeHtml);

    // A first line that names languages or columns is a header, not a pair.
    QStringList heads;
    QList<Heading> kinds;
    if (!records.isEmpty()) {
        const QStringList first = wordsOf(records.front());
        int named = 0, unknown = 0;
        for (const QString& cell : first) {
            const Heading h = headingOf(cell);
            kinds.append(h);
            heads.append(cell.trimmed());
            if (cell.trimmed().isEmpty())
                continue;
            ++(h == Heading::Unknown ? unknown : named);
        }
        // Wortquell's own header names its language as the user did, which may be any word.
        const bool own = kinds.value(0) == Heading::German && kinds.contains(Heading::List) &&
                         kinds.contains(Heading::Number);
        const bool detected = named + unknown >= 2 && (unknown == 0 || own);
        if (header.value_or(detected)) {
            out.own = own && detected;
            out.headerRow = true;
            QStringList shown;
            for (const QString& h : heads)
                shown << quoted(h);
            // The program's own header needs no word: it decides nothing.
            if (!out.own)
                out.notes << QStringLiteral(
                                 "Zeile %1 (%2) nennt die Spalten und wurde nicht als Paar übernommen.")
                                 .arg(records.front().line)
                                 .arg(shown.join(QStringLiteral(" | ")));
            records.removeFirst();
        } else {
            heads.clear();
            kinds.clear();
        }
    }
    if (!sides.given()) {
        sides = chooseSides(kinds, heads, out.notes);
        out.germanNamed = kinds.contains(Heading::German);
    }
    checkSides(columns, sides);
    out.sides = sides;
    out.headerChoice = true;
    out.languages = heads.mid(0, columns);
    while (out.languages.size() < columns)
        out.languages.append(QString());

    // Anki's deck column names the list first; otherwise only a column the
    // header calls so ("Liste", "Lektion"), and in Wortquell's own export the
    // number beside it keeps same-named lists apart. A third column of notes
    // or anything else is not a list's name: it is left out, and said.
    const auto chosen = [&](int i) { return i + 1 == sides.native || i + 1 == sides.foreign; };
    int listColumn = -1, numberColumn = -1;
    for (int i = 0; i < kinds.size(); ++i) {
        if (chosen(i))
            continue;
        if (kinds[i] == Heading::List && listColumn < 0 && anki.deckColumn == 0)
            listColumn = i;
        else if (kinds[i] == Heading::Number && numberColumn < 0)
            numberColumn = i;
    }
    if (listColumn < 0)
        numberColumn = -1;
    std::vector<bool> used(size_t(columns), false);
    for (const Record& r : records) {
        const QStringList words = wordsOf(r);
        for (qsizetype i = 0; i < words.size(); ++i)
            if (!used[size_t(i)] && !words[i].trimmed().isEmpty())
                used[size_t(i)] = true;
    }
    for (int i = 0; i < columns; ++i) {
        if (chosen(i) || i == listColumn || i == numberColumn || !used[size_t(i)])
            continue;
        const QString name = heads.value(i);
        out.notes << QStringLiteral("Die %1 Spalte%2 wurde nicht übernommen.")
                         .arg(ordinal(i + 1),
                              name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quoted(name)));
    }

    QHash<QString, qsizetype> lessonIndex;
    const QString fileLesson = anki.deck.isEmpty() ? fileLessonName(fileName) : anki.deck;
    for (const Record& r : records) {
        const QStringList words = wordsOf(r);
        QString lesson;
        if (anki.deckColumn > 0 && anki.deckColumn <= r.fields.size())
            lesson = r.fields[anki.deckColumn - 1].trimmed();
        else if (listColumn >= 0)
            lesson = words.value(listColumn).trimmed();
        if (lesson.isEmpty() && !(out.own && listColumn >= 0))
            lesson = fileLesson;
        const QString key =
            numberColumn >= 0 ? words.value(numberColumn).trimmed() + QLatin1Char('\n') + lesson : lesson;
        auto it = lessonIndex.find(key);
        if (it == lessonIndex.end()) {
            it = lessonIndex.insert(key, out.lessons.size());
            out.lessons.append({lesson, {}});
        }
        out.lessons[*it].entries.append(
            SourceEntry{r.line, 0, words.value(sides.native - 1), words.value(sides.foreign - 1)});
    }
    return out;
}

}  // namespace exchange
