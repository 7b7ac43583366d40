/*
 * Compares an expected word with a typed answer, both decoded from Windows-1252, as a whole and
 * letter by letter. note tries whole-word explanations in a fixed order and returns the first that
 * fits. difference and spoken set the edge spaces apart with partsOf and run align on the rest,
 * which finds the cheapest steps through a cost table. spoken also asks note whether the answer is
 * close enough for its letters to be spelled out. No state is kept between calls.
 */
#include "model/near_miss.h"

#include "model/cp1252.h"

#include <algorithm>
#include <vector>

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
    // Form D splits an accented letter into its base letter and a combining mark, so dropping the
    // marks turns "é" into "e". The letters in the switch have no such decomposition and must be
    // mapped by hand.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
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
    // The tail may not reach into the head, or a doubled letter would be counted twice. "Ball"
    // against "Bal" has head 3 and tail 0, which leaves one letter over in the expected word: one
    // is missing.
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && expected[n - 1 - tail] == answer[m - 1 - tail])
        ++tail;
    const qsizetype left = n - head - tail, right = m - head - tail;  // what differs in each
    if (left == 1 && right == 0)
        return QStringLiteral("ein Buchstabe fehlt");
    if (left == 0 && right == 1)
        return QStringLiteral("ein Buchstabe zu viel");
    if (left == 1 && right == 1)
        return QStringLiteral("ein Buchstabe falsch");
    // "Huas" for "Haus" has head 1 and tail 1; the two letters left, "au" and "ua", match
    // crosswise.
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
    // The bytes differ but the trimmed words are equal, so the difference lies at the edges.
    if (e == a) {
        const auto leading = [](const QString& s) {
            return std::find_if_not(s.begin(), s.end(), isSpace) - s.begin();
        };
        const bool start = leading(expected) != leading(answer);
        // Size minus leading spaces is the word plus its trailing spaces. As the words are equal,
        // this compares the trailing spaces: " ab" against "ab " gives 2 and 3.
        const bool end = expected.size() - leading(expected) != answer.size() - leading(answer);
        if (start && end)
            return almost(QStringLiteral("Leerzeichen am Anfang und am Ende"));
        return almost(start ? QStringLiteral("Leerzeichen am Anfang")
                            : QStringLiteral("Leerzeichen am Ende"));
    }
    // From here on the untrimmed texts are compared, so a wrong capital together with an extra
    // edge space does not count as a matter of case.
    if (expected.compare(answer, Qt::CaseInsensitive) == 0)
        return almost(QStringLiteral("Groß-/Kleinschreibung"));
    const QString pe = plain(expected), pa = plain(answer);
    // Case alone was ruled out above. "Leon" for "León" ends here, while "leon" still differs in
    // its capital and goes on to the next check.
    if (pe == pa)
        return almost(QStringLiteral("Akzente"));
    if (pe.compare(pa, Qt::CaseInsensitive) == 0)
        return almost(QStringLiteral("Groß-/Kleinschreibung und Akzente"));
    // A slip in a short word is a different word more often than not.
    if (expected.size() < 3)
        return {};
    if (const QString s = slip(expected, answer); !s.isEmpty())
        return almost(s);
    return {};
}

