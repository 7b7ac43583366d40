#include "exchange/source.h"

#include "exchange/delimited.h"
#include "exchange/kvtml.h"

#include <QFileInfo>
#include <algorithm>

namespace exchange {

QString whereOf(const SourceEntry& entry)
{
    if (entry.number > 0)
        return QStringLiteral("Eintrag %1 (Zeile %2)").arg(entry.number).arg(entry.line);
    return QStringLiteral("Zeile %1").arg(entry.line);
}

QString fileLessonName(const QString& fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

void checkSides(int count, Sides sides)
{
    if (count < 2)
        throw InvalidFile(
            QStringLiteral("Nichts zu importieren: Die Datei enthält %1.")
                .arg(count == 1 ? QStringLiteral("nur eine Sprache") : QStringLiteral("keine Sprache")));
    const int wanted = std::max(sides.native, sides.foreign);
    if (wanted > count)
        throw InvalidFile(QStringLiteral("Die Datei enthält nur %1 Sprachen; Sprache %2 gibt es darin nicht.")
                              .arg(count)
                              .arg(wanted));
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
    const QByteArray rest = bytes.mid(i, 9);
    return rest.startsWith("<?xml") || rest.startsWith("<!--") || rest.startsWith("<!DOCTYPE") ||
           rest.startsWith("<kvtml");
}

}  // namespace

Source readSource(const QByteArray& bytes, const QString& fileName, Sides sides)
{
    if (sides.native < 1 || sides.foreign < 1 || sides.native == sides.foreign)
        throw InvalidFile(QStringLiteral("Es müssen zwei verschiedene Sprachen der Datei gewählt werden."));
    if (looksLikeXml(bytes))
        return readKvtml(bytes, fileName, sides);
    return readDelimited(bytes, fileName, sides);
}

}  // namespace exchange
