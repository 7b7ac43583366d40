/*
 * Turns a field's HTML into plain text in one left-to-right pass that drops markup and counts
 * media, then decodes entities and tidies white space; a separate check looks for cloze marks.
 */
#include "exchange/deck/deck_text.h"

#include "exchange/html_text.h"

#include <QRegularExpression>

namespace exchange::deck {

namespace {

bool isAsciiAlnum(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

bool isTagStart(QChar c)
{
    // A "<" before anything else stays text, so "3 < 5" and "3<5" both survive.
    return (c.unicode() < 128 && c.isLetter()) || c == u'/' || c == u'!' || c == u'?';
}

}  // namespace

QString fieldText(const QString& html, Media& media)
{
    QString text;
    text.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = html[i];
        if (c == u'[' && QStringView(html).mid(i, 7) == u"[sound:") {
            // Without a closing bracket the mark is not counted and stays as text.
            const qsizetype end = html.indexOf(u']', i);
            if (end > 0) {
                ++media.sounds;
                i = end + 1;
                continue;
            }
        }
        if (c == u'<' && i + 1 < n && isTagStart(html[i + 1])) {
            if (QStringView(html).mid(i, 4) == u"<!--") {
                const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
                // An unclosed comment swallows the rest of the field, whereas an unclosed tag
                // keeps its "<" as text.
                i = end < 0 ? n : end + 3;
                continue;
            }
            const qsizetype end = html.indexOf(u'>', i);
            if (end > 0) {
                qsizetype k = i + 1;
                if (html[k] == u'/')
                    ++k;
                const qsizetype nameStart = k;
                while (k < end && isAsciiAlnum(html[k]))
                    ++k;
                // The name ends at the first character that is no ASCII letter or digit, so
                // "<BR/>" gives "br".
                const QString name = html.mid(nameStart, k - nameStart).toLower();
                if (name == u"img" && html[i + 1] != u'/')
                    ++media.pictures;
                else if (name == u"br" || name == u"div" || name == u"p")
                    text += u' ';
                i = end + 1;
                continue;
            }
        }
        text += c;
        ++i;
    }
    // Decoding must follow the stripping: an escaped "&lt;b&gt;" is text, and decoded earlier it
    // would be dropped as a tag.
    return decodeEntities(text).simplified();
}

bool hasCloze(const QString& field)
{
    static const QRegularExpression cloze(QStringLiteral("\\{\\{c\\d+::"));
    // The plain search spares most fields the regular expression, which also demands a digit:
    // "{{c::" is no match.
    return field.contains(u"{{c") && cloze.match(field).hasMatch();
}

}  // namespace exchange::deck
