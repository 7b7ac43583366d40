// The importers' reading of each format's quirks, and the word rules, without
// data files: a fixture per quirk, what each lesson holds, what the report says.

#include "exchange/delimited.h"
#include "exchange/importer.h"
#include "exchange/kvtml.h"
#include "exchange/words.h"
#include "model/cp1252.h"

#include <QFile>
#include <QTest>

using exchange::Prepared;

namespace {

// Reads a whole file from the fixtures directory. A missing file ends the whole test run through
// qFatal, because a function that returns a value cannot use QVERIFY or QFAIL, which return
// without one.
QByteArray fixture(const char* name)
{
    // EXCHANGE_FIXTURES has to be a string literal set by the build: it is glued to the "/" at
    // compile time, so a variable would not do.
    QFile f(QStringLiteral(EXCHANGE_FIXTURES "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// "lesson: native=foreign, ..." per lesson, the words as the lists get them (UTF-8 here).
QStringList shape(const Prepared& p)
{
    // Keeps the order of lessons and of pairs, so comparing the result also checks the order, not
    // just the content.
    QStringList out;
    for (const exchange::Lesson& l : p.lessons) {
        // Pairs are joined with ", " and a word may hold the same two characters: "Haus=house,
        // home, Tür=door" is two pairs, not three. Read expected strings by their "=" signs.
        QStringList pairs;
        for (const word_lists::Pair& pair : l.pairs)
            pairs << cp1252::decode(pair.native) + QLatin1Char('=') + cp1252::decode(pair.foreign);
        out << cp1252::decode(l.listName) + QStringLiteral(": ") + pairs.join(QStringLiteral(", "));
    }
    return out;
}

// Looks for a part of a line anywhere in the report, for tests that pin one message and leave the
// other lines open. Tests that compare p.report itself also fail on an extra line.
bool reportHas(const Prepared& p, const QString& part)
{
    for (const QString& line : p.report)
        if (line.contains(part))
            return true;
    return false;
}

// Returns the message of the Refusal, or a marker when the bytes are taken. The marker holds none
// of the expected texts, so a file wrongly accepted fails the contains() check and shows
// "(accepted)" as the reason. Another type of exception is not caught here.
QString invalidMessage(const QByteArray& bytes, const QString& name, exchange::Sides sides = {})
{
    try {
        exchange::prepareBytes(bytes, name, sides);
    } catch (const exchange::Refusal& e) {
        return e.message();
    }
    return QStringLiteral("(accepted)");
}

}  // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the slot with the
// same name without the ending, which then runs once per row. Renaming one of the two without the
// other breaks the link. A new test has to be declared under private slots to run.
class TestFormats : public QObject {
    Q_OBJECT
private slots:
    void fixtures_data();
    void fixtures();
    void reportsEveryChange();
    void kvtml2PicksLanguagesById();
    void threeLanguagesAndSides();
    void utf16WithByteOrderMark();
    void delimiterFoundFromTheFile_data();
    void delimiterFoundFromTheFile();
    void invalidFiles_data();
    void invalidFiles();
    void wordRules_data();
    void wordRules();
    void csvWriterQuotesWhereNeeded();
    void tsvWriterNeverQuotes();
    void filesAsTheUserMeantThem_data();
    void filesAsTheUserMeantThem();
    void germanSideFromTheNames_data();
    void germanSideFromTheNames();
    void givenSidesAreKept();
    void headerRow_data();
    void headerRow();
    void kvtmlWithByteOrderMark();
    void csvForExcel();
};

// Each row gives the file, its lessons in the form shape() writes, and the name of the format.
// Where nothing in the file names a lesson, the list takes the file's name without its ending, as
// "kde" from kde.csv.
void TestFormats::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lessons");
    QTest::addColumn<QString>("format");

    // Lessons in document order, nested ones included; an entry belongs to the
    // first lesson naming it; a reference to no entry is ignored; the entries
    // of no lesson (a word-type container is none) come last, under the title.
    QTest::newRow("KVTML 2, nested lessons")
        << "nested.kvtml"
        << QStringList{"Reisen: Hotel=hotel", "Bahn: Fahrkarte=ticket, Bahnhof=station", "Hotel: Zimmer=room",
                       "Reise & Alltag: Brot=bread, Milch=milk"}
        << "KVTML 2";
    // Lessons by number: the declared ones, one only an entry names, then the title's.
    QTest::newRow("KVTML 1") << "kvtml1.kvtml"
                             << QStringList{"Farben: rot=rouge, blau=bleu", "Zahlen: eins=un",
                                            "Lektion 7: sieben=sept", "Altes Heft: Haus=maison"}
                             << "KVTML 1";
    // BOM, KDE's title and author lines, semicolons, quotes around delimiters,
    // doubled quotes and a line break, spaces around words.
    QTest::newRow("KDE CSV") << "kde.csv"
                             << QStringList{"kde: Haus=house, Straße; Weg=street, road, Zitat \"x\"=quote mark, "
                                            "Tisch=table"}
                             << "CSV";
    // Anki's header lines: the separator, HTML, the deck column names the
    // lesson, the tags column is no language.
    QTest::newRow("Anki text export")
        << "anki.txt"
        << QStringList{"Englisch::Wohnen: Haus=house, Tisch=table", "Englisch::Tiere: Katze=cat"} << "TSV";
    // The euro sign tells Windows-1252 from Latin-1: byte 0x80 is the euro in the first and a
    // control character in the second.
    QTest::newRow("Windows-1252 bytes")
        << "windows.csv" << QStringList{"windows: Käse=cheese, Grüße=greeting, €=euro"} << "CSV";
}

void TestFormats::fixtures()
{
    // The names given to QFETCH must match the columns added in the _data function, and so must
    // the types, or the run stops.
    QFETCH(QString, file);
    QFETCH(QStringList, lessons);
    QFETCH(QString, format);
    const QByteArray bytes = fixture(file.toLatin1().constData());
    // Two looks at the same bytes: readSource alone tells the format, while prepareBytes goes all
    // the way to the cleaned lists.
    QCOMPARE(exchange::readSource(bytes, file).format, format);
    QCOMPARE(shape(exchange::prepareBytes(bytes, file)), lessons);
}

void TestFormats::reportsEveryChange()
{
    const Prepared kde = exchange::prepareBytes(fixture("kde.csv"), "kde.csv");
    // One line each, with the line it starts on and the word as the file has it.
    QCOMPARE(
        kde.report,
        (QStringList{
            "Deutsch: Spalte 1 (nach den Wörtern: Großschreibung, Buchstaben ß).",
            "Zeile 5: fremdes Wort „quote\\r\\nmark“: Steuerzeichen durch Leerzeichen ersetzt → „quote mark“",
            "Zeile 7: deutsches Wort „  Tisch “: Leerzeichen am Rand entfernt → „Tisch“",
            "Zeile 7: fremdes Wort „ table “: Leerzeichen am Rand entfernt → „table“"}));
    // Only two lines of this report are pinned, by their parts.
    const Prepared anki = exchange::prepareBytes(fixture("anki.txt"), "anki.txt");
    QVERIFY(reportHas(anki, "Zeile 6: deutsches Wort „<b>Tisch</b>“: HTML entfernt → „Tisch“"));
    // The entity &nbsp; becomes a no-break space once the HTML is gone, and the trimming then
    // takes it off. Two steps touched the word, so both stand in the one line, in the order they
    // ran.
    QVERIFY(
        reportHas(anki, "Zeile 6: fremdes Wort „table&nbsp;“: HTML entfernt, Leerzeichen am Rand entfernt"));
    // KVTML entries are named by their place and line.
    const QByteArray kvtml =
        "<kvtml version=\"2.0\"><entries>\n<entry id=\"0\"><translation id=\"0\"><text>a</text></translation>"
        "<translation id=\"1\"><text>b</text></translation></entry>\n"
        "<entry id=\"1\"><translation id=\"0\"><text>Tür</text></translation></entry>\n</entries></kvtml>";
    const Prepared k = exchange::prepareBytes(kvtml, "k.kvtml");
    QCOMPARE(k.report,
             (QStringList{"Deutsch: Sprache 1 (wie in der Datei; die Wörter zeigen nicht, welche Seite "
                          "Deutsch ist).",
                          "Eintrag 2 (Zeile 3): übersprungen, das fremde Wort fehlt („Tür“ | „“)"}));
    // Only pairs that reach a list count: two entries, one skipped for its missing word, leaves 1.
    QCOMPARE(k.pairs, 1);
}

void TestFormats::kvtml2PicksLanguagesById()
{
    // Translations are matched by their id, not their order in the entry; an
    // entry without an id, or with one another entry has, still comes in.
    const QByteArray bytes =
        "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"/><identifier id=\"1\"/></identifiers>"
        "<entries><entry id=\"5\"><translation id=\"1\"><text>one</text></translation>"
        "<translation id=\"0\"><text>eins</text></translation></entry>"
        "<entry id=\"5\"><translation id=\"0\"><text>zwei</text></translation>"
        "<translation id=\"1\"><text>two</text></translation></entry>"
        "<entry><translation id=\"0\"><text>drei</text></translation>"
        "<translation id=\"1\"><text>three</text></translation></entry></entries>"
        "<lessons><container><name>L</name><entry id=\"5\"/></container></lessons></kvtml>";
    // The first entry has its translations in reverse order and still gives eins=one. The lesson
    // asks for id 5, which two entries have: the first one gets the place in L, and the second
    // joins the entry without an id under the file's name.
    QCOMPARE(shape(exchange::prepareBytes(bytes, "zahlen.kvtml")),
             (QStringList{"L: eins=one", "zahlen: zwei=two, drei=three"}));
}

void TestFormats::threeLanguagesAndSides()
{
    const QByteArray bytes = fixture("three.kvtml");
    // Without sides the German one comes first, wherever the file has it.
    QCOMPARE(shape(exchange::prepareBytes(bytes, "three.kvtml")), QStringList{"three: Hund=dog, Katze=cat"});
    // Sides count from 1, the native one first: {2, 3} takes the second language as native and the
    // third as foreign.
    const exchange::Source picked = exchange::readSource(bytes, "three.kvtml", {2, 3});
    QCOMPARE(picked.nativeLanguage, QString("Deutsch"));
    QCOMPARE(picked.foreignLanguage, QString("Français"));
    QCOMPARE(shape(exchange::prepare(picked)), QStringList{"three: Hund=chien, Katze=chat"});
    // Side 4 of a file with three languages is refused with the number it has, not quietly
    // replaced by another side.
    QVERIFY(invalidMessage(bytes, "three.kvtml", {1, 4}).contains("nur 3 Sprachen"));

    // CSV: without a header that calls it the list, a third column is no
    // list's name; chosen as a language, it is a side.
    const QByteArray csv = "Hund,dog,chien\nKatze,cat,chat\n";
    QCOMPARE(shape(exchange::prepareBytes(csv, "t.csv")), QStringList{"t: Hund=dog, Katze=cat"});
    // The same numbers pick columns in a CSV file: {1, 3} pairs Hund with chien and leaves out
    // dog.
    QCOMPARE(shape(exchange::prepareBytes(csv, "t.csv", {1, 3})), QStringList{"t: Hund=chien, Katze=chat"});
}

void TestFormats::utf16WithByteOrderMark()
{
    // Spreadsheets save "Unicode text" as UTF-16 with a byte-order mark, tab-separated.
    const QString text = QStringLiteral("Größe\tsize\nÄrger\ttrouble\n");
    // FF FE is the mark of little-endian UTF-16.
    QByteArray bytes("\xFF\xFE", 2);
    // size() counts 16-bit units and append() wants bytes, hence the doubling: 25 units make 50
    // bytes, 52 with the mark.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QCOMPARE(shape(exchange::prepareBytes(bytes, "unicode.txt")),
             QStringList{"unicode: Größe=size, Ärger=trouble"});
}

void TestFormats::delimiterFoundFromTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lessons");
    // The comma splits all three lines into two cells; the semicolon stands in the second line
    // only, so it belongs to the word "c;d".
    QTest::newRow("comma, a semicolon in a word")
        << QByteArray("a,b\nc;d,e\nf,g\n") << QStringList{"x: a=b, c;d=e, f=g"};
    // The other way round: the semicolon is in both lines, the comma only in the first, where it
    // is part of "house, home".
    QTest::newRow("semicolon, commas in words")
        << QByteArray("Haus;house, home\nTür;door\n") << QStringList{"x: Haus=house, home, Tür=door"};
    // Here the commas are just as regular, two in each line against one tab, so being in every
    // line does not settle it. The tab wins and the commas stay in the words.
    QTest::newRow("tab beats commas in every line")
        << QByteArray("a, b\tc, d\ne, f\tg, h\n") << QStringList{"x: a, b=c, d, e, f=g, h"};
    // A lone carriage return ends a line; taken as an ordinary character, it would leave the whole
    // file as one row.
    QTest::newRow("old Mac line ends") << QByteArray("a;b\rc;d\r") << QStringList{"x: a=b, c=d"};
    // Anki names the separator and may name one deck for every line.
    QTest::newRow("Anki's separator and deck")
        << QByteArray("#separator:Pipe\n#deck:Franz\xC3\xB6sisch 1\na|b, c\n")
        << QStringList{"Französisch 1: a=b, c"};
}