namespace {

using Kind = Step::Kind;

Kind kindOf(QChar typed, QChar right)
{
    if (typed == right)
        return Kind::Same;
    // Both case forms must agree; sharing just one does not make two characters the same letter.
    if (typed.toLower() == right.toLower() && typed.toUpper() == right.toUpper())
        return Kind::Capital;
    // Case is ignored here, so "E" for "é" is an Accent too. A ligature is compared written out:
    // "ß" against "s" is "ss" against "s" and therefore Wrong.
    const QString t = plain(QString(typed)), r = plain(QString(right));
    if (t.compare(r, Qt::CaseInsensitive) == 0)
        return Kind::Accent;
    return Kind::Wrong;
}

// Twice the cost of a step: a capital or an accent is half a wrong letter.
int costOf(Kind kind)
{
    switch (kind) {
        case Kind::Same:
            return 0;
        case Kind::Capital:
        case Kind::Accent:
            return 1;
        default:
            // The same price as one missing or one extra letter. Replacing a letter (2) thus beats
            // leaving it out and adding another (4).
            return 2;
    }
}

// The fewest steps from `typed` to `right` (Levenshtein, backtracked).
QList<Step> align(const QString& right, const QString& typed)
{
    const qsizetype n = right.size(), m = typed.size();
    // at(i, j) is the lowest cost of turning the first j typed letters into the first i expected
    // ones, stored row by row. The extra row and column stand for an empty prefix, so empty words
    // work as well.
    std::vector<int> cost(size_t((n + 1) * (m + 1)));
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return cost[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = 0; i <= n; ++i)
        at(i, 0) = int(2 * i);
    for (qsizetype j = 0; j <= m; ++j)
        at(0, j) = int(2 * j);
    // A cell needs its upper, left and diagonal neighbours, which this order has already filled.
    // For "leon" against "León" the diagonal adds 1, 0, 1 and 0, a total of 2.
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j)
            at(i, j) = std::min({at(i - 1, j - 1) + costOf(kindOf(typed[j - 1], right[i - 1])),
                                 at(i - 1, j) + 2, at(i, j - 1) + 2});
    QList<Step> steps;
    qsizetype i = n, j = m;
    // Walks from the last cell back to the first, asking at each cell which neighbour explains its
    // cost. The steps turn up last to first, hence the prepend.
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0) {
            const Kind k = kindOf(typed[j - 1], right[i - 1]);
            // On a tie the diagonal wins. Swapped neighbours, as in "Huas" for "Haus", cost 4
            // either way and so come out as two Wrong steps, not as an Extra and a Missing.
            if (at(i, j) == at(i - 1, j - 1) + costOf(k)) {
                steps.prepend({k, typed[j - 1], right[i - 1]});
                --i, --j;
                continue;
            }
        }
        // In column 0 the cost grows by 2 per row, so this test holds there and the else branch is
        // not entered with j at 0.
        if (i > 0 && at(i, j) == at(i - 1, j) + 2) {
            steps.prepend({Kind::Missing, QChar(), right[i - 1]});
            --i;
        } else {
            steps.prepend({Kind::Extra, typed[j - 1], QChar()});
            --j;
        }
    }
    return steps;
}

qsizetype leadingSpaces(const QString& s)
{
    return std::find_if_not(s.begin(), s.end(), isSpace) - s.begin();
}

qsizetype trailingSpaces(const QString& s)
{
    return std::find_if_not(s.rbegin(), s.rend(), isSpace) - s.rbegin();
}

// The spaces at one edge: those both have, and those only one has, outermost.
void edge(QList<Step>& steps, qsizetype right, qsizetype typed, bool atStart)
{
    // The surplus goes on the side away from the word. With two spaces typed and one expected, the
    // start gives Extra, Same and the end gives Same, Extra.
    QList<Step> out;
    const Step odd = typed > right ? Step{Kind::Extra, u' ', QChar()} : Step{Kind::Missing, QChar(), u' '};
    for (qsizetype k = 0; k < std::abs(typed - right); ++k)
        out.append(odd);
    const QList<Step> same(std::min(right, typed), Step{Kind::Same, u' ', u' '});
    if (atStart)
        steps.append(out + same);
    else
        steps.append(same + out);
}

struct Parts {
    QString right, typed;  // the words without their edge spaces
    qsizetype rightLead, rightTrail, typedLead, typedTrail;
};

Parts partsOf(const QString& right, const QString& typed)
{
    Parts p;
    p.rightLead = leadingSpaces(right);
    // A text of nothing but spaces counts them all as leading; counting them again as trailing
    // would take them off its length twice.
    p.rightTrail = p.rightLead == right.size() ? 0 : trailingSpaces(right);
    p.typedLead = leadingSpaces(typed);
    p.typedTrail = p.typedLead == typed.size() ? 0 : trailingSpaces(typed);
    p.right = right.mid(p.rightLead, right.size() - p.rightLead - p.rightTrail);
    p.typed = typed.mid(p.typedLead, typed.size() - p.typedLead - p.typedTrail);
    return p;
}

