// Anki decks through the real module: every form of the file, the dummy
// collection beside a newer one, the reviews beside the pairs and the
// learning history they become, the field rules, bad input refused with
// nothing written, the import dialog's box and the command line.
// Fixtures: tools/make_decks.py (Anki's own schemas) and tools/make_npm_deck.sh.

#include "common/import_dialog.h"
#include "exchange/deck.h"
#include "exchange/deck/deck_text.h"
#include "exchange/importer.h"
#include "fixture.h"
#include "model/history_line.h"
#include "model/word_lists.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QProcess>
#include <QTest>
#include <ctime>

using exchange::Deck;
using exchange::DeckReview;
using exchange::ImportRequest;
using Status = exchange::ImportResult::Status;

namespace {

// This is 2023-11-14T22:13:20 UTC, 23:13:20 in Berlin. A review's id is its time in milliseconds,
// so the fixtures' ids are this number times 1000 plus whole days.
const qint64 kT0 = 1700000000;  // the fixtures' day one, in seconds

QString fixture(const QString& name)
{
    return QStringLiteral(DECK_FIXTURES "/") + name;
}

// Calls the reader directly, without importing anything. Sides left at their default let the
// reader pick the German field itself. A refused deck comes out as an exchange::Refusal, which the
// caller has to expect.
Deck readFixture(const QString& name, exchange::Sides sides = {})
{
    return exchange::readDeck(fileBytes(fixture(name)), name, sides);
}

QStringList lessonNames(const Deck& deck)
{
    QStringList names;
    for (const auto& l : deck.source.lessons)
        names << l.name;
    return names;
}

// Joins each entry as German, a bar and the foreign word, for example "der Apfel|la manzana". The
// order is that of the sides chosen, not of the fields in the deck.
QStringList pairsOf(const exchange::SourceLesson& lesson)
{
    QStringList out;
    for (const auto& e : lesson.entries)
        out << e.native + u'|' + e.foreign;
    return out;
}

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The learning history's lines in the working folder.
QStringList historyLines()
{
    // No history file counts as no lines, so a test can compare against an empty list without
    // looking for the file first.
    if (!QFile::exists(QString::fromLatin1(history::kFileName)))
        return {};
    return QString::fromUtf8(fileBytes(QString::fromLatin1(history::kFileName)))
        .split(u'\n', Qt::SkipEmptyParts);
}

// Imports into the working folder, so a WorkDir has to be alive in the calling test.
exchange::ImportResult importDeck(const QString& name, ImportRequest request = {})
{
    return exchange::importFile(here(), fixture(name), request);
}

ImportRequest inLanguage(int language, exchange::Sides sides = {})
{
    ImportRequest r;
    r.language = language;
    r.sides = sides;
    return r;
}

// The fixtures' reviews in Berlin, one hour ahead of UTC in November.
const QStringList kSpanishLines{"2023-11-15T23:13:20+01:00\t2\tder Apfel\tla manzana\t1\tD",
                                "2023-11-16T23:13:20+01:00\t2\tder Apfel\tla manzana\t0\tF",
                                "2023-11-18T23:13:20+01:00\t2\tder Apfel\tla manzana\t1\tD",
                                "2023-11-19T23:13:20+01:00\t2\tdie Straße\tla calle\t1\tD"};

// The child inherits this process's environment, above all the TZ set in initTestCase, and its
// current folder, which is the test's working folder. The history times it writes depend on the
// first, the place of its data files on the second.
Run wortquell(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(WORTQUELL_BINARY), args);
    if (!p.waitForFinished(60000))
        qFatal("wortquell did not finish");
    Run r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

// initTestCase comes first and sets two things for the whole process that the other slots count
// on: where the deck module is and which time zone applies. Tests that import make their own
// WorkDir, so no list or history carries over between them.
class TestDecks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyForm_data();
    void everyForm();
    void reviewsOfTheImportedCards();
    void aWholeCollection();
    void aDeckOfAnotherWriter();
    void sidesChooseTheFields();
    void germanSideFromTheWords();
    void fieldRules_data();
    void fieldRules();
    void cloze();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void controlCharactersLeaveTheName();
    void theCopyIsRemoved();
    void commandLineImport();
    void theProgramDoesNotLinkTheReader();
    void historyOfEachForm_data();
    void historyOfEachForm();
    void historyTimesAndSkips();
    void swappedSidesSwapTheDirection();
    void aSecondImportAppendsNothing();
    void withoutHistory();
    void aRefusedImportAppendsNothing();
    void theDialogsBox();
};

void TestDecks::initTestCase()
{
    // Decks are read by a module apart from the program, and its path has to be known before the
    // first deck is opened.
    exchange::useDeckModule(QStringLiteral(WORTQUELL_DECK_MODULE));
    // A zone with summer time, for this process and the programs it starts.
    qputenv("TZ", "Europe/Berlin");
    // Changing the variable alone does not make the C library take up the new zone in a process
    // already running; tzset reads it again. Programs started later get it through their
    // environment.
    tzset();
}

