/*
 * Turns a file's raw entries into pairs fit for the lists and decides which lists they go to,
 * without touching a data file. prepare() cleans the words, skips entries that lack one and gives
 * each lesson a list name; dropPresent() can then take out what a list already holds; place()
 * distributes the rest according to the headers it is given. place() is all or nothing: a plan has
 * either additions for everything or a noRoom text and no additions. Words and names are bytes
 * after cleaning and are decoded from cp1252 for comparison and messages.
 */
#include "exchange/placement.h"

#include "exchange/html_text.h"
#include "exchange/words.h"
#include "model/cp1252.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace exchange {

namespace {

const QString kNative = QStringLiteral("deutsches Wort");
const QString kForeign = QStringLiteral("fremdes Wort");

// One side of an entry through the rules; the report line when it changed.
QByteArray cleanSide(const QString& asInFile, bool html, const QString& where, const QString& side,
                     QStringList& report)
{
    QString text = asInFile;
    QStringList before;
    if (html) {
        text = htmlToText(asInFile);
        if (text != asInFile)
            before << QStringLiteral("HTML entfernt");
    }
    // Runs on the text after the HTML step, so that step's note goes in front of the other
    // changes. A word that ends up empty gets no line here: prepare() reports the whole entry as
    // skipped.
    CleanWord clean = cleanWord(text);
    clean.changes = before + clean.changes;
    if (!clean.word.isEmpty() && !clean.changes.isEmpty())
        report << changeLine(where, side, asInFile, clean);
    return clean.word;
}

QString listLabel(int list, const QByteArray& name)
{
    return QStringLiteral("Liste %1 %2").arg(list).arg(quoted(cp1252::decode(name)));
}

}  // namespace

bool isGenericLessonName(const QString& name)
{
    // What programs call a lesson nobody named: KWordQuiz's and Parley's
    // "Default Lesson", Anki's "Default" deck, a bare "Lektion" without its number.
    static const QSet<QString> generic = [] {
        QSet<QString> s;
        for (const char* n :
             {"",           "default lesson", "default",      "default deck", "standard",  "standardlektion",
              "lektion",    "lesson",         "neue lektion", "new lesson",   "unbenannt", "untitled",
              "ohne titel", "ohne namen",     "no name",      "liste",        "list",      "neue liste",
              "new list",   "deck",           "vokabeln",     "vocabulary",   "import"})
            s.insert(QString::fromUtf8(n));
        return s;
    }();
    // simplified() trims and folds inner runs of whitespace, so "  Default   Lesson " matches;
    // names added to the set must be in lower case. The empty name is in it, so a nameless lesson
    // counts too, while "Lektion 3" does not.
    return generic.contains(name.simplified().toLower());
}

QByteArray continuedName(const QByteArray& name, int part)
{
    const QByteArray suffix = " (" + QByteArray::number(part) + ')';
    // The name gives way, not the number, so the result stays within kWordLength. For part 2 the
    // suffix " (2)" takes 4 bytes. cp1252 has one byte per character, so the cut cannot split one;
    // blanks left at the cut are dropped to keep a single space before the bracket.
    QByteArray cut = name.left(word_lists::kWordLength - suffix.size());
    while (!cut.isEmpty() && cut.back() == ' ')
        cut.chop(1);
    return cut + suffix;
}

QString pairsText(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
}

namespace {

QSet<QByteArray> keysOf(const QList<word_lists::Pair>& pairs)
{
    // The zero byte between the words keeps "ab" + "c" apart from "a" + "bc". Pairs match byte for
    // byte, so a difference in case makes a different pair.
    QSet<QByteArray> keys;
    for (const word_lists::Pair& p : pairs)
        keys.insert(p.native + '\0' + p.foreign);
    return keys;
}

}  // namespace

int presentCount(const QList<Lesson>& lessons, const QList<word_lists::Pair>& existing)
{
    // Uses the same key as dropPresent(), so the count equals what that would remove, but leaves
    // the lessons alone.
    const QSet<QByteArray> keys = keysOf(existing);
    int n = 0;
    for (const Lesson& l : lessons)
        for (const word_lists::Pair& p : l.pairs)
            n += keys.contains(p.native + '\0' + p.foreign) ? 1 : 0;
    return n;
}