void TestFormats::delimiterFoundFromTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lessons);
    // Every row goes in as x.csv, tabs and pipes included, so the file's ending does not decide
    // the delimiter. The "x" of the expected lessons comes from this name.
    QCOMPARE(shape(exchange::prepareBytes(bytes, "x.csv")), lessons);
}

void TestFormats::invalidFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("XML broken, line named")
        << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n")
        << "Zeile 4, Spalte";
    // A file that just stops gets a message of its own, not the one for a wrong tag.
    QTest::newRow("XML cut short") << QByteArray("<kvtml version=\"2.0\">\n<entries>\n<entry id=\"0\">")
                                   << "endet mitten im XML";
    QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>")
                               << "Zeile 2: keine KVTML-Datei (das Wurzelelement ist <html>";
    QTest::newRow("one language only")
        << QByteArray("Haus\nTür\n") << "Nichts zu importieren: Die Datei enthält nur eine Sprache.";
    QTest::newRow("empty file") << QByteArray() << "Nichts zu importieren";
    QTest::newRow("quote never closed")
        << QByteArray("a,b\n\"c,d\ne,f\n") << "Zeile 2: Ein Anführungszeichen wird nicht geschlossen.";
    // The length has to be given because the literal holds a zero byte: without it the array would
    // stop after "c". The ten bytes are four for the first line and six for the second.
    QTest::newRow("binary") << QByteArray("a,b\nc\0d,e\n", 10) << "Zeile 2: keine Textdatei";
}

