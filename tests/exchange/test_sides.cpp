// Files as a new user brings them: the German side found from the words when
// the file names none, HTML entities decoded in plain text, and lists that
// can be told apart by their names.

#include "exchange/german_side.h"
#include "exchange/importer.h"
#include "model/cp1252.h"
#include "fixture.h"

#include <QTest>

using exchange::Prepared;
using Status = exchange::ImportResult::Status;

// Registers the type with Qt's meta-type system, which carries the "given" column of
// rulesForPlainFiles from its table to QFETCH. It has to come before the first use of the type as
// a column.
Q_DECLARE_METATYPE(exchange::Sides)

namespace {

// Puts the German side left of "=", so swapped sides show up as a swapped string. The stored words
// are Windows-1252 bytes and are decoded to compare with the tables' text. With no lesson, or no
// pair in the first one, the result is empty and the caller's comparison fails instead of reading
// past the end.
QString firstPair(const Prepared& p)
{
    if (p.lessons.isEmpty() || p.lessons[0].pairs.isEmpty())
        return {};
    const word_lists::Pair& pair = p.lessons[0].pairs[0];
    return cp1252::decode(pair.native) + "=" + cp1252::decode(pair.foreign);
}

// Takes the first report line with this prefix. The empty result matters as much as a found line:
// rows that expect QString() check that no side was reported at all.
QString sidesLine(const Prepared& p)
{
    for (const QString& l : p.report)
        if (l.startsWith("Deutsch: "))
            return l;
    return {};
}

// Builds the smallest KVTML 2 text around the given pairs: the first word of a pair becomes
// translation 0, the second translation 1. Identifiers and words go in as they are, without XML
// escaping, so a caller must not pass a bare & or < in a word.
QByteArray kvtml2(const QByteArray& identifiers, const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><identifiers>" + identifiers +
                     "</identifiers><entries>\n";
    // Entry ids count up from 0 in the order of the pairs; germanEnglishLesson refers to its
    // single pair by id 0.
    int id = 0;
    for (const auto& [a, b] : entries)
        out += "<entry id=\"" + QByteArray::number(id++) + "\"><translation id=\"0\"><text>" + a +
               "</text></translation><translation id=\"1\"><text>" + b + "</text></translation></entry>\n";
    return out + "</entries></kvtml>\n";
}

// KVTML 2 of German and English: one pair in one lesson of that name.
QByteArray germanEnglishLesson(const QByteArray& lesson)
{
    // The closing tag occurs once in the built text, so the replacement puts the lessons straight
    // behind the entries, still inside the kvtml element. An empty lesson name gives an empty name
    // element, which the "empty" row of genericLessonNames needs.
    return kvtml2(
               "<identifier id=\"0\"><name>Deutsch</name></identifier>"
               "<identifier id=\"1\"><name>Englisch</name></identifier>",
               {{"Haus", "house"}})
        .replace("</entries>", "</entries><lessons><container><name>" + lesson +
                                   "</name><entry id=\"0\"/></container></lessons>");
}

// Lines "a<TAB>b" of `n` pairs in one lesson.
QByteArray numbered(const QByteArray& lesson, int n)
{
    QByteArray out = "Deutsch\tEnglisch\tLektion\n";
    for (int i = 1; i <= n; ++i)
        out += "Wort" + QByteArray::number(i) + "\tword" + QByteArray::number(i) + "\t" + lesson + "\n";
    return out;
}

}  // namespace

// Qt Test runs each slot ending in _data first and then calls its partner once per row. A slot
// without a table, such as furtherListsAreNumbered, runs once.
class TestSides : public QObject {
    Q_OBJECT
private slots:
    void germanSideFromTheWords_data();
    void germanSideFromTheWords();
    void rulesForPlainFiles_data();
    void rulesForPlainFiles();
    void entitiesInPlainText_data();
    void entitiesInPlainText();
    void genericLessonNames_data();
    void genericLessonNames();
    void furtherListsAreNumbered();
};

