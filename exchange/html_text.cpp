/*
 * Turns HTML fragments into plain text and guesses whether a plain word carries HTML. Tags go
 * first, then one left-to-right pass hands each "&" to the reference reader, which appends the
 * decoded text and says where reading goes on. Named references are looked up in a sorted table,
 * numeric ones are computed. The HTML test runs the same decoder on a candidate, so both agree on
 * what a reference is.
 */
#include "exchange/html_text.h"

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace exchange {

namespace {

struct Entity {
    const char* name;
    const char* text;
};

// Must stay sorted by strcmp order of the names, since the lookup is a binary search. A name with
// its ";" and the same name without it are separate keys.
const Entity kEntities[] = {
#include "exchange/html_entities.inc"
};

const Entity* findEntity(const QByteArray& name)
{
    // Compares bytes, so upper and lower case differ: "Auml;" and "auml;" are two names.
    const auto less = [](const Entity& e, const char* n) { return std::strcmp(e.name, n) < 0; };
    const Entity* end = std::end(kEntities);
    const Entity* it = std::lower_bound(std::begin(kEntities), end, name.constData(), less);
    return it != end && name == it->name ? it : nullptr;
}

bool isAsciiAlnum(QChar c)
{
    // isLetterOrNumber alone would also take "ä"; the limit of 128 keeps names ASCII, so toLatin1
    // loses nothing later.
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// What HTML makes of the number of a numeric reference: the C1 controls as
// Windows-1252 reads them, nothing invalid.
char32_t numericChar(char32_t n)
{
    static const char16_t c1[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // "&#128;" gives n = 0x80, so c1[0], the euro sign U+20AC. Places without a Windows-1252
    // character keep their own number, such as 0x81.
    if (n >= 0x80 && n <= 0x9F)
        return c1[n - 0x80];
    // Zero, surrogates and numbers past the last code point become the replacement character.
    if (n == 0 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
        return 0xFFFD;
    return n;
}

// Reads the reference that starts at text[i] (an '&'); appends its text and
// returns where reading goes on, or i + 1 when it is no reference.
qsizetype reference(const QString& text, qsizetype i, QString& out)
{
    // A real reference ends at i + 2 or later, so i + 1 can stand for "none" without doubt.
    // Nothing has been appended to `out` in that case.
    const qsizetype n = text.size();
    qsizetype j = i + 1;
    if (j < n && text[j] == u'#') {
        ++j;
        const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digits = j;
        char32_t value = 0;
        bool over = false;
        for (; j < n; ++j) {
            const char16_t ch = text[j].unicode();
            int d;
            if (ch >= u'0' && ch <= u'9')
                d = ch - u'0';
            else if (hex && ch >= u'a' && ch <= u'f')
                d = ch - u'a' + 10;
            else if (hex && ch >= u'A' && ch <= u'F')
                d = ch - u'A' + 10;
            else
                break;
            // Once over the limit the value is frozen, so a long run of digits can't wrap around
            // to a valid character; the digits are still consumed. The largest step, 0x10FFFF * 16
            // + 15, fits in 32 bits.
            if (!over) {
                value = value * (hex ? 16 : 10) + char32_t(d);
                over = value > 0x10FFFF;
            }
        }
        if (j == digits)
            return i + 1;
        if (j < n && text[j] == u';')
            ++j;
        const char32_t c = numericChar(over ? 0x110000 : value);
        out += QString::fromUcs4(&c, 1);
        return j;
    }
    qsizetype end = j;
    while (end < n && end - j < 40 && isAsciiAlnum(text[end]))
        ++end;
    if (end == j)
        return i + 1;
    const QByteArray name = text.mid(j, end - j).toLatin1();
    if (end < n && text[end] == u';') {
        if (const Entity* e = findEntity(name + ';')) {
            out += QString::fromUtf8(e->text);
            return end + 1;
        }
    }
    // The legacy names need no ";": the longest one the text begins with.
    for (qsizetype len = name.size(); len > 0; --len) {
        // For "&ampx" the lengths 4 and 3 are tried: "ampx" is no name, "amp" is, so "&" is
        // appended and reading goes on at "x".
        if (const Entity* e = findEntity(name.left(len))) {
            out += QString::fromUtf8(e->text);
            return j + len;
        }
    }
    return i + 1;
}

}  // namespace

QString decodeEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            const qsizetype next = reference(text, i, out);
            if (next == i + 1)
                out += u'&';
            // Decoded text is not read again: "&amp;lt;" gives "&lt;" and not "<".
            i = next;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QString htmlToText(const QString& html)
{
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c != QLatin1Char('<')) {
            out += c;
            continue;
        }
        const qsizetype end = html.indexOf(QLatin1Char('>'), i);
        // A "<" that no ">" follows opens no tag; the rest is kept as text.
        if (end < 0) {
            out += html.mid(i);
            break;
        }
        const QString tag = html.mid(i + 1, end - i - 1).trimmed().toLower();
        if (tag.startsWith(QLatin1String("br")) || tag.startsWith(QLatin1String("div")) ||
            tag.startsWith(QLatin1String("/div")) || tag.startsWith(QLatin1String("p")))
            out += QLatin1Char(' ');
        i = end;
    }
    // After the tags, so that a coded "&lt;b&gt;" stays text.
    return decodeEntities(out);
}

bool looksLikeHtml(const QString& text)
{
    // After the name only white space, "/" or ">" may follow, so "<b>" matches and "<bald>" does
    // not.
    static const QRegularExpression tag(
        QStringLiteral(
            "</?(b|i|u|s|br|div|p|span|font|strong|em|sup|sub|small|big|img|ul|ol|li)(\\s[^>]*)?/?>"),
        QRegularExpression::CaseInsensitiveOption);
    if (text.contains(QLatin1Char('<')) && tag.match(text).hasMatch())
        return true;
    // "Salz & Pfeffer" is text; "Stra&szlig;e" and "&#233;" are references.
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0; i = text.indexOf(QLatin1Char('&'), i + 1)) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (semicolon > i + 1 && semicolon - i < 40) {
            const QString reference = text.mid(i, semicolon - i + 1);
            // In "Salz & Pfeffer; Brot" the candidate "& Pfeffer;" has a space and is passed over.
            // An unknown name comes back from the decoder unchanged and doesn't count either.
            if (!reference.contains(QLatin1Char(' ')) && decodeEntities(reference) != reference)
                return true;
        }
    }
    return false;
}

}  // namespace exchange
