// What the quiz can say of a wrong answer that is almost right: one row per
// kind of difference, and the answers that are plainly wrong; the marked
// difference letter by letter, and what a screen reader says of it.

#include "model/near_miss.h"

#include <QTest>

// Checks three views of a wrong answer against tables of words: a short note, a step-by-step
// difference and a sentence to be spoken. Qt Test runs each slot ending in _data first to fill a
// table, then calls the slot of the matching name once per row. The bodies stand after the
// anonymous namespace because they use its helper and its sample words.
class TestNearMiss : public QObject {
    Q_OBJECT
private slots:
    void note_data();
    void note();
    void difference_data();
    void difference();
    void spoken_data();
    void spoken();
};

namespace {

// The steps in one line: a letter both have as itself, {-r} missing, {+t}
// extra, {t/r} wrong, {t^r} the other case, {t~r} another accent.
QString shown(const QList<near_miss::Step>& steps)
{
    using Kind = near_miss::Step::Kind;
    QString out;
    for (const near_miss::Step& s : steps) {
        // There is no default case: a kind without its own branch would vanish from the text, so a
        // new kind needs a form here.
        switch (s.kind) {
            case Kind::Same:
                out += s.typed;
                break;
            case Kind::Missing:
                out += QStringLiteral("{-") + s.right + u'}';
                break;
            case Kind::Extra:
                out += QStringLiteral("{+") + s.typed + u'}';
                break;
            case Kind::Wrong:
                // The typed letter comes first and the right one second, so cosa for casa gives
                // c{o/a}sa. QString around the typed letter makes the first + join strings, since
                // its left side is a bare character.
                out += u'{' + QString(s.typed) + u'/' + s.right + u'}';
                break;
            case Kind::Capital:
                out += u'{' + QString(s.typed) + u'^' + s.right + u'}';
                break;
            case Kind::Accent:
                out += u'{' + QString(s.typed) + u'~' + s.right + u'}';
                break;
        }
    }
    return out;
}

// The words of the rehearsal a new user tried, in Windows-1252.
const QByteArray kRaton = "rat\xF3n";
const QByteArray kLeon = "le\xF3n";
const QByteArray kPajaro = "p\xE1jaro";
// The literal is split because a is a hex digit: written in one piece, the escape would swallow it
// and no longer be the single byte F1.
const QByteArray kArana =
    "ara\xF1"
    "a";

}  // namespace

