/*
 * Compares an answer with the expected word and names the one kind of difference between them, or
 * returns an empty string. note() tests in a fixed order: outer blanks, case, accents, case with
 * accents, then a slip of one letter or a swapped pair. The first match wins, so the order decides
 * which text is shown. plain() serves the accent tests only; slip() gets the decoded words as they
 * are.
 */
#include "model/near_miss.h"

#include "model/cp1252.h"

#include <algorithm>

namespace near_miss {

namespace {

bool isSpace(QChar c)
{
    return c.isSpace();
}

// Accents off, ligatures written out: "Œuvre" → "Oeuvre", "straße" → "strasse".
QString plain(const QString& text)
{
    QString out;
    // Form D splits é into e and a combining mark, and the mark is then dropped.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // These letters have no decomposition, so the mark filter above leaves them whole.
        switch (c.unicode()) {
            case 0x00DF:
                out += QLatin1String("ss");
                break;
            case 0x00E6:
                out += QLatin1String("ae");
                break;
            case 0x00C6:
                out += QLatin1String("AE");
                break;
            case 0x0153:
                out += QLatin1String("oe");
                break;
            case 0x0152:
                out += QLatin1String("OE");
                break;
            case 0x00F8:
                out += QLatin1Char('o');
                break;
            case 0x00D8:
                out += QLatin1Char('O');
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The one slip that makes `answer` of `expected`, or empty.
QString slip(const QString& expected, const QString& answer)
{
    const qsizetype n = expected.size(), m = answer.size();
    qsizetype head = 0;
    while (head < n && head < m && expected[head] == answer[head])
        ++head;
    qsizetype tail = 0;
    // The tail may not reach into the head: for Hammer and Hamer the head is Ham and the tail er,
    // leaving one m missing. Without the limit the m would count twice.
    while (tail < n - head && tail < m - head && expected[n - 1 - tail] == answer[m - 1 - tail])
        ++tail;
    const qsizetype left = n - head - tail, right = m - head - tail;  // what differs in each
    if (left == 1 && right == 0)
        return QStringLiteral("ein Buchstabe fehlt");
    if (left == 0 && right == 1)
        return QStringLiteral("ein Buchstabe zu viel");
    if (left == 1 && right == 1)
        return QStringLiteral("ein Buchstabe falsch");
    // Form and From share F and m, which leaves "or" against "ro", equal crosswise.
    if (left == 2 && right == 2 && expected[head] == answer[head + 1] && expected[head + 1] == answer[head])
        return QStringLiteral("zwei Buchstaben vertauscht");
    return {};
}

}  // namespace

QString note(const QByteArray& expectedBytes, const QByteArray& answerBytes)
{
    if (expectedBytes == answerBytes)
        return {};
    const QString expected = cp1252::decode(expectedBytes);
    const QString answer = cp1252::decode(answerBytes);
    const auto almost = [](const QString& what) { return QStringLiteral("Fast richtig: ") + what; };

    const QString e = expected.trimmed(), a = answer.trimmed();
    if (a.isEmpty())
        return {};
    if (e == a) {
        const auto leading = [](const QString& s) {
            return std::find_if_not(s.begin(), s.end(), isSpace) - s.begin();
        };
        const bool start = leading(expected) != leading(answer);
        // The trimmed texts are equal here, so the lengths after the leading blanks differ only
        // through trailing ones: 4 for Haus, 5 with a blank behind it.
        const bool end = expected.size() - leading(expected) != answer.size() - leading(answer);
        if (start && end)
            return almost(QStringLiteral("Leerzeichen am Anfang und am Ende"));
        return almost(start ? QStringLiteral("Leerzeichen am Anfang")
                            : QStringLiteral("Leerzeichen am Ende"));
    }
    if (expected.compare(answer, Qt::CaseInsensitive) == 0)
        return almost(QStringLiteral("Groß-/Kleinschreibung"));
    const QString pe = plain(expected), pa = plain(answer);
    if (pe == pa)
        return almost(QStringLiteral("Akzente"));
    // Reached only when neither case nor accents alone explain the difference, as with Été and
    // ete.
    if (pe.compare(pa, Qt::CaseInsensitive) == 0)
        return almost(QStringLiteral("Groß-/Kleinschreibung und Akzente"));
    // A slip in a short word is a different word more often than not.
    if (expected.size() < 3)
        return {};
    if (const QString s = slip(expected, answer); !s.isEmpty())
        return almost(s);
    return {};
}

}  // namespace near_miss