void TestFormats::invalidFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // All rows are named f.csv, the XML ones too, so those messages also show that XML is
    // recognised by its content.
    const QString got = invalidMessage(bytes, "f.csv");
    // The second argument prints the message that did come, which a bare QVERIFY would not show.
    QVERIFY2(got.contains(message), qPrintable(got));
}

void TestFormats::wordRules_data()
{
    // Each row gives a word, the bytes the list stores for it in Windows-1252, and the changes in
    // the order they were made. A kind of change is listed once however often it happened in the
    // word.
    QTest::addColumn<QString>("in");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("changes");
    const QString thirtyOne = QString(31, QLatin1Char('x'));
    QTest::newRow("as it stands") << "Haus" << QByteArray("Haus") << QStringList{};
    // The tab turns into a space first and is then trimmed with the others, so the word reports
    // two changes.
    QTest::newRow("trimmed") << " \tHaus  " << QByteArray("Haus")
                             << QStringList{"Steuerzeichen durch Leerzeichen ersetzt",
                                            "Leerzeichen am Rand entfernt"};
    // These two rows fix the limit from both sides: 30 bytes pass without a word, the 31st is cut
    // and reported.
    QTest::newRow("30 bytes stay") << QString(30, QLatin1Char('y')) << QByteArray(30, 'y') << QStringList{};
    QTest::newRow("31 bytes cut") << thirtyOne << QByteArray(30, 'x')
                                  << QStringList{"auf 30 Zeichen gekürzt"};
    // Bytes of Windows-1252, so 30 umlauts are 30 bytes.
    QTest::newRow("umlauts count one byte")
        << QString(30, QChar(0xE4)) << QByteArray(30, '\xE4') << QStringList{};
    // Six Greek letters give six question marks but one line of change. The euro sign has a place
    // in Windows-1252, byte 0x80, and stays.
    QTest::newRow("outside Windows-1252")
        << QStringLiteral("Ελλάδα €") << QByteArray("?????? \x80")
        << QStringList{"Zeichen ohne Windows-1252-Entsprechung durch ? ersetzt"};
    QTest::newRow("one ? for a character beyond 16 bits")
        << QStringLiteral("ok \U0001F600") << QByteArray("ok ?")
        << QStringList{"Zeichen ohne Windows-1252-Entsprechung durch ? ersetzt"};
    // The a and the combining dots are joined before the encoding; the dots alone have no byte in
    // Windows-1252 and would end as "?". The d and c are written as \x64 and \x63 because a hex
    // escape runs on over following hex digits.
    QTest::newRow("decomposed umlaut is one character")
        << QStringLiteral("Ma\u0308dchen") << QByteArray("M\xE4\x64\x63hen") << QStringList{};
    // 29 letters, a space and "bc" make 32 characters. The cut at 30 leaves the space last, and it
    // goes too: 29 bytes stay, and only the cut is reported.
    QTest::newRow("cut at a space leaves none at the end")
        << QString(29, QLatin1Char('a')) + QStringLiteral(" bc") << QByteArray(29, 'a')
        << QStringList{"auf 30 Zeichen gekürzt"};
    // cleanWord returns an empty word here and does not throw; what becomes of the pair is decided
    // by its caller.
    QTest::newRow("only spaces: nothing left")
        << "   " << QByteArray() << QStringList{"Leerzeichen am Rand entfernt"};
    // No key of the program types [ ] { }: KWordQuiz's blank marks go, the word stays.
    QTest::newRow("blank marked") << "Ich [habe] Hunger" << QByteArray("Ich habe Hunger")
                                  << QStringList{"Lückenmarken [ ] entfernt"};
    // Nested marks go at both levels, and the single change covers all three letters.
    QTest::newRow("two blanks, nested")
        << "[a] b [[c]]" << QByteArray("a b c") << QStringList{"Lückenmarken [ ] entfernt"};
    // A "]" with nothing open before it and a "[" that is never closed mark no blank, and braces
    // never do. Each becomes the round bracket facing the same way, so no character is lost.
    QTest::newRow("lone brackets and braces made round")
        << "a] {b} [c" << QByteArray("a) (b) (c")
        << QStringList{"eckige oder geschweifte Klammern durch runde ersetzt"};
    // Taking the marks off leaves one space, which the trimming then removes: the order of the two
    // changes follows from that.
    QTest::newRow("an empty blank leaves nothing")
        << "[ ]" << QByteArray() << QStringList{"Lückenmarken [ ] entfernt", "Leerzeichen am Rand entfernt"};
}