void TestNearMiss::note_data()
{
    // Every row must supply its values in this column order and with these types, and QFETCH finds
    // them by these names.
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    // Qt Test stores a bare literal as a QString, which fits this column; the two word columns
    // need the explicit QByteArray.
    QTest::addColumn<QString>("note");
    // Windows-1252: \xE9 é, \xC9 É, \xDF ß, \x9C œ, \x8C Œ.
    QTest::newRow("same") << QByteArray("maison") << QByteArray("maison") << "";
    QTest::newRow("space at the end")
        << QByteArray("maison") << QByteArray("maison ") << "Fast richtig: Leerzeichen am Ende";
    QTest::newRow("space at the start")
        << QByteArray("maison") << QByteArray("  maison") << "Fast richtig: Leerzeichen am Anfang";
    // The tab at the end counts as a space like the one in front, while the space between la and
    // maison belongs to the word.
    QTest::newRow("spaces on both sides") << QByteArray("la maison") << QByteArray(" la maison\t")
                                          << "Fast richtig: Leerzeichen am Anfang und am Ende";
    // Only spaces at the edges have their own wording; one inside the word is treated as a letter
    // too many.
    QTest::newRow("a space inside is a slip")
        << QByteArray("Hausboot") << QByteArray("Haus boot") << "Fast richtig: ein Buchstabe zu viel";
    QTest::newRow("case") << QByteArray("Paris") << QByteArray("paris")
                          << "Fast richtig: Groß-/Kleinschreibung";
    // The capital is byte C9 and the small letter E9, so ignoring case has to work beyond ASCII.
    QTest::newRow("case of an accented letter")
        << QByteArray("\xC9t\xE9") << QByteArray("\xE9t\xE9") << "Fast richtig: Groß-/Kleinschreibung";
    QTest::newRow("accent left out") << QByteArray("caf\xE9") << QByteArray("cafe")
                                     << "Fast richtig: Akzente";
    QTest::newRow("accent the wrong way")
        << QByteArray("p\xE8re") << QByteArray("p\xE9re") << "Fast richtig: Akzente";
    // One letter stands against two here, so the lengths differ, yet this must come out as an
    // accent matter and not as an extra letter.
    QTest::newRow("ligature written out") << QByteArray(
                                                 "c\x9C"
                                                 "ur")
                                          << QByteArray("coeur") << "Fast richtig: Akzente";
    // As with the ligature, ss for the sharp s is no extra letter. The literal is split because
    // the e after the escape is a hex digit.
    QTest::newRow("sharp s as ss") << QByteArray(
                                          "Stra\xDF"
                                          "e")
                                   << QByteArray("Strasse") << "Fast richtig: Akzente";
    // The first letter differs in case and accent, the last in accent alone; the note names both
    // kinds once.
    QTest::newRow("case and accents")
        << QByteArray("\xC9t\xE9") << QByteArray("ete") << "Fast richtig: Groß-/Kleinschreibung und Akzente";
    QTest::newRow("letter missing") << QByteArray("house") << QByteArray("hose")
                                    << "Fast richtig: ein Buchstabe fehlt";
    QTest::newRow("last letter missing")
        << QByteArray("house") << QByteArray("hous") << "Fast richtig: ein Buchstabe fehlt";
    QTest::newRow("letter too many") << QByteArray("house") << QByteArray("housse")
                                     << "Fast richtig: ein Buchstabe zu viel";
    QTest::newRow("letter wrong") << QByteArray("house") << QByteArray("hoose")
                                  << "Fast richtig: ein Buchstabe falsch";
    // Compared place by place, two letters are wrong, but the swap of neighbours is recognised as
    // a single slip.
    QTest::newRow("neighbours swapped")
        << QByteArray("house") << QByteArray("hosue") << "Fast richtig: zwei Buchstaben vertauscht";
    QTest::newRow("first two swapped")
        << QByteArray("the") << QByteArray("hte") << "Fast richtig: zwei Buchstaben vertauscht";
    // Two separate slips, o for u and an extra e, already make the answer plainly wrong.
    QTest::newRow("two slips") << QByteArray("house") << QByteArray("hoosee") << "";
    QTest::newRow("swapped with a gap") << QByteArray("house") << QByteArray("heusn") << "";
    QTest::newRow("another word") << QByteArray("house") << QByteArray("maison") << "";
    // One wrong letter is half of this word, so the rule that accepts hoose for house must not
    // apply.
    QTest::newRow("short words: one letter is another word") << QByteArray("le") << QByteArray("la") << "";
    QTest::newRow("nothing typed") << QByteArray("house") << QByteArray("") << "";
    QTest::newRow("only spaces typed") << QByteArray("house") << QByteArray("   ") << "";
}

void TestNearMiss::note()
{
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(QString, note);
    // The fetched variable hides the member function of the same name, so the namespace has to be
    // spelled out. The right word is passed first, the typed one second.
    QCOMPARE(near_miss::note(expected, answer), note);
}

