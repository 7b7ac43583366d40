// Anki decks through the real module: every form of the file, the dummy
// collection beside a newer one, the reviews beside the pairs, the field
// rules, bad input refused with nothing written, and the command line.
// Fixtures: tools/make_decks.py (Anki's own schemas) and tools/make_npm_deck.sh.

#include "exchange/deck.h"
#include "exchange/deck/deck_text.h"
#include "exchange/importer.h"
#include "fixture.h"
#include "model/word_lists.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using exchange::Deck;
using exchange::DeckReview;
using exchange::ImportRequest;
using Status = exchange::ImportResult::Status;

namespace {

const qint64 kT0 = 1700000000;  // the fixtures' day one, in seconds

QString fixture(const QString& name)
{
    return QStringLiteral(DECK_FIXTURES "/") + name;
}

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
};

void TestDecks::initTestCase()
{
    exchange::useDeckModule(QStringLiteral(WORTQUELL_DECK_MODULE));
}

void TestDecks::everyForm_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    // The newest and the anki21 form carry the dummy collection.anki2 beside their own.
    QTest::newRow("collection.anki21b") << "spanisch.apkg"
                                        << "Anki-Deck (Schema 18)";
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
    QCOMPARE(deck.reviews.size(), 5);
}

void TestDecks::reviewsOfTheImportedCards()
{
    // The apple's two cards ("Basic (and reversed card)": card 1 asks field 1,
    // card 2 field 2), the street's first; neither the cloze's nor the one
    // of no card. Ease 0 stays: the history decides about it.
    const Deck deck = readFixture(QStringLiteral("spanisch.apkg"));
    const qint64 day = 86400 * 1000;
    struct Expected {
        qint64 id;
        int ease;
        int entry;
        int asks;
    };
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
    QList<int> asks;
    for (const DeckReview& r : deck.reviews)
        asks << r.asks;
    QCOMPARE(asks, (QList<int>{1, 2, 1, 2}));
}

void TestDecks::aDeckOfAnotherWriter()
{
    // anki-apkg-export (sql.js and JSZip): the oldest form, no meta.
    const Deck deck = readFixture(QStringLiteral("npm-export.apkg"));
    QCOMPARE(lessonNames(deck), QStringList{"Italienisch::Reisen"});
    QCOMPARE(pairsOf(deck.source.lessons[0]),
             (QStringList{"der Bahnhof|la stazione", "die Fahrkarte|il biglietto", "das Zimmer|la camera",
                          "Gute Reise!|Buon viaggio!"}));
}