void TestFormats::wordRules()
{
    QFETCH(QString, in);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, changes);
    const exchange::CleanWord clean = exchange::cleanWord(in);
    QCOMPARE(clean.word, stored);
    QCOMPARE(clean.changes, changes);
}

void TestFormats::csvWriterQuotesWhereNeeded()
{
    exchange::Book book;
    // One list whose cells each try a different reason for quotes: a delimiter, a quote, a line
    // break, and the starts that a reader takes for header lines.
    book.lists = {{"Liste, eins", {{"a\"b", "c"}, {"#1", "Title: x"}, {"Title: y", "d\ne"}}}};
    // "#1" and "Title: y" are quoted because they open a line, where they would pass for Anki's or
    // KDE's header lines. "Title: x" stands second and stays bare. With true, the list's name
    // follows as a third column.
    QCOMPARE(exchange::writeCsv(book, true), QByteArray("\"a\"\"b\",c,\"Liste, eins\"\r\n"
                                                        "\"#1\",Title: x,\"Liste, eins\"\r\n"
                                                        "\"Title: y\",\"d\ne\",\"Liste, eins\"\r\n"));
    // Read back as written.
    QCOMPARE(shape(exchange::prepareBytes(exchange::writeCsv(book, false), "b.csv")).join(""),
             QString("b: a\"b=c, #1=Title: x, Title: y=d e"));
}

