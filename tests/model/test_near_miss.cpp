// What the quiz can say of a wrong answer that is almost right: one row per
// kind of difference, and the answers that are plainly wrong.

#include "model/near_miss.h"

#include <QTest>

// Checks the German hint that near_miss::note gives for an expected word and a typed answer, with
// an empty string where there is no hint to give. Qt Test runs note once for each row of
// note_data, and the full text is compared. Both words go in as Windows-1252 bytes while the hint
// comes back as a QString.
class TestNearMiss : public QObject {
    Q_OBJECT
private slots:
    void note_data();
    void note();
};

void TestNearMiss::note_data()
{
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("note");
    // Windows-1252: \xE9 é, \xC9 É, \xDF ß, \x9C œ, \x8C Œ.
    QTest::newRow("same") << QByteArray("maison") << QByteArray("maison") << "";
    QTest::newRow("space at the end")
        << QByteArray("maison") << QByteArray("maison ") << "Fast richtig: Leerzeichen am Ende";
    QTest::newRow("space at the start")
        << QByteArray("maison") << QByteArray("  maison") << "Fast richtig: Leerzeichen am Anfang";
    // The tab after the word counts as a space at the end.
    QTest::newRow("spaces on both sides") << QByteArray("la maison") << QByteArray(" la maison\t")
                                          << "Fast richtig: Leerzeichen am Anfang und am Ende";
    // Only outer spaces get a hint of their own; inside the word the space is one character more
    // than expected.
    QTest::newRow("a space inside is a slip")
        << QByteArray("Hausboot") << QByteArray("Haus boot") << "Fast richtig: ein Buchstabe zu viel";
    QTest::newRow("case") << QByteArray("Paris") << QByteArray("paris")
                          << "Fast richtig: Groß-/Kleinschreibung";
    QTest::newRow("case of an accented letter")
        << QByteArray("\xC9t\xE9") << QByteArray("\xE9t\xE9") << "Fast richtig: Groß-/Kleinschreibung";
    QTest::newRow("accent left out") << QByteArray("caf\xE9") << QByteArray("cafe")
                                     << "Fast richtig: Akzente";
    QTest::newRow("accent the wrong way")
        << QByteArray("p\xE8re") << QByteArray("p\xE9re") << "Fast richtig: Akzente";
    // One byte stands against two letters, so the lengths differ and it still counts as an accent,
    // not as a letter too many.
    QTest::newRow("ligature written out") << QByteArray(
                                                 "c\x9C"
                                                 "ur")
                                          << QByteArray("coeur") << "Fast richtig: Akzente";
    // The literal is split because a hex escape takes in each hex digit that follows, and the e
    // after \xDF is one.
    QTest::newRow("sharp s as ss") << QByteArray(
                                          "Stra\xDF"
                                          "e")
                                   << QByteArray("Strasse") << "Fast richtig: Akzente";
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
    // Compared place by place, house and hosue differ twice, yet the exchange of s and u is
    // reported as a single slip.
    QTest::newRow("neighbours swapped")
        << QByteArray("house") << QByteArray("hosue") << "Fast richtig: zwei Buchstaben vertauscht";
    QTest::newRow("first two swapped")
        << QByteArray("the") << QByteArray("hte") << "Fast richtig: zwei Buchstaben vertauscht";
    // A wrong letter and an extra one: u became o, and a second e was added.
    QTest::newRow("two slips") << QByteArray("house") << QByteArray("hoosee") << "";
    QTest::newRow("swapped with a gap") << QByteArray("house") << QByteArray("heusn") << "";
    QTest::newRow("another word") << QByteArray("house") << QByteArray("maison") << "";
    // le and la differ by one letter just as house and hoose do, but with two letters no hint is
    // given.
    QTest::newRow("short words: one letter is another word") << QByteArray("le") << QByteArray("la") << "";
    QTest::newRow("nothing typed") << QByteArray("house") << QByteArray("") << "";
    // Spaces around the right word earn a hint, spaces alone do not.
    QTest::newRow("only spaces typed") << QByteArray("house") << QByteArray("   ") << "";
}

void TestNearMiss::note()
{
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, answer);
    QFETCH(QString, note);
    QCOMPARE(near_miss::note(expected, answer), note);
}

QTEST_GUILESS_MAIN(TestNearMiss)
#include "test_near_miss.moc"