void TestDecks::sidesChooseTheFields()
{
    const Deck swapped = readFixture(QStringLiteral("spanisch.apkg"), {2, 1});
    QCOMPARE(pairsOf(swapped.source.lessons[1]).first(), QStringLiteral("la manzana|der Apfel"));
    QVERIFY(swapped.source.notes.contains(QStringLiteral(
        "Notizart „Basic (and reversed card)“: Deutsch aus Feld 2 „Back“, die Fremdsprache aus Feld 1 "
        "„Front“ (so gewählt).")));

    const Deck third = readFixture(QStringLiteral("sammlung.colpkg"), {3, 1});
    QCOMPARE(pairsOf(third.source.lessons[0]), QStringList{"f.|la maison"});
    QVERIFY(third.source.notes.contains(QStringLiteral(
        "Die Notizart „Basic“ hat 2 Felder, gebraucht werden Feld 3 und 1: 2 Notizen wurden übersprungen.")));

    try {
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
    QTest::newRow("br") << "eins<br>zwei<br/>drei"
                        << "eins zwei drei" << 0 << 0;
    QTest::newRow("div") << "<div>eins</div><div>zwei</div>"
                         << "eins zwei" << 0 << 0;
    QTest::newRow("p") << "<p>eins</p>zwei"
                       << "eins zwei" << 0 << 0;
    QTest::newRow("white space one space") << "  viel \t  Raum&nbsp; "
                                           << "viel Raum" << 0 << 0;
    QTest::newRow("named") << "die Stra&szlig;e, el avi&oacute;n"
                           << "die Straße, el avión" << 0 << 0;
    QTest::newRow("beyond HTML 4") << "&bigstar; &NotNestedGreaterGreater;"
                                   << QString::fromUtf8("\u2605 \u2AA2\u0338") << 0 << 0;
    QTest::newRow("legacy without ;") << "&copy 2024 &notit;" << QString::fromUtf8("© 2024 ¬it;") << 0 << 0;
    QTest::newRow("decimal and hex") << "&#223;&#xDF;&#XdF;&#x1F600;" << QString::fromUtf8("ßßß😀") << 0 << 0;
    QTest::newRow("C1 as Windows-1252") << "&#150; &#128;" << QString::fromUtf8("– €") << 0 << 0;
    QTest::newRow("invalid numbers") << "&#0;&#xD800;&#99999999999;"
                                     << QString::fromUtf8("\uFFFD\uFFFD\uFFFD") << 0 << 0;
    QTest::newRow("decoded once") << "&amp;lt; &lt;b&gt;"
                                  << "&lt; <b>" << 0 << 0;
    QTest::newRow("no reference") << "AT&T & &; &unknown; &#;"
                                  << "AT&T & &; &unknown; &#;" << 0 << 0;
    QTest::newRow("a lone <") << "a < b <3"
                              << "a < b <3" << 0 << 0;
    QTest::newRow("comment") << "<!-- alt -->Wort"
                             << "Wort" << 0 << 0;
    QTest::newRow("picture") << "<img src=\"haus.jpg\">das Haus"
                             << "das Haus" << 1 << 0;
    QTest::newRow("two pictures") << "<img src='a.png'/>x<IMG SRC=b.png>"
                                  << "x" << 2 << 0;
    QTest::newRow("sound") << "[sound:haus.mp3]das Haus"
                           << "das Haus" << 0 << 1;
    QTest::newRow("only media") << "[sound:a.mp3]<img src=a.jpg>"
                                << "" << 1 << 1;
    QTest::newRow("an open tag to the end") << "Haus <b"
                                            << "Haus <b" << 0 << 0;
}

void TestDecks::fieldRules()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(int, pictures);
    QFETCH(int, sounds);
    exchange::deck::Media media;
    QCOMPARE(exchange::deck::fieldText(html, media), text);
    QCOMPARE(media.pictures, pictures);
    QCOMPARE(media.sounds, sounds);
}

void TestDecks::cloze()
{
    using exchange::deck::hasCloze;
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
    QVERIFY2(r.message.startsWith(message), qPrintable(r.message));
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
    QCOMPARE(word_lists::read(here(), 1, 1).name, QByteArray("Spanisch(31m"));
}

void TestDecks::theCopyIsRemoved()
{
    // The collection is unpacked into a private folder, gone after a read
    // and after a refusal that comes once it is there.
    QTemporaryDir tmp;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const QStringList made = [] {
        QStringList seen;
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
    QCOMPARE(deck.reviews[0].asks, 1);
    // Sides given stand as given.
    QCOMPARE(pairsOf(readFixture(QStringLiteral("spanisch-zuerst.apkg"), {1, 2}).source.lessons[0]).first(),
             QStringLiteral("la manzana|der Apfel"));
}

void TestDecks::commandLineImport()
{
    WorkDir dir;
    Run r = wortquell({QStringLiteral("import"), fixture(QStringLiteral("spanisch.apkg")),
                       QStringLiteral("--language"), QStringLiteral("2")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.endsWith(QStringLiteral("8 Paare in 2 Listen importiert.\n")), qPrintable(r.out + r.err));
    r = wortquell({QStringLiteral("import"), fixture(QStringLiteral("sammlung.colpkg")),
                   QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--sides"),
                   QStringLiteral("2,1")});
    QCOMPARE(r.code, 0);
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
    QVERIFY(dynamic.contains(QStringLiteral("libQt6Core")));
    for (const char* library : {"libQt6Sql", "libzip", "libzstd", "libsqlite3"})
        QVERIFY2(!dynamic.contains(QLatin1String(library)), library);
}

QTEST_GUILESS_MAIN(TestDecks)
#include "test_decks.moc"