// Real-looking files, each with the side the words must find: 1 or 2, or 0
// where they say nothing and the file's order stands.
void TestSides::germanSideFromTheWords_data()
{
    // The values of a row must follow the order and types of these columns. Qt Test stores a bare
    // string literal as QString, so file contents are wrapped in QByteArray while file names and
    // expected pairs are not.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("german");
    QTest::addColumn<QString>("first");  // the first pair as stored

    // Spanish
    QTest::newRow("es|de, flashcard site TSV, articles")
        << QByteArray("la manzana\tder Apfel\nel pan\tdas Brot\nla calle\tdie Straße\nel queso\tder Käse\n")
        << "quizlet.tsv" << 2 << "der Apfel=la manzana";
    QTest::newRow("de|es, articles") << QByteArray("der Hund;el perro\ndie Katze;el gato\ndas Haus;la casa\n")
                                     << "tiere.csv" << 1 << "der Hund=el perro";
    // No articles here: the German column differs by its capitals alone, as none of the five words
    // has an umlaut or ß.
    QTest::newRow("es|de, no articles, one word")
        << QByteArray("perro,Hund\ngato,Katze\ncasa,Haus\nlibro,Buch\nciudad,Stadt\n") << "woerter.csv" << 2
        << "Hund=perro";
    // Sentences start with a capital in both columns, so the first letter cannot separate them.
    // What remains is capitals inside the sentence, such as Hunger and Bahnhof, and small words
    // such as "ist" and "ich".
    QTest::newRow("es|de, phrases") << QByteArray(
                                           "¿Cómo estás?\tWie geht es dir?\nTengo hambre.\tIch habe Hunger.\n"
                                           "¿Dónde está la estación?\tWo ist der Bahnhof?\n")
                                    << "saetze.tsv" << 2 << "Wie geht es dir?=¿Cómo estás?";
    // Two of the five pairs have articles on both sides. The others offer less: ß in "groß", ö in
    // "schön", and nothing of the kind in "essen".
    QTest::newRow("es|de, mixed: some articles, verbs, adjectives")
        << QByteArray("el coche\tdas Auto\ncomer\tessen\ngrande\tgroß\nla mesa\tder Tisch\nbonito\tschön\n")
        << "gemischt.tsv" << 2 << "das Auto=el coche";
    // French
    QTest::newRow("fr|de, articles, elision")
        << QByteArray("la pomme;der Apfel\nl'arbre;der Baum\nle livre;das Buch\nune fenêtre;ein Fenster\n")
        << "franz.csv" << 2 << "der Apfel=la pomme";
    QTest::newRow("de|fr, phrases")
        << QByteArray(
               "Ich verstehe nicht.\tJe ne comprends pas.\nDas ist sehr gut.\tC'est très bien.\n"
               "Wir gehen nach Hause.\tNous rentrons à la maison.\n")
        << "phrasen.tsv" << 1 << "Ich verstehe nicht.=Je ne comprends pas.";
    // The French words have accented letters and the German ones have none, so letters outside
    // ASCII must not count for German by themselves.
    QTest::newRow("fr|de, one word, accents against capitals")
        << QByteArray("été,Sommer\nhiver,Winter\nécole,Schule\nfrère,Bruder\nsœur,Schwester\n") << "f.csv"
        << 2 << "Sommer=été";
    // English
    QTest::newRow("en|de, articles") << QByteArray(
                                            "the apple\tder Apfel\na dog\tein Hund\nthe street\tdie Straße\n")
                                     << "en.tsv" << 2 << "der Apfel=the apple";
    QTest::newRow("de|en, no articles, capitals and umlauts")
        << QByteArray("Mädchen;girl\nBrötchen;bread roll\nSchlüssel;key\nZeitung;newspaper\n") << "e.csv" << 1
        << "Mädchen=girl";
    QTest::newRow("en|de, phrases")
        << QByteArray(
               "I am hungry\tIch habe Hunger\nWhere is the station?\tWo ist der Bahnhof?\n"
               "It is very cold\tEs ist sehr kalt\n")
        << "en-saetze.tsv" << 2 << "Ich habe Hunger=I am hungry";
    // The four German nouns end in -heit, -ung, -schaft and -keit. They are capitalised as well,
    // while the English column is all lower case.
    QTest::newRow("en|de, nouns with endings")
        << QByteArray(
               "freedom,Freiheit\nmeeting,Versammlung\nfriendship,Freundschaft\nkindness,Freundlichkeit\n")
        << "endungen.csv" << 2 << "Freiheit=freedom";
    // Italian
    QTest::newRow("it|de, articles")
        << QByteArray(
               "il cane\tder Hund\nla casa\tdas Haus\nlo zaino\tder Rucksack\ngli amici\tdie Freunde\n")
        << "italienisch.tsv" << 2 << "der Hund=il cane";
    QTest::newRow("de|it, phrases")
        << QByteArray("Wie heißt du?;Come ti chiami?\nIch bin müde.;Sono stanco.\nDas ist gut.;È buono.\n")
        << "it.csv" << 1 << "Wie heißt du?=Come ti chiami?";
    // Portuguese and Dutch
    QTest::newRow("pt|de, articles and tilde")
        << QByteArray("o pão\tdas Brot\na maçã\tder Apfel\nos amigos\tdie Freunde\numa casa\tein Haus\n")
        << "portugiesisch.tsv" << 2 << "das Brot=o pão";
    QTest::newRow("nl|de, de/het/een")
        << QByteArray("de hond;der Hund\nhet huis;das Haus\neen boek;ein Buch\n") << "nl.csv" << 2
        << "der Hund=de hond";
    // KVTML that names no language, or none as German
    QTest::newRow("KVTML 2 without names, es|de")
        << kvtml2("<identifier id=\"0\"/><identifier id=\"1\"/>",
                  {{"la manzana", "der Apfel"}, {"el pan", "das Brot"}, {"la calle", "die Straße"}})
        << "x.kvtml" << 2 << "der Apfel=la manzana";
    QTest::newRow("KVTML 2 named English and Spanish, words German first")
        << kvtml2(
               "<identifier id=\"0\"><name>Front</name></identifier>"
               "<identifier id=\"1\"><name>Back</name></identifier>",
               {{"der Apfel", "the apple"}, {"die Tür", "the door"}, {"das Haus", "the house"}})
        << "y.kvtml" << 1 << "der Apfel=the apple";
    QTest::newRow("KVTML 1, fr|de, no languages")
        << QByteArray(
               "<?xml version=\"1.0\"?><kvtml><e><o>le chat</o><t>die Katze</t></e>"
               "<e><o>la porte</o><t>die Tür</t></e><e><o>le pain</o><t>das Brot</t></e></kvtml>")
        << "alt.kvtml" << 2 << "die Katze=le chat";
    // The words say nothing: the file's order stands
    QTest::newRow("cognates, both capitalised")
        << QByteArray("Hotel;Hotel\nTaxi;Taxi\nRadio;Radio\n") << "gleich.csv" << 0 << "Hotel=Hotel";
    // All three German verbs end in -en, yet the expected side is 0: that ending must not be
    // enough to call a column German.
    QTest::newRow("lower-case verbs only")
        << QByteArray("comer\tessen\nbeber\ttrinken\nvivir\tleben\n") << "verben.tsv" << 0 << "comer=essen";
    // "Hund" has a capital and "fuchs" does not, so one of two words speaks for column 2, and that
    // must not swap the sides.
    QTest::newRow("one stray capital is no lead")
        << QByteArray("dog;Hund\nfox;fuchs\n") << "wenig.csv" << 0 << "dog=Hund";
    // The first pair has its German article in column 1, the second in column 2. The two cancel
    // out, and the stored pair keeps the order of the file.
    QTest::newRow("a file mixed both ways") << QByteArray("der Apfel\tla manzana\nel pan\tdas Brot\n")
                                            << "durcheinander.tsv" << 0 << "der Apfel=la manzana";
}