void TestDecks::everyForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    // The newest and the anki21 form carry the dummy collection.anki2 beside their own.
    QTest::newRow("collection.anki21b") << "spanisch.apkg"
                                        << "Anki-Deck (Schema 18)";
    // The three files hold the same cards in different forms, so everyForm can expect the same
    // lessons, notes and reviews from each and just the format line varies.
    QTest::newRow("collection.anki21") << "spanisch-anki21.apkg"
                                       << "Anki-Deck (Schema 11, collection.anki21)";
    QTest::newRow("collection.anki2") << "spanisch-anki2.apkg"
                                      << "Anki-Deck (Schema 11, collection.anki2)";
}

void TestDecks::everyForm()
{
    QFETCH(QString, file);
    QFETCH(QString, format);
    const Deck deck = readFixture(file);
    QCOMPARE(deck.source.format, format);
    QCOMPARE(lessonNames(deck), (QStringList{"Default", "Essen und Trinken im Alltag"}));
    QCOMPARE(pairsOf(deck.source.lessons[0]), QStringList{"guten Tag|buenos días"});
    QCOMPARE(pairsOf(deck.source.lessons[1]),
             (QStringList{"der Apfel|la manzana", "das Brot|el pan", "die Straße|la calle",
                          "das Flugzeug|el avión", "das Wasser|el agua", "der Käse|el queso",
                          "Kaffee & Milch|café con leche"}));
    // The two sides are named after the fields they came from, not after real languages.
    QCOMPARE(deck.source.languages, (QStringList{"Front", "Back"}));
    const QStringList& notes = deck.source.notes;
    QVERIFY(notes.contains(QStringLiteral("1 Lückentext-Notiz (Cloze) wurde übersprungen.")));
    QVERIFY(notes.contains(QStringLiteral("Weggelassen: 1 Bild und 1 Ton (Anki-Medien kommen nicht mit).")));
    QVERIFY(notes.contains(
        QStringLiteral("1 Wiederholung im Deck gehört zu keiner Karte und wurde übergangen.")));
    QVERIFY(notes.contains(QStringLiteral(
        "Notizart „Basic (and reversed card)“: Deutsch aus Feld 1 „Front“, die Fremdsprache aus Feld 2 "
        "„Back“ (kein Feld heißt Deutsch; nach den Wörtern: Artikel der/das/die, Großschreibung, Buchstaben "
        "ß/ä; Feld 2 „Back“: Artikel la/el, Akzente ó/é/í, Wörter con).")));
    // Five are the reviews of cards that became pairs. The one of a cloze card and the one
    // belonging to no card are already left out, while the one with ease 0 is still among them.
    QCOMPARE(deck.reviews.size(), 5);
}

void TestDecks::reviewsOfTheImportedCards()
{
    // The apple's two cards ("Basic (and reversed card)": card 1 asks field 1,
    // card 2 field 2), the street's first; neither the cloze's nor the one
    // of no card. Ease 0 stays: the history decides about it.
    const Deck deck = readFixture(QStringLiteral("spanisch.apkg"));
    const qint64 day = 86400 * 1000;
    // asks is the number of the field the card's question shows, counted from 1, not the side it
    // stands for. Which direction that means depends on which field was taken as German; here that
    // is field 1.
    struct Expected {
        qint64 id;
        int ease;
        int entry;
        int asks;
    };
    // entry counts from 0 within the lesson, so 0 is the apple and 2 the street. The apple's
    // reviews alternate between its two cards, which is why asks changes while entry does not.
    const QList<Expected> expected{{kT0 * 1000 + day, 3, 0, 1},
                                   {kT0 * 1000 + 2 * day, 1, 0, 2},
                                   {kT0 * 1000 + 3 * day, 0, 0, 2},
                                   {kT0 * 1000 + 4 * day, 4, 0, 1},
                                   {kT0 * 1000 + 5 * day, 2, 2, 1}};
    QCOMPARE(deck.reviews.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const DeckReview& r = deck.reviews[i];
        QCOMPARE(r.id, expected[i].id);
        QCOMPARE(r.ease, expected[i].ease);
        QCOMPARE(r.lesson, 1);
        QCOMPARE(r.entry, expected[i].entry);
        QCOMPARE(r.asks, expected[i].asks);
        // The note ids in this lesson run on with the entries: the apple's is 1700000001000 and
        // the street's 1700000001002. A review tied to the wrong note would show here even if its
        // entry were right.
        QCOMPARE(r.note, 1700000001000 + expected[i].entry);
    }
}

void TestDecks::aWholeCollection()
{
    // A nested name that does not fit in 30 characters gives its last part;
    // German is found by a field's name; the second card's question opens a
    // section before it names its field.
    const Deck deck = readFixture(QStringLiteral("sammlung.colpkg"));
    QCOMPARE(lessonNames(deck), (QStringList{"Französisch", "Die Familie im Haus"}));
    QCOMPARE(pairsOf(deck.source.lessons[0]), (QStringList{"ja|oui", "nein|non", "das Haus|la maison"}));
    QCOMPARE(pairsOf(deck.source.lessons[1]), (QStringList{"die Mutter|la mère", "der Vater|le père"}));
    QVERIFY(deck.source.notes.contains(
        QStringLiteral("Notizart „Vokabel“: Deutsch aus Feld 2 „Deutsch“, die Fremdsprache aus Feld 1 "
                       "„Französisch“ (nach dem Namen des Feldes).")));
    // The same field numbers mean opposite directions in this collection. "ja" has its German in
    // field 1, "das Haus" in field 2, so a question on field 1 asks for the foreign word in one
    // case and for German in the other, as the history lines of this file show.
    QList<int> asks;
    for (const DeckReview& r : deck.reviews)
        asks << r.asks;
    QCOMPARE(asks, (QList<int>{1, 2, 1, 2}));
}