void TestFormats::tsvWriterNeverQuotes()
{
    exchange::Book book;
    book.lists = {{"L", {{"a, \"b\"", "c;d"}}}};
    // The tab is the only delimiter, so quotes, commas and semicolons go out as they are. Lines
    // end with a bare line feed here, where writeCsv uses CR LF.
    QCOMPARE(exchange::writeTsv(book, true), QByteArray("a, \"b\"\tc;d\tL\n"));
    QCOMPARE(exchange::writeTsv(book, false), QByteArray("a, \"b\"\tc;d\n"));
}

// Copies in the shape of KWordQuiz's own example files (English first) and a
// spreadsheet with a notes column: what the lists get, and one report line
// for each decision.
void TestFormats::filesAsTheUserMeantThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lessons");
    QTest::addColumn<QStringList>("report");
    // The %1 is filled per row, because the report quotes the language as the file spells it:
    // „German“ in one file, „Deutsch“ in the other.
    const QString swapped =
        "Die Datei hat „English“ zuerst und %1 als zweite Sprache: die Seiten wurden getauscht.";
    // KWordQuiz names every lesson so: the list takes the file's name instead.
    const QString generic = "Lektion „Default Lesson“ hat keinen eigenen Namen: Die Liste heißt „%1“.";
    // None of the words needed a change, so the report holds just the two decisions about the
    // whole file.
    QTest::newRow("KWordQuiz's example")
        << "kwq_example.kvtml" << QStringList{"kwq_example: ein=one, zwei=two, drei=three, fünf=five"}
        << QStringList{swapped.arg("„German“"), generic.arg("kwq_example")};
    // The report keeps an order: the choice of sides, then the changed words by entry, then the
    // lesson's name. Entry 3 has braces on both sides and gets a line for each side; the English
    // side of entry 4 was not changed and gets none.
    QTest::newRow("KWordQuiz's fill in the blank")
        << "kwq_blanks.kvtml"
        << QStringList{"kwq_blanks: der Anwalt liest die Zeitung=the lawyer reads the newspaper, "
                       "Kinder mögen Eis=kids like ice-cream, geschweifte (Klammern)=curly (braces), "
                       "eine Klammer )=a lone bracket"}
        << QStringList{swapped.arg("„Deutsch“"),
                       "Eintrag 1 (Zeile 19): deutsches Wort „der Anwalt liest [die Zeitung]“: Lückenmarken [ ] "
                       "entfernt → „der Anwalt liest die Zeitung“",
                       "Eintrag 2 (Zeile 27): deutsches Wort „Kinder mögen [Eis]“: Lückenmarken [ ] entfernt → "
                       "„Kinder mögen Eis“",
                       "Eintrag 3 (Zeile 35): deutsches Wort „geschweifte {Klammern}“: eckige oder geschweifte "
                       "Klammern durch runde ersetzt → „geschweifte (Klammern)“",
                       "Eintrag 3 (Zeile 35): fremdes Wort „curly {braces}“: eckige oder geschweifte Klammern "
                       "durch runde ersetzt → „curly (braces)“",
                       "Eintrag 4 (Zeile 43): deutsches Wort „eine Klammer ]“: eckige oder geschweifte Klammern "
                       "durch runde ersetzt → „eine Klammer )“",
                       generic.arg("kwq_blanks")};
    // One list named after the file, whatever the notes say.
    QTest::newRow("spreadsheet with notes")
        << "notes.csv" << QStringList{"notes: Haus=casa, Tisch=mesa, Hund=perro, Buch=libro"}
        << QStringList{
               "Zeile 1 („Deutsch“ | „Spanisch“ | „Notiz“) nennt die Spalten und wurde nicht als Paar "
               "übernommen.",
               "Die dritte Spalte („Notiz“) wurde nicht übernommen."};
}