int dropPresent(QList<Lesson>& lessons, const QList<word_lists::Pair>& existing, QStringList& report)
{
    // Only the list's own pairs are compared: a pair that stands twice in the file but not in the
    // list is kept twice.
    const QSet<QByteArray> keys = keysOf(existing);
    int n = 0;
    for (Lesson& l : lessons)
        l.pairs.removeIf([&](const word_lists::Pair& p) {
            if (!keys.contains(p.native + '\0' + p.foreign))
                return false;
            report << QStringLiteral("Steht schon in der Liste, übersprungen: %1 | %2")
                          .arg(quoted(cp1252::decode(p.native)), quoted(cp1252::decode(p.foreign)));
            ++n;
            return true;
        });
    // Emptied lessons have to go, because ImportPlan::nothingLeft() asks whether any lesson
    // remains. Only the lessons change here; the return value tells how many pairs went.
    lessons.removeIf([](const Lesson& l) { return l.pairs.isEmpty(); });
    return n;
}

Prepared prepare(const Source& source)
{
    Prepared out;
    out.report = source.notes;
    for (const SourceLesson& lesson : source.lessons) {
        Lesson l{lesson.name, {}, {}};
        for (const SourceEntry& e : lesson.entries) {
            const QString where = whereOf(e);
            const QByteArray native = cleanSide(e.native, source.html, where, kNative, out.report);
            const QByteArray foreign = cleanSide(e.foreign, source.html, where, kForeign, out.report);
            // Tested after cleaning, so a side made up only of what the rules remove counts as
            // missing. The message quotes the words as the file has them, to make the entry easy
            // to find.
            if (native.isEmpty() || foreign.isEmpty()) {
                const QString missing = native.isEmpty() && foreign.isEmpty()
                                            ? QStringLiteral("beide Wörter fehlen")
                                        : native.isEmpty() ? QStringLiteral("das deutsche Wort fehlt")
                                                           : QStringLiteral("das fremde Wort fehlt");
                out.report << QStringLiteral("%1: übersprungen, %2 (%3 | %4)")
                                  .arg(where, missing, quoted(e.native), quoted(e.foreign));
                continue;
            }
            l.pairs.append({native, foreign});
        }
        // A lesson without a usable pair takes up no list, and its name is not mentioned in the
        // report.
        if (l.pairs.isEmpty())
            continue;
        CleanWord name = cleanWord(lesson.name);
        // Wortquell's own export keeps every name: it is the list's.
        const QString fallback =
            source.fallbackName.trimmed().isEmpty() ? QStringLiteral("Import") : source.fallbackName;
        // Cleaned like a word, since it may become a list name. Cleaning can leave nothing, hence
        // the second fallback.
        CleanWord fileName = cleanWord(fallback);
        if (fileName.word.isEmpty())
            fileName.word = "Import";
        // A lesson "Default" with the fallback "Tiere" gives the list "Tiere". If both names are
        // already the same there is nothing to replace or report.
        if (!source.own && fileName.word != name.word && isGenericLessonName(cp1252::decode(name.word))) {
            // No list goes without a name of its own: it takes the file's.
            name = fileName;
            out.report << (lesson.name.trimmed().isEmpty()
                               ? QStringLiteral("Lektion %1 hat keinen Namen: Die Liste heißt %2.")
                               : QStringLiteral("Lektion %1 hat keinen eigenen Namen: Die Liste heißt %2."))
                              .arg(quoted(lesson.name), quoted(cp1252::decode(name.word)));
            // These are the changes made to the fallback name; left in, they would be reported
            // below as changes to the lesson's name.
            name.changes.clear();
        }
        l.listName = name.word;
        if (!name.changes.isEmpty())
            out.report << QStringLiteral("Lektion %1: %2 → %3")
                              .arg(quoted(lesson.name), name.changes.join(QStringLiteral(", ")),
                                   quoted(cp1252::decode(name.word)));
        out.pairs += int(l.pairs.size());
        out.lessons.append(l);
    }
    return out;
}

