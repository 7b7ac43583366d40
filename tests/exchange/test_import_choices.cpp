// What the import dialog chooses, through the importer and without widgets:
// the header row either way, pairs a list already holds; the lines that say
// what an export or a sheet wrote; the exam sheet's name line, order and sides.

#include "exchange/exporter.h"
#include "exchange/importer.h"
#include "exchange/sheet.h"
#include "fixture.h"
#include "scripted_random.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace exchange;

namespace {

// Writes the PDF to a temporary folder, runs pdftotext on it and returns what that prints; the
// final "-" sends the text to standard output. With -layout, words printed side by side stay on
// one line, which the row patterns in examSheet rely on. If the tool can't be started, the wait
// returns false as well and the whole test run aborts.
QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.pdf");
    writeBytes(path, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        qFatal("pdftotext did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<word_lists::Pair> pairsOf(int language, int list)
{
    return word_lists::read(here(), language, list, Access::ReadOnly).pairs;
}

}  // namespace

// The private slots run as tests, and headerRow runs once for each row of headerRow_data. The
// three tests that store lists each make a WorkDir of their own first, so none builds on what
// another left behind.
class TestImportChoices : public QObject {
    Q_OBJECT
private slots:
    void headerRow_data();
    void headerRow();
    void sidesAsGiven();
    void skipsPairsAlreadyThere();
    void savedLines();
    void examSheet();
};

void TestImportChoices::headerRow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("header");  // -1 unset, 0 no, 1 yes
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QStringList>("languages");
    // The number, counted from 1, of the column that holds the native words.
    QTest::addColumn<int>("native");
    const QByteArray named = "Englisch;Deutsch\nhouse;Haus\ntable;Tisch\n";
    const QByteArray plain = "Kopf;Zeile\nHaus;house\n";
    // "Deutsch" names the second column, so native is 2, and the three lines leave two pairs once
    // the first is taken as the header.
    QTest::newRow("found") << named << -1 << true << 2 << QStringList{"Englisch", "Deutsch"} << 2;
    // Refusing the header turns its line into a third pair. The language names go with it, so
    // native falls back to 1.
    QTest::newRow("found, refused") << named << 0 << false << 3 << QStringList{"", ""} << 1;
    QTest::newRow("not found") << plain << -1 << false << 2 << QStringList{"", ""} << 1;
    // Neither "Kopf" nor "Zeile" is a language, yet a forced header is used up as names all the
    // same: one pair is left, and native stays 1.
    QTest::newRow("not found, forced") << plain << 1 << true << 1 << QStringList{"Kopf", "Zeile"} << 1;
}

void TestImportChoices::headerRow()
{
    QFETCH(QByteArray, file);
    QFETCH(int, header);
    QFETCH(bool, taken);
    QFETCH(int, pairs);
    QFETCH(QStringList, languages);
    QFETCH(int, native);
    // An empty optional leaves the decision to the importer, which is not the same as one holding
    // false: for the file with language names, -1 finds the header and 0 refuses it.
    const std::optional<bool> choice = header < 0 ? std::nullopt : std::optional<bool>(header == 1);
    const Preview p = previewBytes(file, "f.csv", {}, choice);
    // The choice is offered in all four rows, also where no header was found, since otherwise
    // nobody could force one.
    QVERIFY(p.headerChoice);
    QCOMPARE(p.headerRow, taken);
    QCOMPARE(p.prepared.pairs, pairs);
    QCOMPARE(p.languages, languages);
    QCOMPARE(p.sides.native, native);
    QCOMPARE(p.format, QStringLiteral("CSV"));
    if (taken)
        QVERIFY(p.prepared.report.join('\n').contains("nicht als Paar übernommen"));

    // KVTML has no header row to choose.
    const Preview k = previewBytes(
        "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers>"
        "<identifier id=\"0\"><name>Englisch</name></identifier>"
        "<identifier id=\"1\"><name>Deutsch</name></identifier></identifiers>"
        "<entries><entry id=\"0\"><translation id=\"0\"><text>dog</text></translation>"
        "<translation id=\"1\"><text>Hund</text></translation></entry></entries></kvtml>",
        "k.kvtml", {}, choice);
    // The same choice is passed here too, so each row also shows that forcing or refusing a header
    // changes nothing for KVTML.
    QVERIFY(!k.headerChoice);
    QCOMPARE(k.languages, (QStringList{"Englisch", "Deutsch"}));
    QCOMPARE(k.sides.native, 2);
    // The entry gives dog before Hund; with native 2 the pair comes out turned round.
    QCOMPARE(k.prepared.lessons.value(0).pairs, (QList<word_lists::Pair>{{"Hund", "dog"}}));
}

void TestImportChoices::sidesAsGiven()
{
    // Given sides win over the names, and the report does not claim a swap.
    const Preview p = previewBytes("Englisch;Deutsch\nhouse;Haus\n", "f.csv", {1, 2});
    // By the names alone native would be 2, as in the "found" row above.
    QCOMPARE(p.sides.native, 1);
    QCOMPARE(p.prepared.lessons[0].pairs, (QList<word_lists::Pair>{{"house", "Haus"}}));
    QVERIFY(!p.prepared.report.join('\n').contains("getauscht"));
}

void TestImportChoices::skipsPairsAlreadyThere()
{
    WorkDir dir;
    putPairs(1, 4, {{"Haus", "house"}, {"Tisch", "table"}});
    // Two of the four pairs are in the list already. "Tisch;Tafel" shares only its first word with
    // "Tisch;table", so it must come in: a pair counts as present only if both words match.
    const QByteArray file = "Haus;house\nStuhl;chair\nTisch;table\nTisch;Tafel\n";
    ImportRequest r;
    r.list = 4;
    r.append = true;
    r.skipPresent = true;
    const ImportResult once = importBytes(here(), file, "f.csv", r);
    QCOMPARE(once.status, ImportResult::Status::Done);
    QCOMPARE(once.pairs, 2);
    QCOMPARE(once.message,
             QStringLiteral("2 Paare in eine Liste importiert. 2 Paare standen schon in der Liste und wurden "
                            "übersprungen."));
    QVERIFY(once.report.contains("Steht schon in der Liste, übersprungen: „Tisch“ | „table“"));
    // New pairs go behind the old ones, in the file's order.
    QCOMPARE(pairsOf(1, 4),
             (QList<word_lists::Pair>{
                 {"Haus", "house"}, {"Tisch", "table"}, {"Stuhl", "chair"}, {"Tisch", "Tafel"}}));

    // The same file again brings nothing and writes nothing.
    const auto before = folderBytes();
    const ImportResult twice = importBytes(here(), file, "f.csv", r);
    QCOMPARE(twice.status, ImportResult::Status::Done);
    QCOMPARE(twice.pairs, 0);
    // All four count as present now, because the first run added the two that were missing.
    QVERIFY(twice.message.startsWith("Nichts importiert: Alle 4 Paare der Datei stehen schon in Liste 4."));
    QCOMPARE(folderBytes(), before);

    // Without the choice every pair comes in again, as before.
    r.skipPresent = false;
    QCOMPARE(importBytes(here(), file, "f.csv", r).pairs, 4);
    QCOMPARE(pairsOf(1, 4).size(), 8);
}

void TestImportChoices::savedLines()
{
    WorkDir dir;
    settingsHere();
    putPairs(1, 3, {{"Hund", "dog"}, {"Katze", "cat"}});
    // A second list in the same language, so that the export of all lists has 2 + 1 = 3 pairs to
    // count.
    putPairs(1, 9, {{"rot", "red"}});
    word_lists::rename(here(), 1, 3, "Tiere");
    ExportRequest one{1, 3, Format::CsvExcel};
    const ExportResult r = exportWords(here(), one);
    QVERIFY(r.ok);
    // The UTF-8 byte order mark comes first, then semicolons and CRLF. The \xBF escape ends only
    // because H is no hex digit; a first word starting with a letter from A to F would be read as
    // part of it.
    QVERIFY(r.bytes.startsWith("\xEF\xBB\xBFHund;dog\r\n"));
    QCOMPARE(exportedLine(one, r, dir.path() + "/tiere.csv"),
             "2 Paare der Liste „Tiere“ als CSV für Excel gespeichert: " + dir.path() + "/tiere.csv");
    const ExportRequest all{1, 0, Format::Kvtml};
    // List 0 stands for all lists of the language. The bare file name must be reported as a full
    // path in the current folder.
    QCOMPARE(exportedLine(all, exportWords(here(), all), "alle.kvtml"),
             "3 Paare in 2 Listen der Sprache „" + QString::fromLatin1(settingsHere().Namn1) +
                 "“ als KVTML gespeichert: " + QDir(dir.path()).filePath("alle.kvtml"));
}

void TestImportChoices::examSheet()
{
    WorkDir dir;
    settingsHere();
    putPairs(1, 2, {{"eins", "one"}, {"zwei", "two"}, {"drei", "three"}});
    ScriptedRandom random;
    // Positions count from 1, so the rows become three, one, two. The object is never handed to
    // makeSheet, so it has to be set up before that call and still exist during it.
    random.forceOrder({3, 1, 2});
    SheetRequest request;
    request.list = 2;
    request.exam = true;
    request.shuffle = true;
    request.reverse = true;
    const SheetResult sheet = makeSheet(here(), request);
    QVERIFY2(sheet.ok, qPrintable(sheet.message));
    // The exam's page, then the answer key's.
    const QStringList pages = pdfText(sheet.pdf).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    const QString text = pages[0];
    QVERIFY2(text.contains(QRegularExpression("Name: _+ +Datum: _+")), qPrintable(text));
    // The foreign words given in the drawn order, the German ones left to write.
    const QRegularExpression rows("1\\.\\s+three\\s*\\n\\s*2\\.\\s+one\\s*\\n\\s*3\\.\\s+two");
    // Only white space may stand between a word and the next number, so a printed answer would
    // break the match.
    QVERIFY2(text.contains(rows), qPrintable(text));
    QVERIFY(!text.contains("eins"));
    // The key: the same order, with the answers, and no name line.
    const QString key = pages[1];
    QVERIFY2(key.contains("Lösung: Sprache A: Liste: 2"), qPrintable(key));
    QVERIFY2(key.contains(QRegularExpression("1\\.\\s+three\\s+drei\\s*\\n\\s*2\\.\\s+one\\s+eins\\s*\\n"
                                             "\\s*3\\.\\s+two\\s+zwei")),
             qPrintable(key));
    QVERIFY(key.contains("Lösung, Seite 1 von 1"));
    QVERIFY(!key.contains("Name:"));
    // Counts the exam's own pages only, although the PDF has two; the line below therefore puts
    // the key on page 2.
    QCOMPARE(sheet.pages, 1);
    QCOMPARE(sheet.keyPages, 1);
    QCOMPARE(sheetLine(request, sheet, "b.pdf"),
             "Prüfungsbogen (gemischt, umgekehrt) der Liste „" +
                 QString::fromLatin1(word_lists::read(here(), 1, 2).name) +
                 "“ (3 Paare, 1 Seite, Lösung auf Seite 2) als PDF gespeichert: " +
                 QDir(dir.path()).filePath("b.pdf"));

    // In the list's order the plain sheet is the key: none is added.
    const SheetResult inOrder = makeSheet(here(), {1, 2, true, false, false});
    // Still an exam, but not shuffled.
    QCOMPARE(inOrder.keyPages, 0);
    QVERIFY(!pdfText(inOrder.pdf).contains("Lösung"));

    // A plain sheet keeps the list's order, both words, and no name line.
    const QString plain = pdfText(makeSheet(here(), {1, 2, false, false, false}).pdf);
    QVERIFY(plain.contains(QRegularExpression("1\\.\\s+eins\\s+one")));
    QVERIFY(!plain.contains("Name:"));
}

QTEST_MAIN(TestImportChoices)
#include "test_import_choices.moc"