void TestFormats::filesAsTheUserMeantThem()
{
    QFETCH(QString, file);
    QFETCH(QStringList, lessons);
    QFETCH(QStringList, report);
    const Prepared p = exchange::prepareBytes(fixture(file.toLatin1().constData()), file);
    QCOMPARE(shape(p), lessons);
    // Compared whole and in order, so a new message or a moved one shows up here.
    QCOMPARE(p.report, report);
}

void TestFormats::germanSideFromTheNames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lessons");
    QTest::addColumn<QStringList>("report");
    // One entry with the words a, b and c under the ids 0 to 2; only the identifiers differ
    // between rows. Single letters give no hint of a language, so the choice has to come from the
    // names.
    const auto kvtml2 = [](const QByteArray& ids) {
        return "<kvtml version=\"2.0\"><identifiers>" + ids +
               "</identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>a</text></translation>"
               "<translation id=\"1\"><text>b</text></translation><translation id=\"2\"><text>c</text>"
               "</translation></entry></entries></kvtml>";
    };
    // Without a name the report shows the locale, and a locale with a country part still counts as
    // German.
    QTest::newRow("locale de_DE, no name")
        << kvtml2(
               "<identifier id=\"0\"><locale>fr</locale></identifier>"
               "<identifier id=\"1\"><locale>de_DE</locale></identifier>")
        << QStringList{"x: b=a"}
        << QStringList{
               "Die Datei hat „fr“ zuerst und „de_DE“ als zweite Sprache: die Seiten wurden getauscht."};
    // The third language becomes the native side and the first the foreign one, giving c=a; the b
    // of the second is left out. The literal breaks after \xA7 because the "a" of "ais" would be
    // read as part of the hex escape.
    QTest::newRow("German third of three")
        << kvtml2(
               "<identifier id=\"0\"><name>English</name></identifier><identifier id=\"1\"><name>Fran"
               "\xC3\xA7"
               "ais</name></identifier><identifier id=\"2\"><name>Deutsch (Schweiz)</name></identifier>")
        << QStringList{"x: c=a"}
        << QStringList{
               "Die Datei hat „English“ zuerst und „Deutsch (Schweiz)“ als dritte Sprache: die Seiten "
               "wurden getauscht."};
    // The English word "German" counts as well. German in first place is what the lists expect, so
    // the report stays empty.
    QTest::newRow("German first: nothing to say")
        << kvtml2(
               "<identifier id=\"0\"><name>German</name></identifier>"
               "<identifier id=\"1\"><name>English</name></identifier>")
        << QStringList{"x: a=b"} << QStringList{};
    // With no clue in names or words the first side is taken, and the report says that this was
    // not read from the file.
    QTest::newRow("no German named, nor in the words: the first side, said so")
        << kvtml2(
               "<identifier id=\"0\"><name>English</name></identifier>"
               "<identifier id=\"1\"><name>Spanish</name></identifier>")
        << QStringList{"x: a=b"}
        << QStringList{
               "Deutsch: Sprache 1 „English“ (wie in der Datei; die Wörter zeigen nicht, welche Seite "
               "Deutsch ist)."};
    QTest::newRow("KVTML 1 by the l attributes")
        << QByteArray("<kvtml><e><o l=\"en\">dog</o><t l=\"de\">Hund</t></e></kvtml>")
        << QStringList{"x: Hund=dog"}
        << QStringList{"Die Datei hat „en“ zuerst und „de“ als zweite Sprache: die Seiten wurden getauscht."};
    // The header row is used for its names and dropped as a pair, so the list holds one pair and
    // not two.
    QTest::newRow("CSV header")
        << QByteArray("English;German\nhouse;Haus\n") << QStringList{"x: Haus=house"}
        << QStringList{
               "Zeile 1 („English“ | „German“) nennt die Spalten und wurde nicht als Paar übernommen.",
               "Die Datei hat „English“ zuerst und „German“ als zweite Sprache: die Seiten wurden "
               "getauscht."};
    // German is the second column but the first language, so nothing is swapped: the report has
    // another sentence for this, naming both sides. The notes column counts as no side.
    QTest::newRow("CSV header, German after a notes column")
        << QByteArray("Notiz,Deutsch,Englisch\nn,Haus,house\n") << QStringList{"x: Haus=house"}
        << QStringList{
               "Zeile 1 („Notiz“ | „Deutsch“ | „Englisch“) nennt die Spalten und wurde nicht als Paar "
               "übernommen.",
               "Die Datei hat „Deutsch“ als zweite Sprache: sie wurde als Deutsch genommen, „Englisch“ als "
               "fremde Sprache.",
               "Die erste Spalte („Notiz“) wurde nicht übernommen."};
    // The foreign side is the next column that names a language, not simply the next column, so
    // "n" never becomes a word.
    QTest::newRow("CSV header, a notes column between")
        << QByteArray("Deutsch,Notiz,Englisch\nHaus,n,house\n") << QStringList{"x: Haus=house"}
        << QStringList{
               "Zeile 1 („Deutsch“ | „Notiz“ | „Englisch“) nennt die Spalten und wurde nicht als Paar "
               "übernommen.",
               "Die Datei hat „Deutsch“ als erste Sprache: sie wurde als Deutsch genommen, „Englisch“ als "
               "fremde Sprache.",
               "Die zweite Spalte („Notiz“) wurde nicht übernommen."};
}

