#include "exchange/words.h"

#include "model/cp1252.h"
#include "model/data_folder.h"

namespace exchange {

namespace {

// A line break or tab inside a word would break the list line and the TSV file.
bool replaceControls(QString& text)
{
    bool any = false;
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char(' ');
            any = true;
        }
    return any;
}

}  // namespace

CleanWord cleanWord(const QString& asInFile)
{
    CleanWord out;
    // Decomposed umlauts (common in files from macOS) are the same text to the
    // reader and would otherwise turn into "a?".
    QString text = asInFile.normalized(QString::NormalizationForm_C);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));  // one line break, one space
    if (replaceControls(text))
        out.changes << QStringLiteral("Steuerzeichen durch Leerzeichen ersetzt");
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
        else if (c.category() == QChar::Other_Control)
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