void TestNearMiss::difference_data()
{
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("steps");
    // Words go in as Windows-1252 bytes and steps come out as Unicode text, so the single byte F3
    // must appear as one ó.
    QTest::newRow("same") << kRaton << kRaton << QStringLiteral("ratón");
    QTest::newRow("space at the end") << kRaton << kRaton + ' ' << QStringLiteral("ratón{+ }");
    // Each space is a step of its own; a run of them is not merged.
    QTest::newRow("two spaces at the start") << kRaton << "  " + kRaton << QStringLiteral("{+ }{+ }ratón");
    // Spaces in the stored word count as well, so leaving one out is a missing step.
    QTest::newRow("the word's own space left out")
        << QByteArray(" la") << QByteArray("la") << QStringLiteral("{- }la");
    QTest::newRow("one of two spaces at the end")
        << QByteArray("la  ") << QByteArray("la ") << QStringLiteral("la {- }");
    QTest::newRow("wrong capital") << kLeon << QByteArray("Le\xF3n") << QStringLiteral("{L^l}eón");
    QTest::newRow("missing accent") << kPajaro << QByteArray("pajaro") << QStringLiteral("p{a~á}jaro");
    QTest::newRow("tilde left out") << kArana << QByteArray("arana") << QStringLiteral("ara{n~ñ}a");
    // O for ó differs in case and accent at once, but a letter gets one step, and the accent takes
    // precedence.
    QTest::newRow("capital and accent")
        << kLeon << QByteArray("LEON") << QStringLiteral("{L^l}{E^e}{O~ó}{N^n}");
    // Either l could be the missing one; the mark goes on the first, after caba. The double t and
    // double r below follow the same rule.
    QTest::newRow("missing letter") << QByteArray("caballo") << QByteArray("cabalo")
                                    << QStringLiteral("caba{-l}lo");
    QTest::newRow("extra letter") << QByteArray("gato") << QByteArray("gatto") << QStringLiteral("ga{+t}to");
    QTest::newRow("one of a double letter")
        << QByteArray("perro") << QByteArray("pero") << QStringLiteral("pe{-r}ro");
    QTest::newRow("another letter") << QByteArray("casa") << QByteArray("cosa") << QStringLiteral("c{o/a}sa");
    QTest::newRow("nothing typed") << QByteArray("pez") << QByteArray() << QStringLiteral("{-p}{-e}{-z}");
    QTest::newRow("edge and inside") << kLeon << QByteArray(" Le\xF3n") << QStringLiteral("{+ }{L^l}eón");
}

void TestNearMiss::difference()
{
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(QString, steps);
    // Comparing the steps as one string lets a failing row print both sequences in readable form.
    QCOMPARE(shown(near_miss::difference(expected, answer)), steps);
}

void TestNearMiss::spoken_data()
{
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("same") << kRaton << kRaton << QString();
    QTest::newRow("space at the end") << kRaton << kRaton + ' ' << "ratón mit einem Leerzeichen am Ende";
    // One space is spoken as a word, two or more as a numeral, and each end is counted separately.
    QTest::newRow("spaces on both sides")
        << kRaton << "  " + kRaton + ' '
        << "ratón mit 2 Leerzeichen am Anfang und mit einem Leerzeichen am Ende";
    QTest::newRow("the word's own space left out")
        << QByteArray("la ") << QByteArray("la") << "la ohne das Leerzeichen am Ende";
    QTest::newRow("wrong capital") << kLeon << QByteArray("Le\xF3n") << "León statt león: L groß statt klein";
    QTest::newRow("lower case for a capital")
        << QByteArray("Paris") << QByteArray("paris") << "paris statt Paris: p klein statt groß";
    QTest::newRow("missing accent") << kPajaro << QByteArray("pajaro") << "pajaro statt pájaro: a statt á";
    QTest::newRow("missing letter") << QByteArray("caballo") << QByteArray("cabalo")
                                    << "cabalo statt caballo: l fehlt";
    QTest::newRow("extra letter") << QByteArray("gato") << QByteArray("gatto")
                                  << "gatto statt gato: t zu viel";
    // The space is named in words, since the character itself would not be heard.
    QTest::newRow("extra space inside") << QByteArray("Hausboot") << QByteArray("Haus boot")
                                        << "Haus boot statt Hausboot: ein Leerzeichen zu viel";
    // All five letters differ in case, so one general phrase replaces a list of letters.
    QTest::newRow("capitals throughout")
        << QByteArray("perro") << QByteArray("PERRO") << "PERRO statt perro: Groß-/Kleinschreibung";
    // With a slip and an edge space together, only the two words are spoken: no detail follows,
    // and the space is dropped.
    QTest::newRow("slip and a space") << QByteArray("gato") << QByteArray("gatto ") << "gatto statt gato";
    QTest::newRow("another word") << QByteArray("perro") << QByteArray("gato") << "gato statt perro";
    // An empty answer would leave a gap before statt, so a phrase takes its place; an answer of
    // spaces alone gets a different one.
    QTest::newRow("nothing typed") << QByteArray("perro") << QByteArray() << "keine Antwort statt perro";
    QTest::newRow("only spaces typed")
        << QByteArray("perro") << QByteArray("  ") << "nur Leerzeichen statt perro";
}

void TestNearMiss::spoken()
{
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);
    QCOMPARE(near_miss::spoken(expected, answer), text);
}

// This main creates a QCoreApplication, so the test runs without a display. The moc file included
// after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestNearMiss)
#include "test_near_miss.moc"