void TestFormats::germanSideFromTheNames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lessons);
    QFETCH(QStringList, report);
    // The CSV rows go in under x.kvtml as well: the content decides the format, the name only
    // gives the list's title.
    const Prepared p = exchange::prepareBytes(bytes, "x.kvtml");
    QCOMPARE(shape(p), lessons);
    QCOMPARE(p.report, report);
}

void TestFormats::givenSidesAreKept()
{
    // Sides the user gave stand as given, with nothing said about them.
    const Prepared kvtml = exchange::prepareBytes(fixture("kwq_example.kvtml"), "e.kvtml", {1, 2});
    // Without sides this file is turned round to ein=one. With {1, 2} English stays native, and
    // only the line on the lesson's name is left in the report.
    QCOMPARE(shape(kvtml), QStringList{"e: one=ein, two=zwei, three=drei, five=fünf"});
    QCOMPARE(kvtml.report,
             QStringList{"Lektion „Default Lesson“ hat keinen eigenen Namen: Die Liste heißt „e“."});
    const Prepared csv = exchange::prepareBytes(fixture("notes.csv"), "notes.csv", {2, 1});
    // {2, 1} makes the second column the native side, even though the header calls the first one
    // German.
    QCOMPARE(shape(csv), QStringList{"notes: casa=Haus, mesa=Tisch, perro=Hund, libro=Buch"});
    QCOMPARE(csv.report.size(), 2);  // the header and the notes column, as without sides
}