void TestDecks::aDeckOfAnotherWriter()
{
    // anki-apkg-export (sql.js and JSZip): the oldest form, no meta.
    const Deck deck = readFixture(QStringLiteral("npm-export.apkg"));
    // A nested name that fits is kept whole: this one has 19 characters of the 30 allowed, so its
    // first part is not dropped.
    QCOMPARE(lessonNames(deck), QStringList{"Italienisch::Reisen"});
    QCOMPARE(pairsOf(deck.source.lessons[0]),
             (QStringList{"der Bahnhof|la stazione", "die Fahrkarte|il biglietto", "das Zimmer|la camera",
                          "Gute Reise!|Buon viaggio!"}));
}

void TestDecks::sidesChooseTheFields()
{
    // The first number is the German side's field and the second the foreign one's. With 2,1 the
    // Spanish words are taken as German without a look at the words, and the note says the choice
    // was the user's.
    const Deck swapped = readFixture(QStringLiteral("spanisch.apkg"), {2, 1});
    QCOMPARE(pairsOf(swapped.source.lessons[1]).first(), QStringLiteral("la manzana|der Apfel"));
    QVERIFY(swapped.source.notes.contains(QStringLiteral(
        "Notizart „Basic (and reversed card)“: Deutsch aus Feld 2 „Back“, die Fremdsprache aus Feld 1 "
        "„Front“ (so gewählt).")));

    // Sides hold for all note types alike. Those of type "Basic" have no third field, so their two
    // notes, "ja" and "nein", drop out and one pair with the gender as its German side is left in
    // the lesson.
    const Deck third = readFixture(QStringLiteral("sammlung.colpkg"), {3, 1});
    QCOMPARE(pairsOf(third.source.lessons[0]), QStringList{"f.|la maison"});
    QVERIFY(third.source.notes.contains(QStringLiteral(
        "Die Notizart „Basic“ hat 2 Felder, gebraucht werden Feld 3 und 1: 2 Notizen wurden übersprungen.")));

    try {
        // With field 3 asked for, all eight notes that otherwise give pairs are skipped. A deck
        // with nothing left is refused, not returned empty, and the message leads with the reason.
        readFixture(QStringLiteral("spanisch.apkg"), {1, 3});
        QFAIL("a third field that no note type has");
    } catch (const exchange::Refusal& e) {
        QVERIFY2(
            e.message().startsWith(QStringLiteral("Nichts zu importieren: Die Notizart „Basic (and "
                                                  "reversed card)“ hat 2 Felder, gebraucht werden Feld 1 "
                                                  "und 3: 8 Notizen wurden übersprungen.")),
            qPrintable(e.message()));
    }
}

void TestDecks::fieldRules_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("sounds");
    QTest::newRow("tags stripped") << "der <b>Apfel</b>"
                                   << "der Apfel" << 0 << 0;
    QTest::newRow("attributes and case") << "<SPAN style=\"color: red\">rot</SPAN>"
                                         << "rot" << 0 << 0;
    // Line breaks and block tags become a space, since removing them outright would run "eins" and
    // "zwei" together.
    QTest::newRow("br") << "eins<br>zwei<br/>drei"
                        << "eins zwei drei" << 0 << 0;
    QTest::newRow("div") << "<div>eins</div><div>zwei</div>"
                         << "eins zwei" << 0 << 0;
    QTest::newRow("p") << "<p>eins</p>zwei"
                       << "eins zwei" << 0 << 0;
    // Runs of blanks, tabs and non-breaking spaces shrink to one space, and those at either end
    // go. The reference has to be decoded before that, or the one at the end would stay.
    QTest::newRow("white space one space") << "  viel \t  Raum&nbsp; "
                                           << "viel Raum" << 0 << 0;
    QTest::newRow("named") << "die Stra&szlig;e, el avi&oacute;n"
                           << "die Straße, el avión" << 0 << 0;
    // The second name stands for two code points, so a table with one character per name would not
    // do.
    QTest::newRow("beyond HTML 4") << "&bigstar; &NotNestedGreaterGreater;"
                                   << QString::fromUtf8("\u2605 \u2AA2\u0338") << 0 << 0;
    // Some old names count without their semicolon, and the longest known beginning wins:
    // "&notit;" is "&not" followed by the plain text "it;".
    QTest::newRow("legacy without ;") << "&copy 2024 &notit;" << QString::fromUtf8("© 2024 ¬it;") << 0 << 0;
    // The last number lies beyond the first 65,536 code points and needs two UTF-16 units in a
    // QString.
    QTest::newRow("decimal and hex") << "&#223;&#xDF;&#XdF;&#x1F600;" << QString::fromUtf8("ßßß😀") << 0 << 0;
    // Numbers from 128 to 159 are control characters in Unicode. As browsers do, they are read as
    // Windows-1252, which makes 150 a dash and 128 the euro sign.
    QTest::newRow("C1 as Windows-1252") << "&#150; &#128;" << QString::fromUtf8("– €") << 0 << 0;
    // Zero, a lone surrogate and a number too large each give the replacement character. The last
    // one does not fit into 32 bits, so reading it must not wrap round to some valid code.
    QTest::newRow("invalid numbers") << "&#0;&#xD800;&#99999999999;"
                                     << QString::fromUtf8("\uFFFD\uFFFD\uFFFD") << 0 << 0;
    // "&amp;lt;" becomes "&lt;" and stops there. "&lt;b&gt;" comes out as the visible text "<b>",
    // which shows that tags are removed before references are decoded.
    QTest::newRow("decoded once") << "&amp;lt; &lt;b&gt;"
                                  << "&lt; <b>" << 0 << 0;
    QTest::newRow("no reference") << "AT&T & &; &unknown; &#;"
                                  << "AT&T & &; &unknown; &#;" << 0 << 0;
    // A "<" followed by a space or a digit opens no tag, so it and the text behind it stay.
    QTest::newRow("a lone <") << "a < b <3"
                              << "a < b <3" << 0 << 0;
    QTest::newRow("comment") << "<!-- alt -->Wort"
                             << "Wort" << 0 << 0;
    QTest::newRow("picture") << "<img src=\"haus.jpg\">das Haus"
                             << "das Haus" << 1 << 0;
    // Both quoting styles, a missing quote and upper case all have to count as pictures.
    QTest::newRow("two pictures") << "<img src='a.png'/>x<IMG SRC=b.png>"
                                  << "x" << 2 << 0;
    QTest::newRow("sound") << "[sound:haus.mp3]das Haus"
                           << "das Haus" << 0 << 1;
    // A field of nothing but media gives an empty text while both items are still counted.
    QTest::newRow("only media") << "[sound:a.mp3]<img src=a.jpg>"
                                << "" << 1 << 1;
    // A tag that never closes is kept as text; otherwise the rest of the field would be lost with
    // it.
    QTest::newRow("an open tag to the end") << "Haus <b"
                                            << "Haus <b" << 0 << 0;
}