// Lets the preview choose the sides with none given, then checks that stored pair, side numbers
// and explanation agree.
void TestSides::germanSideFromTheWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    QFETCH(int, german);
    QFETCH(QString, first);
    const exchange::Preview p = exchange::previewBytes(bytes, file);
    QCOMPARE(firstPair(p.prepared), first);
    // 0 and 1 both expect native 1 and foreign 2, because an undecided file keeps its order. The
    // two cases differ in the wording checked below, so a guess that falls back by chance cannot
    // pass for a finding.
    QCOMPARE(p.sides.native, german == 2 ? 2 : 1);
    QCOMPARE(p.sides.foreign, german == 2 ? 1 : 2);
    // One line says which side was taken, and why; the dialog shows it too.
    const QString line = sidesLine(p.prepared);
    QCOMPARE(line, p.sidesNote);
    if (german == 0)
        QVERIFY2(line.contains("wie in der Datei; die Wörter zeigen nicht"), qPrintable(line));
    else
        QVERIFY2(line.contains(QString(" %1").arg(german)) && line.contains("(nach den Wörtern: "),
                 qPrintable(line));
}

// Which rule decides the sides of a plain file, and what the report says.
void TestSides::rulesForPlainFiles_data()
{
    // Sides{} stands for "no sides given" and leaves the choice to the importer; Sides{1, 2} fixes
    // it. An empty "line" asserts that the report has no side line.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<exchange::Sides>("given");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("line");  // the report's side line; empty: none
    const QByteArray quizlet = "la manzana\tder Apfel\nel pan\tdas Brot\nla calle\tdie Straße\n";
    // The expected line can be traced to the three pairs: der, das and die come from column 2, ß
    // from "Straße", la and el from column 1.
    QTest::newRow("no header: the words, the sides swapped")
        << quizlet << exchange::Sides{} << "der Apfel=la manzana"
        << "Deutsch: Spalte 2 (nach den Wörtern: Artikel der/das/die, Großschreibung, Buchstaben ß; "
           "Spalte 1: Artikel la/el).";
    // The words would point to column 2, as in the row above, but the given sides win and leave
    // the Spanish word on the native side.
    QTest::newRow("given sides stand, nothing guessed")
        << quizlet << exchange::Sides{1, 2} << "la manzana=der Apfel" << QString();
    // The header contradicts the contents on purpose. If the words were weighed all the same, the
    // expected pair would come out swapped.
    QTest::newRow("a header naming German decides, the words do not")
        << QByteArray("Deutsch\tSpanisch\nla manzana\tder Apfel\nel pan\tdas Brot\nla calle\tdie Straße\n")
        << exchange::Sides{} << "la manzana=der Apfel" << QString();
    // The header must be recognised although it names no language: it is not stored as a pair, and
    // its names appear in quotes behind the column numbers.
    QTest::newRow("a header naming other columns: the words")
        << QByteArray("Front\tBack\n" + quizlet) << exchange::Sides{} << "der Apfel=la manzana"
        << "Deutsch: Spalte 2 „Back“ (nach den Wörtern: Artikel der/das/die, Großschreibung, Buchstaben ß; "
           "Spalte 1 „Front“: Artikel la/el).";
    // The first two lines lack one side each. If they counted, the article in "der Apfel" would
    // speak for column 2; without them one capitalised word is left, which is too little. The
    // first stored pair is therefore the one from the third line.
    QTest::newRow("a pair with a side missing says nothing")
        << QByteArray("la manzana\t\n\tder Apfel\nTisch\ttable\n") << exchange::Sides{} << "Tisch=table"
        << "Deutsch: Spalte 1 (wie in der Datei; die Wörter zeigen nicht, welche Seite Deutsch ist).";
    // The bytes contain no ß, only &szlig;, so the ß in the expected line proves that entities are
    // decoded before the words are weighed. Likewise "der" and "la" count as articles only once
    // their tags are gone.
    QTest::newRow("HTML weighed as the text it becomes")
        << QByteArray(
               "#html:true\n<b>la</b> manzana\t<i>der</i> Apfel\nel pan\tdas <u>Brot</u>\n"
               "la calle\tdie Stra&szlig;e\n")
        << exchange::Sides{} << "der Apfel=la manzana"
        << "Deutsch: Spalte 2 (nach den Wörtern: Artikel der/das/die, Großschreibung, Buchstaben ß; "
           "Spalte 1: Artikel la/el).";
}