void TestFormats::headerRow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lessons");
    // The number of notes that readSource leaves on the source, before any word is cleaned.
    QTest::addColumn<int>("notes");
    // The header calls the third column the list; an empty cell falls back to the file's name.
    QTest::newRow("Lektion column") << QByteArray("Deutsch\tEnglisch\tLektion\na\tb\tL1\nc\td\t\ne\tf\tL1\n")
                                    << QStringList{"L1: a=b, e=f", "x: c=d"} << 1;
    // These headings name columns but no language, so the row is still a header and the third
    // column still names the list. The literal is broken after \x9C because the "b" that follows
    // is a hex digit.
    QTest::newRow("column words, no language") << QByteArray(
                                                      "Wort,\xC3\x9C"
                                                      "bersetzung,Lesson\na,b,A\n")
                                               << QStringList{"A: a=b"} << 2;
    // A row with any word that names nothing is a pair; without a header the
    // words decide the German side, in one line.
    QTest::newRow("pair of words, not a header")
        << QByteArray("Deutsch,Sprache\na,b\n") << QStringList{"x: Deutsch=Sprache, a=b"} << 1;
    // An empty list of lessons means that they are not checked in this row, only the number of
    // notes.
    QTest::newRow("one cell only is no header") << QByteArray("Deutsch,\na,b\n") << QStringList{} << 1;
    // Without a header the third column names the list, as always; a fourth is left out.
    QTest::newRow("no header, fourth column")
        << QByteArray("a,b,L,n1\nc,d,,n2\n") << QStringList{"x: a=b, c=d"} << 3;
}

void TestFormats::headerRow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lessons);
    QFETCH(int, notes);
    // Reading and preparing are called apart here, so that the notes can be counted on the source
    // itself.
    const exchange::Source source = exchange::readSource(bytes, "x.csv");
    QCOMPARE(source.notes.size(), notes);
    if (!lessons.isEmpty())
        QCOMPARE(shape(exchange::prepare(source)), lessons);
}

void TestFormats::kvtmlWithByteOrderMark()
{
    // Notepad saves XML with a byte-order mark: still KVTML, not a CSV of tags.
    const QByteArray bytes = "\xEF\xBB\xBF" + fixture("kwq_example.kvtml");
    // The mark stands before the "<" that opens the XML, so it has to be skipped before the format
    // is judged.
    QCOMPARE(exchange::readSource(bytes, "e.kvtml").format, QString("KVTML 2"));
    QCOMPARE(shape(exchange::prepareBytes(bytes, "e.kvtml")),
             QStringList{"e: ein=one, zwei=two, drei=three, fünf=five"});
}

void TestFormats::csvForExcel()
{
    exchange::Book book;
    // The book's language becomes the heading of the foreign column.
    book.language = "Spanisch";
    book.lists = {{"Möbel; Haus", {{"Stuhl", "silla; la"}, {"Tür", "puerta, la"}}}};
    const QByteArray bytes = exchange::writeCsvExcel(book, true, true);
    // The byte-order mark makes Excel read the file as UTF-8. Only cells with the semicolon are
    // quoted; "puerta, la" stays bare, since a comma splits nothing here. "Nr." is 1 in both rows,
    // so it does not count rows.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF"
                               "Deutsch;Spanisch;Liste;Nr.\r\n"
                               "Stuhl;\"silla; la\";\"M\xC3\xB6"
                               "bel; Haus\";1\r\n"
                               "T\xC3\xBCr;puerta, la;\"M\xC3\xB6"
                               "bel; Haus\";1\r\n"));
    const Prepared back = exchange::prepareBytes(bytes, "s.csv");
    // The list takes its name from the "Liste" column, not from s.csv.
    QCOMPARE(shape(back), QStringList{"Möbel; Haus: Stuhl=silla; la, Tür=puerta, la"});
    // The program's own header is read without remark, and so is the "Nr." column, so a file
    // exported and imported unchanged reports nothing.
    QVERIFY(back.report.isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