QString spaces(qsizetype typed, qsizetype right, const QString& where)
{
    // Callers pass counts that differ, so k is at least 1. Two typed and none expected at the end
    // gives "mit 2 Leerzeichen am Ende".
    const qsizetype k = std::abs(typed - right);
    if (typed > right)
        return k == 1 ? QStringLiteral("mit einem Leerzeichen ") + where
                      : QStringLiteral("mit %1 Leerzeichen ").arg(k) + where;
    return k == 1 ? QStringLiteral("ohne das Leerzeichen ") + where
                  : QStringLiteral("ohne die %1 Leerzeichen ").arg(k) + where;
}

QString letter(QChar c)
{
    return c.isSpace() ? QStringLiteral("Leerzeichen") : QString(c);
}

// Expects a step other than Same, which the default branch would word as one letter "statt"
// itself.
QString said(const Step& s)
{
    switch (s.kind) {
        case Kind::Missing:
            return s.right.isSpace() ? QStringLiteral("ein Leerzeichen fehlt") : letter(s.right) + " fehlt";
        case Kind::Extra:
            return s.typed.isSpace() ? QStringLiteral("ein Leerzeichen zu viel")
                                     : letter(s.typed) + " zu viel";
        case Kind::Capital:
            return QString(s.typed) + (s.typed.isUpper() ? " groß statt klein" : " klein statt groß");
        default:
            return letter(s.typed) + " statt " + letter(s.right);
    }
}

}  // namespace

QList<Step> difference(const QByteArray& expectedBytes, const QByteArray& answerBytes)
{
    const Parts p = partsOf(cp1252::decode(expectedBytes), cp1252::decode(answerBytes));
    QList<Step> steps;
    // Start, word, end: the steps must follow reading order. Since align gets the words without
    // edge spaces, it cannot pair such a space with a letter.
    edge(steps, p.rightLead, p.typedLead, true);
    steps.append(align(p.right, p.typed));
    edge(steps, p.rightTrail, p.typedTrail, false);
    return steps;
}

QString spoken(const QByteArray& expectedBytes, const QByteArray& answerBytes)
{
    if (expectedBytes == answerBytes)
        return {};
    const QString right = cp1252::decode(expectedBytes);
    if (answerBytes.isEmpty())
        return QStringLiteral("keine Antwort statt ") + right;
    const Parts p = partsOf(right, cp1252::decode(answerBytes));
    QStringList edges;
    if (p.typedLead != p.rightLead)
        edges << spaces(p.typedLead, p.rightLead, QStringLiteral("am Anfang"));
    if (p.typedTrail != p.rightTrail)
        edges << spaces(p.typedTrail, p.rightTrail, QStringLiteral("am Ende"));
    // With equal words the spaces are the whole difference, so there is no "statt" to say.
    if (p.typed == p.right)
        return p.right + u' ' + edges.join(QStringLiteral(" und "));
    const QString typed = p.typed.isEmpty() ? QStringLiteral("nur Leerzeichen") : p.typed;
    QString text = typed + QStringLiteral(" statt ") + p.right;
    // A word that is wrong as a whole is said as a whole.
    const QString why = note(expectedBytes, answerBytes);
    // Without a note the words are too far apart for single letters to help.
    if (p.typed.isEmpty() || why.isEmpty())
        return text;
    // For "HAUS" instead of "haus" four items are collected, more than the limit of three. They
    // give way to the note's text behind its colon and blank, "Groß-/Kleinschreibung".
    QStringList items;
    for (const Step& s : align(p.right, p.typed))
        if (s.kind != Kind::Same)
            items << said(s);
    // Many letters of one kind are said by their kind: "Groß-/Kleinschreibung".
    if (items.size() > 3)
        items = {why.mid(why.indexOf(u':') + 2)};
    text += QStringLiteral(": ") + items.join(QStringLiteral(", "));
    // A slip can coincide with an edge space: "abc " for "abcd" is noted as one wrong letter, but
    // said as "d fehlt, mit einem Leerzeichen am Ende".
    if (!edges.isEmpty())
        text += QStringLiteral(", ") + edges.join(QStringLiteral(" und "));
    return text;
}

}  // namespace near_miss