void TestSides::rulesForPlainFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(exchange::Sides, given);
    QFETCH(QString, first);
    QFETCH(QString, line);
    const Prepared p = exchange::prepareBytes(bytes, "x.tsv", given);
    QCOMPARE(firstPair(p), first);
    QCOMPARE(sidesLine(p), line);
}

// Anki's plain-text export (tab-separated, as it writes it): every entity
// decoded, with or without its "#html" line.
void TestSides::entitiesInPlainText_data()
{
    // Only the first pair is compared, so the first data line of each row holds what the row
    // tests.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first");
    QTest::newRow("#html:true, named")
        << QByteArray(
               "#separator:tab\n#html:true\ndie Stra&szlig;e\tla calle\ndas Flugzeug\tel avi&oacute;n\n")
        << "die Straße=la calle";
    QTest::newRow("no #html line, HTML in it")
        << QByteArray("das Flugzeug\tel avi&oacute;n\ndie Stra&szlig;e\tla calle\n")
        << "das Flugzeug=el avión";
    // Decimal 233 and hexadecimal E9 are the same code point, é, so both spellings must give the
    // same letter.
    QTest::newRow("numeric, both kinds, and &amp;")
        << QByteArray("Caf&#233; &amp; Kuchen\tcaf&#xE9; y pastel\n") << "Café & Kuchen=café y pastel";
    QTest::newRow("entity next to a tag") << QByteArray("<b>K&auml;se</b>\tqueso\n") << "Käse=queso";
    QTest::newRow("a plain & is no entity")
        << QByteArray("Salz & Pfeffer\tsal y pimienta\n") << "Salz & Pfeffer=sal y pimienta";
    // Tags have to be removed before entities are decoded. In the other order &lt;b&gt; would turn
    // into a tag first and then vanish, leaving the word empty.
    QTest::newRow("a coded tag stays text") << QByteArray("#html:true\n&lt;b&gt;\tx\n") << "<b>=x";
}