Plan place(const QList<word_lists::Header>& headers, const QList<Lesson>& lessons, Target target)
{
    Plan plan;
    // Lists count from 1, headers from 0.
    auto countOf = [&](int list) { return headers.value(list - 1).count; };
    auto nameOf = [&](int list) { return headers.value(list - 1).name; };
    const int max = word_lists::kMaxPairs;

    // Appending joins all lessons into the one list in file order. Their names are not used, and
    // the addition's name stays unset.
    if (target.append) {
        word_lists::Addition a;
        a.list = target.list;
        for (const Lesson& l : lessons)
            a.pairs += l.pairs;
        const int count = countOf(target.list);
        // A list already above the limit has 0 free places, not a negative number, which would
        // also show up in the message.
        const int free = std::max(0, max - count);
        if (a.pairs.size() > free) {
            plan.noRoom = QStringLiteral(
                              "Kein Platz: %1 hat %2 und nimmt noch %3 auf, die Datei bringt %4. "
                              "Es wurde nichts geschrieben.")
                              .arg(listLabel(target.list, nameOf(target.list)), pairsText(count),
                                   pairsText(free), pairsText(a.pairs.size()));
            return plan;
        }
        const QString list = listLabel(target.list, nameOf(target.list));
        const QString after = pairsText(count + a.pairs.size());
        plan.report
            << QStringLiteral("%1: %2 angehängt, jetzt %3.").arg(list, pairsText(a.pairs.size()), after);
        // The same statement in the future tense, for showing before the import; `report` is for
        // afterwards.
        plan.ahead << QStringLiteral("%1: %2 %3 angehängt, dann %4.")
                          .arg(list, pairsText(a.pairs.size()),
                               a.pairs.size() == 1 ? QStringLiteral("wird") : QStringLiteral("werden"),
                               after);
        plan.additions.append(a);
        plan.fits = true;
        return plan;
    }

    // With no list asked for and none empty, the start lies behind the last list, so the search
    // below finds nothing and the shorter message is chosen.
    const int start =
        target.list != 0 ? target.list : firstEmptyList(headers).value_or(word_lists::kLastList + 1);
    // Lists in use are passed over, so the lists of one import need not be neighbours.
    QList<int> empty;
    for (int list = start; list <= word_lists::kLastList; ++list)
        if (countOf(list) == 0)
            empty.append(list);
    int needed = 0;
    // Rounded up for each lesson by itself, as no two lessons share a list. If a list held 100
    // pairs, a lesson of 250 would need 3 lists, and two lessons of 10 would need 2.
    for (const Lesson& l : lessons)
        needed += int((l.pairs.size() + max - 1) / max);
    if (needed > empty.size()) {
        const QString lists =
            needed == 1 ? QStringLiteral("eine leere Liste") : QStringLiteral("%1 leere Listen").arg(needed);
        if (empty.isEmpty() && target.list == 0)
            plan.noRoom = QStringLiteral(
                              "Kein Platz: Die Datei braucht %1, die Sprache hat keine leere Liste mehr. "
                              "Es wurde nichts geschrieben.")
                              .arg(lists);
        else
            plan.noRoom = QStringLiteral(
                              "Kein Platz: Die Datei braucht %1, ab Liste %2 sind nur %3 leer. "
                              "Es wurde nichts geschrieben.")
                              .arg(lists)
                              .arg(start)
                              .arg(empty.size());
        return plan;
    }
    int next = 0;
    for (const Lesson& l : lessons) {
        // Cuts the lesson into the same slices `needed` counted, so empty[next++] cannot run past
        // the end. The second slice starts at max and is named as part 2.
        for (qsizetype from = 0; from < l.pairs.size(); from += max) {
            word_lists::Addition a;
            a.list = empty[next++];
            a.pairs = l.pairs.mid(from, max);
            // A further list of the lesson can be told apart from the first.
            a.name = from > 0 ? continuedName(l.listName, int(from / max) + 1) : l.listName;
            plan.report << QStringLiteral("%1: %2 aus Lektion %3%4.")
                               .arg(listLabel(a.list, *a.name), pairsText(a.pairs.size()), quoted(l.name),
                                    from > 0 ? QStringLiteral(" (Fortsetzung)") : QString());
            plan.additions.append(a);
        }
    }
    // These lines have no tense, so they serve before the import as well as after it.
    plan.ahead = plan.report;
    plan.fits = true;
    return plan;
}

std::optional<int> firstEmptyList(const QList<word_lists::Header>& headers)
{
    // Only the pair count matters: a list that has a name but no pairs is empty too.
    for (int list = word_lists::kFirstList; list <= word_lists::kLastList; ++list)
        if (headers.value(list - 1).count == 0)
            return list;
    return std::nullopt;
}

}  // namespace exchange