void TestDecks::fieldRules()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(int, pictures);
    QFETCH(int, sounds);
    // fieldText adds what it drops to this counter, so each row starts with a fresh one and the
    // counts are looked at after the call.
    exchange::deck::Media media;
    QCOMPARE(exchange::deck::fieldText(html, media), text);
    QCOMPARE(media.pictures, pictures);
    QCOMPARE(media.sounds, sounds);
}

void TestDecks::cloze()
{
    using exchange::deck::hasCloze;
    // A cloze needs both braces, the letter c, a number of one or more digits and two colons. The
    // three refused below each lack a part: a plain field name, no braces, and no number.
    QVERIFY(hasCloze(QStringLiteral("{{c1::der Tisch}} ist groß")));
    QVERIFY(hasCloze(QStringLiteral("x {{c12::Haus::Gebäude}}")));
    QVERIFY(!hasCloze(QStringLiteral("{{Front}}")));
    QVERIFY(!hasCloze(QStringLiteral("c1::Haus")));
    QVERIFY(!hasCloze(QStringLiteral("{{c::Haus}}")));
}

void TestDecks::badInputWritesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated zip")
        << "truncated.apkg"
        << "Die Datei ist kein lesbares Anki-Deck: Das ZIP-Archiv ist beschädigt oder unvollständig";
    QTest::newRow("zstd bomb") << "bomb-zstd.apkg"
                               << "Das Deck wird nicht gelesen: „collection.anki21b“ entpackt sich zu mehr "
                                  "als 512 MiB.";
    // The archive's header claims 1 KiB, so the limit has to be kept by counting what is actually
    // unpacked, not by reading the announced size.
    QTest::newRow("zip bomb, its header says 1 KiB")
        << "bomb-zip.apkg"
        << "Das Deck wird nicht gelesen: „collection.anki21“ entpackt sich zu mehr als 512 MiB.";
    QTest::newRow("encrypted") << "encrypted.apkg"
                               << "Das Deck kann nicht gelesen werden: „collection.anki2“ ist verschlüsselt.";
    QTest::newRow("no collection") << "not-a-collection.apkg"
                                   << "Die Datei ist kein Anki-Deck: Ihre Datenbank ist keine Anki-Sammlung";
    QTest::newRow("schema 19") << "schema-19.apkg"
                               << "Das Deck stammt aus einer neueren Anki-Version: Seine Sammlung hat Schema "
                                  "19, Wortquell liest sie bis Schema 18.";
    QTest::newRow("one field") << "one-field.apkg"
                               << "Nichts zu importieren: Die Notizart „Nur ein Feld“ hat 1 Feld, gebraucht "
                                  "werden zwei: 1 Notiz wurde übersprungen.";
    QTest::newRow("a field of 10 MB")
        << "big-field.apkg"
        << "Nichts zu importieren: Eintrag 1: Ein Feld ist größer als 1 MiB, kein "
           "Wort; die Notiz wurde übersprungen.";
    // The row before has the huge field on the German side, this one on the foreign side; both
    // sides are measured against the limit of 1 MiB.
    QTest::newRow("a foreign field of 10 MB")
        << "big-back.apkg"
        << "Nichts zu importieren: Eintrag 1: Ein Feld ist größer als 1 MiB, kein "
           "Wort; die Notiz wurde übersprungen.";
    // Newer decks carry an old collection with just a hint to update. Taken at its word it would
    // import as a single odd pair, so it is recognised and refused.
    QTest::newRow("only the dummy")
        << "only-dummy.apkg"
        << "Die Datei enthält nur Ankis Hinweis „Please update to the latest Anki "
           "version…“, nicht die Karten.";
}