void TestSides::entitiesInPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first);
    // The sides are fixed at {1, 2}, so guessing from the words cannot swap a pair and hide an
    // error in the decoding.
    QCOMPARE(firstPair(exchange::prepareBytes(bytes, "x.txt", {1, 2})), first);
}

void TestSides::genericLessonNames_data()
{
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("list");
    // Names that tell nothing give way to the file's base name, here "Urlaub" from Urlaub.kvtml.
    // The variants in lower case and with spaces around the name show that neither case nor outer
    // spaces may matter.
    for (const char* generic : {"Default Lesson", "default lesson", "Lektion", " Lektion ", "Lesson",
                                "Default", "Neue Lektion", "Unbenannt"})
        QTest::newRow(generic) << generic << "Urlaub";
    QTest::newRow("empty") << ""
                           << "Urlaub";
    // The number already tells this lesson from others, so the name stays although "Lektion" alone
    // would be replaced.
    QTest::newRow("Lektion with its number") << "Lektion 3"
                                             << "Lektion 3";
    QTest::newRow("a name of its own") << "Im Restaurant"
                                       << "Im Restaurant";
}

void TestSides::genericLessonNames()
{
    QFETCH(QString, lesson);
    QFETCH(QString, list);
    const QByteArray bytes = germanEnglishLesson(lesson.toUtf8());
    const Prepared p = exchange::prepareBytes(bytes, "Urlaub.kvtml");
    QCOMPARE(p.lessons.size(), 1);
    QCOMPARE(cp1252::decode(p.lessons[0].listName), list);
    // Compares two truth values: the note must appear when the name was replaced and must be
    // absent when it was kept. "Lektion 3" therefore also fails if a needless note is written.
    QCOMPARE(p.report.join('\n').contains("Die Liste heißt „Urlaub“."), list != lesson);
}

// The steps build on each other in one work folder: the two small imports fill lists 1 and 2, and
// the large one is expected to continue from 3.
void TestSides::furtherListsAreNumbered()
{
    // Three example files of KWordQuiz's "Default Lesson" come apart by their file names.
    WorkDir dir;
    for (const char* file : {"tiere.kvtml", "essen.kvtml"}) {
        const QByteArray bytes = germanEnglishLesson("Default Lesson");
        QCOMPARE(exchange::importBytes(here(), bytes, file, {1, 0, false, {}, {}, false}).status,
                 Status::Done);
    }
    QCOMPARE(word_lists::read(here(), 1, 1).name, QByteArray("tiere"));
    QCOMPARE(word_lists::read(here(), 1, 2).name, QByteArray("essen"));

    // 250 pairs: "big", "big (2)", "big (3)".
    const exchange::ImportResult big =
        exchange::importBytes(here(), numbered("big", 250), "big.tsv", {1, 0, false, {}, {}, false});
    // The extra parentheses keep the commas of the braced list from being read as further
    // arguments of the macro.
    QCOMPARE(big.lists, (QList<int>{3, 4, 5}));
    QCOMPARE(word_lists::read(here(), 1, 3).name, QByteArray("big"));
    QCOMPARE(word_lists::read(here(), 1, 4).name, QByteArray("big (2)"));
    QCOMPARE(word_lists::read(here(), 1, 5).name, QByteArray("big (3)"));
    // 54 of 250 pairs in the last list leave 196 for the two before it, which is 98 each when they
    // are filled evenly.
    QCOMPARE(word_lists::read(here(), 1, 5).pairs.size(), 54);
    QVERIFY(big.report.contains("Liste 5 „big (3)“: 54 Paare aus Lektion „big“ (Fortsetzung)."));

    // A name of 30 is cut for its number, and a cut that ends in a space loses it.
    const QByteArray full = "Eine Lektion mit sehr langem N";
    QCOMPARE(full.size(), 30);
    // The suffix " (2)" takes 4 of the 30 characters, so 26 remain: "Eine Lektion mit sehr lang".
    QCOMPARE(exchange::continuedName(full, 2), QByteArray("Eine Lektion mit sehr lang (2)"));
    // The cut after 26 characters leaves 25 digits and a space. The space goes too, so the result
    // has 29 characters and no double space before the bracket.
    QCOMPARE(exchange::continuedName("1234567890123456789012345 7890", 2),
             QByteArray("1234567890123456789012345 (2)"));
    QCOMPARE(exchange::continuedName("Kurz", 3), QByteArray("Kurz (3)"));
}

QTEST_GUILESS_MAIN(TestSides)
#include "test_sides.moc"
