#include "exchange/words.h"

#include "model/cp1252.h"
#include "model/data_folder.h"

#include <vector>

namespace exchange {

namespace {

// "[" "]" "{" "}" cannot be typed in the program: those keys type Ç ¿ ç ¡.
// A pair of brackets is KWordQuiz's mark of the blank, so the word inside
// stays without it; a lone bracket and every brace become round ones.
void replaceBrackets(QString& text, QStringList& changes)
{
    std::vector<qsizetype> open;
    std::vector<bool> drop(size_t(text.size()), false);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('['))
            open.push_back(i);
        else if (text[i] == QLatin1Char(']') && !open.empty()) {
            drop[size_t(open.back())] = drop[size_t(i)] = true;
            open.pop_back();
        }
    }
    QString out;
    out.reserve(text.size());
    bool blanks = false, round = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (drop[size_t(i)]) {
            blanks = true;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            out += QLatin1Char('(');
            round = true;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            out += QLatin1Char(')');
            round = true;
        } else {
            out += c;
        }
    }
    if (blanks)
        changes << QStringLiteral("Lückenmarken [ ] entfernt");
    if (round)
        changes << QStringLiteral("eckige oder geschweifte Klammern durch runde ersetzt");
    text = out;
}

}  // namespace

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool replaceControls(QString& text)
{
    bool any = false;
    for (QChar& c : text)
        if (isControl(c)) {
            c = QLatin1Char(' ');
            any = true;
        }
    return any;
}

CleanWord cleanWord(const QString& asInFile)
{
    CleanWord out;
    // Decomposed umlauts (common in files from macOS) are the same text to the
    // reader and would otherwise turn into "a?".
    QString text = asInFile.normalized(QString::NormalizationForm_C);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // one line break, one space
    if (replaceControls(text))
        out.changes << QStringLiteral("Steuerzeichen durch Leerzeichen ersetzt");
    replaceBrackets(text, out.changes);
    const QString trimmed = text.trimmed();
    if (trimmed.size() != text.size())
        out.changes << QStringLiteral("Leerzeichen am Rand entfernt");
    if (trimmed.isEmpty())
        return out;
    QByteArray bytes = cp1252::encode(trimmed);
    if (cp1252::decode(bytes) != trimmed)
        out.changes << QStringLiteral("Zeichen ohne Windows-1252-Entsprechung durch ? ersetzt");
    if (bytes.size() > word_lists::kWordLength) {
        bytes = word_lists::cutWord(bytes);
        // A cut at a space would leave the word ending in one.
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
        out.changes << QStringLiteral("auf 30 Zeichen gekürzt");
    }
    out.word = bytes;
    return out;
}

QString quoted(const QString& text)
{
    // A report line stays one line: control characters are shown, not obeyed.
    QString shown;
    shown.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            shown += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            shown += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QStringLiteral("\\r");
        else if (isControl(c))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return QStringLiteral("„") + shown + QStringLiteral("“");
}

QString changeLine(const QString& where, const QString& side, const QString& asInFile, const CleanWord& clean)
{
    return QStringLiteral("%1: %2 %3: %4 → %5")
        .arg(where, side, quoted(asInFile), clean.changes.join(QStringLiteral(", ")),
             quoted(cp1252::decode(clean.word)));
}

}  // namespace exchange