void TestDecks::badInputWritesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    WorkDir dir;
    const exchange::ImportResult r = exchange::importFile(here(), fixture(file), ImportRequest{});
    QCOMPARE(r.status, Status::Invalid);
    // Some messages go on with details after the part given in the row, so the beginning is
    // compared.
    QVERIFY2(r.message.startsWith(message), qPrintable(r.message));
    // The folder began empty and must still be so, which rules out not just words but also a
    // settings, lock or history file.
    QVERIFY(folderBytes().isEmpty());
}

void TestDecks::controlCharactersLeaveTheName()
{
    WorkDir dir;
    const exchange::ImportResult r =
        exchange::importFile(here(), fixture(QStringLiteral("control-name.apkg")), {});
    QCOMPARE(r.status, Status::Done);
    QVERIFY(r.report.contains(
        QStringLiteral("Der Name des Decks „Spanisch[31m“ enthielt Steuerzeichen; sie wurden entfernt.")));
    // With the control character gone, the report still shows "[31m". In the stored name the
    // square bracket has become a round one, so the two texts differ on purpose of the check.
    QCOMPARE(word_lists::read(here(), 1, 1).name, QByteArray("Spanisch(31m"));
}

void TestDecks::theCopyIsRemoved()
{
    // The collection is unpacked into a private folder, gone after a read
    // and after a refusal that comes once it is there.
    QTemporaryDir tmp;
    const QByteArray before = qgetenv("TMPDIR");
    // QDir::tempPath() follows this variable, so whatever the reader unpacks lands in a folder
    // that starts out empty and that nothing else uses.
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    // The work is done inside a lambda and compared after TMPDIR is back. A failing check returns
    // from the test at once and would otherwise leave the variable changed for the tests that
    // follow.
    const QStringList made = [] {
        QStringList seen;
        // The first file is read to the end, and the other two are refused once their collection
        // can be looked at. The refusal is swallowed because what is left on disk matters here,
        // not the message.
        for (const char* file : {"spanisch.apkg", "schema-19.apkg", "not-a-collection.apkg"}) {
            try {
                readFixture(QString::fromLatin1(file));
            } catch (const exchange::Refusal&) {
            }
            seen << QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        }
        return seen;
    }();
    qputenv("TMPDIR", before);
    QCOMPARE(made, QStringList{});
}

void TestDecks::germanSideFromTheWords()
{
    // No field says German: the words find it on the back, and the notes come in turned round.
    const Deck deck = readFixture(QStringLiteral("spanisch-zuerst.apkg"));
    QCOMPARE(pairsOf(deck.source.lessons[0]),
             (QStringList{"der Apfel|la manzana", "das Brot|el pan", "die Straße|la calle",
                          "das Flugzeug|el avión", "der Käse|el queso"}));
    // The result carries the sides the words led to, not the empty ones passed in, so a caller can
    // show or reuse the choice.
    QCOMPARE(deck.source.sides.native, 2);
    QCOMPARE(deck.source.sides.foreign, 1);
    const QString line = QStringLiteral(
        "Notizart „Basic (and reversed card)“: Deutsch aus Feld 2 „Back“, die Fremdsprache aus Feld 1 "
        "„Front“ "
        "(kein Feld heißt Deutsch; nach den Wörtern: Artikel der/das/die, Großschreibung, Buchstaben ß/ä; "
        "Feld 1 „Front“: Artikel la/el, Akzente ó).");
    QVERIFY(deck.source.notes.contains(line));
    QCOMPARE(deck.source.sidesNote, line);
    // The review of the apple's first card asked the front, which is now the foreign word.
    QCOMPARE(deck.reviews.size(), 1);
    // Still 1, because it names the field on the card and is not turned round with the pair. The
    // import compares it with the German side, field 2 here, and so arrives at F below.
    QCOMPARE(deck.reviews[0].asks, 1);
    // So its history line is of the pair asked foreign to German.
    {
        WorkDir dir;
        QCOMPARE(importDeck(QStringLiteral("spanisch-zuerst.apkg"), inLanguage(1)).status, Status::Done);
        const QStringList lines = historyLines();
        QCOMPARE(lines.size(), 1);
        // The fields of a history line are parted by tabs: time, language, German word, foreign
        // word, result and direction. mid(2, 2) is therefore the pair and the last one the
        // direction.
        const QStringList fields = lines[0].split(u'\t');
        QCOMPARE(fields.mid(2, 2), (QStringList{"der Apfel", "la manzana"}));
        QCOMPARE(fields.last(), QStringLiteral("F"));
    }
    // Sides given stand as given.
    QCOMPARE(pairsOf(readFixture(QStringLiteral("spanisch-zuerst.apkg"), {1, 2}).source.lessons[0]).first(),
             QStringLiteral("la manzana|der Apfel"));
}

void TestDecks::commandLineImport()
{
    WorkDir dir;
    // Eight pairs come from the lessons of one and seven words. Of the deck's five reviews the one
    // with ease 0 is no answer, which leaves four for the history.
    Run r = wortquell({QStringLiteral("import"), fixture(QStringLiteral("spanisch.apkg")),
                       QStringLiteral("--language"), QStringLiteral("2")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.endsWith(QStringLiteral(
                 "8 Paare in 2 Listen importiert. 4 Wiederholungen kamen in den Lernverlauf.\n")),
             qPrintable(r.out + r.err));
    QCOMPARE(historyLines(), kSpanishLines);
    // The second deck is given its sides and told to leave the history alone, so its own four
    // reviews are counted in the report while the lines of the first import stay as they were.
    r = wortquell({QStringLiteral("import"), fixture(QStringLiteral("sammlung.colpkg")),
                   QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--sides"),
                   QStringLiteral("2,1"), QStringLiteral("--no-history")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(
                 QStringLiteral("4 Wiederholungen des Decks wurden nicht in den Lernverlauf übernommen.\n")),
             qPrintable(r.out));
    QCOMPARE(historyLines(), kSpanishLines);
    r = wortquell({QStringLiteral("export"), QStringLiteral("--language"), QStringLiteral("2"),
                   QStringLiteral("--format"), QStringLiteral("tsv")});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Anki's "Default" deck tells no list apart: it takes the file's name.
    QCOMPARE(lines.mid(1, 3), (QStringList{"guten Tag\tbuenos días\tspanisch\t1",
                                           "der Apfel\tla manzana\tEssen und Trinken im Alltag\t2",
                                           "das Brot\tel pan\tEssen und Trinken im Alltag\t2"}));
    QVERIFY(lines.contains(QStringLiteral("oui\tja\tFranzösisch\t3")));
    QVERIFY(lines.contains(QStringLiteral("la mère\tdie Mutter\tDie Familie im Haus\t4")));

    r = wortquell({QStringLiteral("import"), fixture(QStringLiteral("schema-19.apkg")),
                   QStringLiteral("--language"), QStringLiteral("3")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Schema 19")), qPrintable(r.err));
    // A refused deck must not leave an empty word file behind for a language that had none.
    QVERIFY(!QFile::exists(QStringLiteral("bu3.dat")));
}

void TestDecks::theProgramDoesNotLinkTheReader()
{
    // The window must not load Qt SQL, libzip or libzstd's reader at start:
    // the program names none of them (Qt Core brings its own libzstd).
    QProcess p;
    p.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(WORTQUELL_BINARY)});
    QVERIFY(p.waitForFinished(60000));
    const QString dynamic = QString::fromUtf8(p.readAllStandardOutput());
    // Shows that readelf ran and printed the libraries. With empty output the checks for absent
    // names below would all pass.
    QVERIFY(dynamic.contains(QStringLiteral("libQt6Core")));
    for (const char* library : {"libQt6Sql", "libzip", "libzstd", "libsqlite3"})
        QVERIFY2(!dynamic.contains(QLatin1String(library)), library);
}

void TestDecks::historyOfEachForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    // The review with ease 3 on field 1 gives "1" and "D", German asked and known; the one with
    // ease 1 on field 2 gives "0" and "F". Ease 2 and 4 also count as known. The gap on 17
    // November is the review with ease 0.
    QTest::newRow("collection.anki21b") << "spanisch.apkg" << kSpanishLines;
    QTest::newRow("collection.anki21") << "spanisch-anki21.apkg" << kSpanishLines;
    QTest::newRow("collection.anki2") << "spanisch-anki2.apkg" << kSpanishLines;
    // A reversed card type asks both ways; German second by the field's name,
    // so its first card asks the foreign word.
    QTest::newRow("a collection") << "sammlung.colpkg"
                                  << QStringList{"2023-11-14T23:13:20+01:00\t2\tja\toui\t1\tD",
                                                 "2023-11-14T23:13:20+01:00\t2\tja\toui\t0\tF",
                                                 "2023-11-14T23:13:20+01:00\t2\tdas Haus\tla maison\t0\tF",
                                                 "2023-11-14T23:13:20+01:00\t2\tdas Haus\tla maison\t1\tD"};
}

void TestDecks::historyOfEachForm()
{
    // Neither the cloze's review nor the one of no card, nor the one of ease 0.
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    WorkDir dir;
    const exchange::ImportResult r = importDeck(file, inLanguage(2));
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(historyLines(), lines);
    // The number returned has to agree with the lines in the file, since the message to the user
    // is built on it.
    QCOMPARE(r.historyLines, 4);
    QVERIFY2(r.message.endsWith(QStringLiteral(" 4 Wiederholungen kamen in den Lernverlauf.")),
             qPrintable(r.message));
}

void TestDecks::historyTimesAndSkips()
{
    // Each review with the offset of its own day; the word as the list holds
    // it, cut to 30; a review's milliseconds cut, not rounded.
    WorkDir dir;
    // Reviews are looked up again by the stored pair, so the history must use the shortened word.
    // A line with the deck's full word would belong to no pair in the list.
    const exchange::ImportResult r = importDeck(QStringLiteral("verlauf.apkg"), inLanguage(3));
    QCOMPARE(r.status, Status::Done);
    const QList<word_lists::Pair> pairs = word_lists::read(here(), 3, 1).pairs;
    QCOMPARE(pairs.size(), 1);
    // These are exactly 30 bytes in the list, with ü as a single one. In the history, which is
    // UTF-8, the same letter takes two, so the cut has to be made by characters of the list and
    // not by bytes of the line.
    QCOMPARE(pairs[0].native, QByteArray("der Regenschirm aus dem Fundb\xFC"));
    const QString pair = QStringLiteral("\t3\tder Regenschirm aus dem Fundbü\tel paraguas\t");
    // All four reviews were made at noon UTC. In January that is 13:00 with +01:00, in July 14:00
    // with +02:00, so applying today's offset to all of them would fail on one side or the other.
    QCOMPARE(historyLines(),
             (QStringList{
                 "2024-01-15T13:00:00+01:00" + pair + "0\tD", "2024-07-15T14:00:00+02:00" + pair + "1\tF",
                 "2024-07-16T14:00:00+02:00" + pair + "1\tD", "2024-07-19T14:00:00+02:00" + pair + "1\tF"}));
    // The skipped note's review brings nothing and is not counted: its entry is said already.
    QVERIFY(r.report.contains(
        QStringLiteral("1 Wiederholung ohne Bewertung (manuell umgeplant) kam nicht in den Lernverlauf.")));
    QVERIFY(r.report.contains(QStringLiteral(
        "1 Wiederholung einer Karte, die keines der beiden Wörter fragt, kam nicht in den Lernverlauf.")));
    QVERIFY(r.report.contains(
        QStringLiteral("1 Wiederholung mit unmöglicher Zeit kam nicht in den Lernverlauf.")));
    // Reading the file back with the program's own parser proves that the lines are not just as
    // expected here but also usable later.
    const history::Read read = history::parse(fileBytes(QString::fromLatin1(history::kFileName)));
    QVERIFY(read.badLines.isEmpty());
    QCOMPARE(read.answers.size(), 4);
}

void TestDecks::swappedSidesSwapTheDirection()
{
    WorkDir dir;
    QCOMPARE(importDeck(QStringLiteral("spanisch.apkg"), inLanguage(1, {2, 1})).status, Status::Done);
    // Against kSpanishLines the words change places and D and F are exchanged, while times and
    // results stay: the card still showed the same word, which now counts as the other side.
    QCOMPARE(historyLines(), (QStringList{"2023-11-15T23:13:20+01:00\t1\tla manzana\tder Apfel\t1\tF",
                                          "2023-11-16T23:13:20+01:00\t1\tla manzana\tder Apfel\t0\tD",
                                          "2023-11-18T23:13:20+01:00\t1\tla manzana\tder Apfel\t1\tF",
                                          "2023-11-19T23:13:20+01:00\t1\tla calle\tdie Straße\t1\tF"}));
}

void TestDecks::aSecondImportAppendsNothing()
{
    {
        WorkDir dir;
        QCOMPARE(importDeck(QStringLiteral("spanisch.apkg"), inLanguage(2)).status, Status::Done);
        const QByteArray once = fileBytes(QString::fromLatin1(history::kFileName));
        // The second import takes another form of the same deck, so the reviews are recognised by
        // what they say and not by the file they come from.
        const exchange::ImportResult again = importDeck(QStringLiteral("spanisch-anki2.apkg"), inLanguage(2));
        QCOMPARE(again.status, Status::Done);
        QCOMPARE(again.pairs, 8);  // the words come twice, as any file imported twice
        QCOMPARE(again.historyLines, 0);
        QVERIFY2(again.message.endsWith(
                     QStringLiteral(" Alle 4 Wiederholungen des Decks standen schon im Lernverlauf.")),
                 qPrintable(again.message));
        QCOMPARE(fileBytes(QString::fromLatin1(history::kFileName)), once);
    }
    // Held is the same instant, language, pair, direction and result: another
    // result, language or offset's instant is a line of its own.
    WorkDir dir;
    // The four lines differ from the deck's in one respect each, apart from the first. The second
    // has another result and the third another language, so neither counts as held. The fourth
    // says 22:13:20Z, the same instant as 23:13:20+01:00, and does. That makes two held and two to
    // add.
    const QByteArray before =
        (kSpanishLines[0] + u'\n' +
         QString(kSpanishLines[1]).replace(QStringLiteral("\t0\tF"), QStringLiteral("\t1\tF")) + u'\n' +
         QString(kSpanishLines[2]).replace(QStringLiteral("\t2\t"), QStringLiteral("\t3\t")) + u'\n' +
         QString(kSpanishLines[3]).replace(QStringLiteral("23:13:20+01:00"), QStringLiteral("22:13:20Z")) +
         u'\n')
            .toUtf8();
    writeBytes(QString::fromLatin1(history::kFileName), before);
    const exchange::ImportResult r = importDeck(QStringLiteral("spanisch.apkg"), inLanguage(2));
    QCOMPARE(r.historyLines, 2);
    QVERIFY2(r.message.endsWith(
                 QStringLiteral(" 2 Wiederholungen kamen in den Lernverlauf; 2 standen schon darin.")),
             qPrintable(r.message));
    // What was in the file stays byte for byte, with its other way of writing the time, and the
    // new lines follow behind it.
    QCOMPARE(fileBytes(QString::fromLatin1(history::kFileName)),
             before + (kSpanishLines[1] + u'\n' + kSpanishLines[2] + u'\n').toUtf8());
}

void TestDecks::withoutHistory()
{
    WorkDir dir;
    ImportRequest request = inLanguage(2);
    // Appending to one list puts both lessons into list 5, which is why the message speaks of one
    // list where the plain import fills two.
    request.list = 5;
    request.append = true;
    request.history = false;
    exchange::ImportResult r = importDeck(QStringLiteral("spanisch.apkg"), request);
    QCOMPARE(r.status, Status::Done);
    // The closing message is compared whole: it keeps silent about the reviews, and the detailed
    // report alone says they were left out.
    QCOMPARE(r.message, QStringLiteral("8 Paare in eine Liste importiert."));
    QVERIFY(r.report.contains(
        QStringLiteral("4 Wiederholungen des Decks wurden nicht in den Lernverlauf übernommen.")));
    QVERIFY(!QFile::exists(QString::fromLatin1(history::kFileName)));

    // The memory may follow later: every pair is in the list already, so no
    // word is written, but the reviews of those pairs come along.
    request.history = true;
    // Pairs already in the list are passed over now. They must still be matched to their reviews,
    // or an import that adds no word would bring no history either.
    request.skipPresent = true;
    r = importDeck(QStringLiteral("spanisch.apkg"), request);
    QCOMPARE(r.status, Status::Done);
    QCOMPARE(r.pairs, 0);
    QVERIFY2(r.message.startsWith(
                 QStringLiteral("Nichts importiert: Alle 8 Paare der Datei stehen schon in Liste 5.")),
             qPrintable(r.message));
    QCOMPARE(historyLines(), kSpanishLines);
}

void TestDecks::aRefusedImportAppendsNothing()
{
    WorkDir dir;
    // Two lessons, one list left from list 98 on.
    ImportRequest request = inLanguage(2);
    request.list = 98;
    const exchange::ImportResult r = importDeck(QStringLiteral("spanisch.apkg"), request);
    QCOMPARE(r.status, Status::NoRoom);
    // The lack of room has to be noticed before anything is written. History lines without their
    // words would otherwise remain.
    QVERIFY(folderBytes().isEmpty());
}

void TestDecks::theDialogsBox()
{
    // In the place of the header row's box, which a deck does not have: shown
    // only for a deck, checked, with the lines it would bring.
    const auto offer = [](const QString& name, const QByteArray& bytes) {
        ImportOffer o;
        o.path = QStringLiteral("/karten/") + name;
        // The path need not exist: the dialog works on the bytes handed to it and uses the path
        // for the name, whose ending tells a deck from a table.
        o.bytes = bytes;
        o.headers = QList<word_lists::Header>(98);
        o.newListsFirst = true;
        return o;
    };
    ImportDialog deck(
        offer(QStringLiteral("spanisch.apkg"), fileBytes(fixture(QStringLiteral("spanisch.apkg")))));
    ImportDialog csv(offer(QStringLiteral("spanisch.csv"), "der Apfel;la manzana\ndas Brot;el pan\n"));
    for (ImportDialog* d : {&deck, &csv}) {
        // At its own size: no room to spare moves a row.
        d->layout()->setSizeConstraint(QLayout::SetFixedSize);
        d->show();
        // Visibility and positions count once the window is on screen and laid out, so both
        // dialogs are waited for before anything is measured.
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    auto* box = deck.findChild<QCheckBox*>("deckHistory");
    QVERIFY(box && box->isVisible() && box->isChecked());
    QCOMPARE(box->accessibleName(), QStringLiteral("Wiederholungen in den Lernverlauf übernehmen"));
    // The number is what would reach the history, four, and not the five reviews read. The & marks
    // the shortcut key; the accessible name above has neither.
    QCOMPARE(box->text(), QStringLiteral("&Wiederholungen in den Lernverlauf übernehmen (4)"));
    QVERIFY(!deck.findChild<QCheckBox*>("headerRow")->isVisible());
    const QCheckBox* header = csv.findChild<QCheckBox*>("headerRow");
    QVERIFY(header->isVisible() && !csv.findChild<QCheckBox*>("deckHistory")->isVisible());
    // Gives a widget's rectangle relative to the group box in its own window. Positions from two
    // separate dialogs can be compared only in such a common frame.
    const auto inGroup = [](const QWidget* w) {
        return QRect(w->mapTo(w->window()->findChild<QGroupBox*>(), QPoint()), w->size());
    };
    QCOMPARE(inGroup(box).y(), inGroup(header).y());
    QCOMPARE(inGroup(box).height(), inGroup(header).height());
    // A table's choice says history too, although its box is hidden, so the default holds whether
    // or not the file has any reviews.
    QVERIFY(deck.choice().history && csv.choice().history);

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!deck.choice().history);
    // The tick has to travel from the box through the choice into the request, since the request
    // is what the import acts on. The other dialog's request is checked to be untouched by the
    // click.
    QVERIFY(!importRequest(deck.choice(), 1, 1).history);
    QVERIFY(importRequest(csv.choice(), 1, 1).history);
}

// Unlike the command line's tests this one opens dialogs, so it needs the main that creates a full
// application for widgets.
QTEST_MAIN(TestDecks)
#include "test_decks.moc"
