// The list editor's import dialog: its answers wired to the importer (scripted
// boxes, the data files checked), and the real dialog driven by its widgets.

#include "common/import_dialog.h"
#include "screens/list_editor.h"
#include "support/controls.h"
#include "support/test_app.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// The cases that run in the editor all use list 7 of language 2. The cases that build an
// ImportDialog themselves fill their own offer and need neither constant.
constexpr int kLanguage = 2;
constexpr int kList = 7;

using Pairs = QList<word_lists::Pair>;

// Reads the list back from its file, not from the editor, so a comparison with it shows what the
// import really stored.
Pairs pairsOf(int list)
{
    return word_lists::read(here(), kLanguage, list, Access::ReadOnly).pairs;
}

// Files and selection are in place before handOver, so the editor comes up on them. kList stands
// second in the selection, the place of language 2; 3 and 5 differ from it, so a mixed-up language
// would open another list.
ListEditor* openEditor(TestApp& app, const QVector<Pair>& pairs)
{
    settingsHere();
    putPairs(kLanguage, kList, pairs);
    app.selection().language = kLanguage;
    app.selection().lists = {3, kList, 5};
    app.shell->handOver(app.screen<ListEditor>());
    return app.screen<ListEditor>();
}

// Starting point for the rows that add to the open list. Sides, header and skipPresent keep their
// defaults, and a row then sets just the one it is about.
ImportChoice appendChoice()
{
    ImportChoice c;
    c.append = true;
    return c;
}

}  // namespace

// Needed because addColumn and QFETCH carry a row's values as meta types. The macro has to stand
// at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(ImportChoice)

class TestImportDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its rows by name: wiring runs once for each row of wiring_data.
    // Renaming one without the other leaves the test without its columns.
    void wiring_data();
    void wiring();
    void cancelChangesNothing();
    void failuresNameTheirFile_data();
    void failuresNameTheirFile();
    void excelFilterDecides();
    void realDialog();
    void previewShowsTheGuessAndFollowsTheSwap();
    void saysWhatWillHappen();
};

void TestImportDialog::wiring_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ImportChoice>("choice");
    QTest::addColumn<Pairs>("open");  // list 7 afterwards
    QTest::addColumn<int>("other");   // another list that took pairs, 0: none
    QTest::addColumn<Pairs>("otherPairs");
    QTest::addColumn<QString>("message");

    // The second line repeats the pair that list 7 already holds. That makes the rows differ:
    // appending stores Haus twice, skipping stores it once.
    const QByteArray plain = "Tisch;table\nHaus;house\n";
    const Pairs before{{"Haus", "house"}};
    ImportChoice newLists;
    // With append left unset the pairs go to list 12, and list 7 must come out exactly as it was.
    newLists.firstList = 12;
    QTest::newRow("new lists") << plain << newLists << before << 12
                               << Pairs{{"Tisch", "table"}, {"Haus", "house"}}
                               << "2 Paare in eine Liste importiert.";
    QTest::newRow("open list") << plain << appendChoice()
                               << Pairs{{"Haus", "house"}, {"Tisch", "table"}, {"Haus", "house"}} << 0
                               << Pairs{} << "2 Paare in eine Liste importiert.";
    ImportChoice swapped = appendChoice();
    // Columns count from 1, the native side first. With {2, 1} the line "Tisch;table" is stored as
    // native "table" and foreign "Tisch", so "house | Haus" no longer equals the pair already
    // there.
    swapped.sides = {2, 1};
    QTest::newRow("swapped sides") << plain << swapped
                                   << Pairs{{"Haus", "house"}, {"table", "Tisch"}, {"house", "Haus"}} << 0
                                   << Pairs{} << "2 Paare in eine Liste importiert.";
    ImportChoice header = appendChoice();
    // The first line is dropped, so two lines give one pair and the report turns to its singular
    // form.
    header.header = true;
    QTest::newRow("header skipped") << QByteArray("Vokabel;Bedeutung2\nStuhl;chair\n") << header
                                    << Pairs{{"Haus", "house"}, {"Stuhl", "chair"}} << 0 << Pairs{}
                                    << "1 Paar in eine Liste importiert.";
    ImportChoice skip = appendChoice();
    // Of the two lines, Tisch is imported and Haus is counted as already present; the report gives
    // each number its own sentence.
    skip.skipPresent = true;
    QTest::newRow("duplicates skipped")
        << plain << skip << Pairs{{"Haus", "house"}, {"Tisch", "table"}} << 0 << Pairs{}
        << "1 Paar in eine Liste importiert. 1 Paar stand schon in der Liste und wurde übersprungen.";
}

void TestImportDialog::wiring()
{
    QFETCH(QByteArray, file);
    QFETCH(ImportChoice, choice);
    QFETCH(Pairs, open);
    QFETCH(int, other);
    QFETCH(Pairs, otherPairs);
    QFETCH(QString, message);
    TestApp app;
    ListEditor* e = openEditor(app, {{"Haus", "house"}});
    // The file's base name becomes the name of a new list. The umlaut in it shows that the name is
    // converted for storage, which the last comparison of this test checks.
    const QString path = app.dir.path() + "/Möbel.csv";
    writeBytes(path, file);

    // The answers are queued before the action is triggered, in the order the import asks for
    // them: file, choice, then the report.
    app.dialogs.answerOpenFile(path);
    app.dialogs.answerImportChoice(choice);
    app.dialogs.expectBox("report");
    control<QAction>(e, "importAction")->trigger();
    VERIFY_DIALOGS(app.dialogs);

    // The dialog was offered the file and the open list as they stand.
    const ImportOffer& offer = app.dialogs.importOffers.value(0);
    QCOMPARE(offer.bytes, file);
    QCOMPARE(offer.openList, kList);
    QCOMPARE(offer.openPairs, (Pairs{{"Haus", "house"}}));
    // Headers are indexed from 0 and lists numbered from 1, so list 7 is entry 6.
    QCOMPARE(offer.headers.value(kList - 1).count, 1);

    const Box& report = app.dialogs.boxes.last();
    QCOMPARE(report.text, message);
    QVERIFY(!report.failed);
    QCOMPARE(pairsOf(kList), open);
    // The editor's own list box has to follow the file: its row count must match the pairs
    // expected in list 7 after the import.
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), open.size());
    if (other) {
        QCOMPARE(pairsOf(other), otherPairs);
        // The name is stored with one byte for the ö. The literal is split because a hex escape
        // takes in all hex digits that follow, and the "b" and "e" of "bel" would be read as part
        // of it.
        QCOMPARE(word_lists::read(here(), kLanguage, other).name, QByteArray("M\xF6"
                                                                             "bel"));
    }
}

void TestImportDialog::cancelChangesNothing()
{
    TestApp app;
    ListEditor* e = openEditor(app, {{"Haus", "house"}});
    // The relative name and the full path given to the file dialog below mean the same file,
    // because the current folder is app.dir here.
    writeBytes("w.csv", "Tisch;table\n");
    // Taken after w.csv is written, otherwise the test's own file would count as a change.
    const auto before = folderBytes();
    app.dialogs.answerOpenFile(app.dir.path() + "/w.csv");
    // An empty choice stands for the dialog being cancelled.
    app.dialogs.answerImportChoice(std::nullopt);
    control<QAction>(e, "importAction")->trigger();
    VERIFY_DIALOGS(app.dialogs);
    // The file dialog and the import dialog are the two boxes; a third would be a report on an
    // import that did not take place.
    QCOMPARE(app.dialogs.boxes.size(), 2);
    QCOMPARE(folderBytes(), before);
}

void TestImportDialog::failuresNameTheirFile_data()
{
    // A folder that already bears the name of a file to be written makes that write fail, without
    // any change of access rights.
    QTest::addColumn<QString>("folder");  // made where a file should be
    QTest::addColumn<QString>("message");
    QTest::newRow("the lock") << "wortquell.lock"
                              << "wortquell.lock: Zugriff verweigert";
    // agen.dat gone while the editor shows: the import makes it, through its temporary name.
    QTest::newRow("agen.dat") << "agen.dat.new"
                              << "agen.dat: Zugriff verweigert. Geschrieben: nichts.";
}

// The report names the file that failed, not the list's.
void TestImportDialog::failuresNameTheirFile()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    TestApp app;
    ListEditor* e = openEditor(app, {{"Haus", "house"}});
    writeBytes("w.csv", "Tisch;table\n");
    // agen.dat can go only now, since openEditor sets up the settings first. The test matches the
    // row "agen.dat.new"; the lock row keeps its settings file.
    if (folder.startsWith("agen.dat"))
        QVERIFY(QFile::remove("agen.dat"));
    QVERIFY(QDir().mkdir(folder));
    // Taken after the removal and the new folder, so these two do not count as changes. Equality
    // at the end means the failed import left the contents as they were.
    const auto before = folderBytes();
    app.dialogs.answerOpenFile(app.dir.path() + "/w.csv");
    app.dialogs.answerImportChoice(appendChoice());
    app.dialogs.expectBox("report");
    control<QAction>(e, "importAction")->trigger();
    VERIFY_DIALOGS(app.dialogs);
    QCOMPARE(app.dialogs.boxes.last().text, message);
    QVERIFY(app.dialogs.boxes.last().failed);
    QCOMPARE(folderBytes(), before);
}

// Both the path and the filter end in .csv, so the extension alone cannot tell the format. The
// filter text returned by the save dialog asks for the Excel form.
void TestImportDialog::excelFilterDecides()
{
    TestApp app;
    ListEditor* e = openEditor(app, {{"Haus", "house"}});
    const QString path = app.dir.path() + "/x.csv";
    app.dialogs.answerSaveFile(path, "CSV für Excel (*.csv)");
    app.dialogs.expectBox("information");
    control<QAction>(e, "exportAction")->trigger();
    VERIFY_DIALOGS(app.dialogs);
    QVERIFY(app.dialogs.boxes[0].prefill.contains("CSV für Excel (*.csv)"));
    // The Excel form begins with the UTF-8 byte order mark and ends its lines with CR LF.
    QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBFHaus;house\r\n"));
    QVERIFY(
        app.dialogs.boxes[1].text.startsWith("1 Paar der Liste „Liste: 7“ als CSV für Excel gespeichert: "));
}

void TestImportDialog::realDialog()
{
    WorkDir dir;
    ImportOffer offer;
    // No file is written at this path: the dialog works on the bytes in the offer and takes just
    // the name "tiere" from the path.
    offer.path = dir.path() + "/tiere.csv";
    offer.bytes = "Englisch;Deutsch\ndog;Hund\ncat;Katze\nmouse;Maus\n";
    offer.openList = 4;
    offer.openListName = "Tiere";
    // One header for each of the 98 lists, list n at index n - 1. List 1 holds 5 pairs, list 2
    // none and list 4 two, so the first empty list is 2.
    offer.headers = QList<word_lists::Header>(98);
    offer.headers[0].count = 5;
    offer.headers[1].count = 0;
    offer.headers[3].count = 2;
    // Native word first, while the file has it second. The two pairs count as present only if the
    // dialog reads column 2 as the native side.
    offer.openPairs = {{"Hund", "dog"}, {"Katze", "cat"}};
    ImportDialog d(offer);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* lessons = d.findChild<QListWidget*>("lessons");
    auto* native = d.findChild<QComboBox*>("nativeSide");
    auto* foreign = d.findChild<QComboBox*>("foreignSide");
    auto* swap = d.findChild<QPushButton*>("swapSides");
    auto* header = d.findChild<QCheckBox*>("headerRow");
    auto* newLists = d.findChild<QRadioButton*>("newLists");
    auto* first = d.findChild<QSpinBox*>("firstList");
    auto* skip = d.findChild<QCheckBox*>("skipPresent");
    auto* warning = d.findChild<QLabel*>("presentWarning");
    // findChild gives null for a name that is not there, so every pointer is checked before the
    // test uses it. The same loop asks for an accessible name on each control the user operates.
    for (QWidget* w : QList<QWidget*>{lessons, native, foreign, swap, header, newLists, first, skip})
        QVERIFY(w && !w->accessibleName().isEmpty());
    QVERIFY(warning);

    // As found: the header row, German the second column, two pairs already in list 4.
    QCOMPARE(lessons->item(0)->text(), QStringLiteral("„tiere“: 3 Paare"));
    QCOMPARE(native->currentText(), QStringLiteral("Spalte 2: Deutsch"));
    QVERIFY(header->isChecked() && header->isEnabled());
    QCOMPARE(first->value(), 2);  // the first empty list
    QVERIFY(warning->isVisible() && skip->isVisible() && skip->isChecked());
    QVERIFY(warning->text().contains("2 Paare"));
    ImportChoice c = d.choice();
    // While nothing has been set by hand, the choice leaves sides and header open, although the
    // dialog already shows what it found.
    QVERIFY(c.append && c.skipPresent && !c.sides.given() && !c.header);

    // Swapped by its button, then the header row read as a pair.
    QTest::mouseClick(swap, Qt::LeftButton);
    QCOMPARE(native->currentText(), QStringLiteral("Spalte 1: Englisch"));
    QVERIFY(!warning->isVisible());  // "dog | Hund" is not "Hund | dog"
    header->setFocus();
    // Space toggles the focused check box. The former header line now counts as a pair, 3 + 1 = 4,
    // and the column loses the title it had taken from that line.
    QTest::keyClick(header, Qt::Key_Space);
    QVERIFY(!header->isChecked());
    QCOMPARE(lessons->item(0)->text(), QStringLiteral("„tiere“: 4 Paare"));
    QCOMPARE(native->currentText(), QStringLiteral("Spalte 1"));

    // Into new lists from list 9: no warning there; Return takes it.
    QTest::mouseClick(newLists, Qt::LeftButton);
    first->setValue(9);
    // skipPresent was true in the first choice and must be false for new lists. The swap and the
    // header box, both set by hand, now appear as explicit values.
    c = d.choice();
    QVERIFY(!c.append && !c.skipPresent);
    QCOMPARE(c.firstList, 9);
    QCOMPARE(c.sides.native, 1);
    QCOMPARE(c.sides.foreign, 2);
    // Compared with an optional holding false, since an empty one would mean that the header was
    // never decided.
    QCOMPARE(c.header, std::optional<bool>(false));
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

namespace {

// Joins the two columns, native word first. Both cells of each row must hold an item, because
// item() returns null for an unset cell and the result is used unchecked.
QStringList rowsOf(const QTableWidget* t)
{
    QStringList rows;
    for (int r = 0; r < t->rowCount(); ++r)
        rows << t->item(r, 0)->text() + " | " + t->item(r, 1)->text();
    return rows;
}

}  // namespace

void TestImportDialog::previewShowsTheGuessAndFollowsTheSwap()
{
    // A flashcard site's file: the foreign word first, no header, coded HTML.
    WorkDir dir;
    ImportOffer offer;
    offer.path = dir.path() + "/quizlet.tsv";
    // Six pairs for a preview of five rows, so the limit shows. The words mix HTML entities with a
    // plain UTF-8 ä; both must come out as letters.
    offer.bytes =
        "la manzana\tder Apfel\nel pan\tdas Brot\nla calle\tdie Stra&szlig;e\n"
        "el avi&oacute;n\tdas Flugzeug\nel queso\tder K\xC3\xA4se\nel agua\tdas Wasser\n";
    offer.headers = QList<word_lists::Header>(98);
    ImportDialog d(offer);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* preview = d.findChild<QTableWidget*>("preview");
    auto* note = d.findChild<QLabel*>("sidesNote");
    auto* native = d.findChild<QComboBox*>("nativeSide");
    QVERIFY(preview && note && native);
    QVERIFY(!preview->accessibleName().isEmpty());

    // The words found German second: the first five pairs as they will be stored.
    QCOMPARE(native->currentText(), QStringLiteral("Spalte 2"));
    QVERIFY(note->isVisible());
    // Each word in the second column begins with der, das or die, and the note names this as the
    // ground for the guess.
    QVERIFY2(note->text().startsWith("Deutsch: Spalte 2 (nach den Wörtern: Artikel der/das/die"),
             qPrintable(note->text()));
    QCOMPARE(rowsOf(preview),
             (QStringList{"der Apfel | la manzana", "das Brot | el pan", "die Straße | la calle",
                          "das Flugzeug | el avión", "der Käse | el queso"}));

    // Swapped by the button: the preview follows, and the choice says so.
    QTest::mouseClick(d.findChild<QPushButton*>("swapSides"), Qt::LeftButton);
    QCOMPARE(native->currentText(), QStringLiteral("Spalte 1"));
    QCOMPARE(rowsOf(preview).first(), QStringLiteral("la manzana | der Apfel"));
    QCOMPARE(rowsOf(preview).size(), 5);
    QVERIFY(!note->isVisible());  // chosen by hand: nothing guessed
    QCOMPARE(d.choice().sides.native, 1);
    // A second swap restores the first order, but the choice now states side 2 outright and no
    // longer leaves it open.
    QTest::mouseClick(d.findChild<QPushButton*>("swapSides"), Qt::LeftButton);
    QCOMPARE(rowsOf(preview).first(), QStringLiteral("der Apfel | la manzana"));
    QCOMPARE(d.choice().sides.native, 2);
}

// Before anything is written the dialog speaks of what will be, and its notes
// break at its edge.
void TestImportDialog::saysWhatWillHappen()
{
    WorkDir dir;
    ImportOffer offer;
    offer.path = dir.path() + "/essen.csv";
    // Two lines here and seven from the loop, 3 to 9, make nine pairs. With the 5 already in list
    // 2 the outcome must say 14. The two words of 45 letters have no spaces, which makes them hard
    // to break.
    QByteArray rows = "Brot;bread\n" + QByteArray(45, 'x') + ";" + QByteArray(45, 'y') + "\n";
    for (int i = 3; i <= 9; ++i)
        rows += "Wort" + QByteArray::number(i) + ";word" + QByteArray::number(i) + "\n";
    offer.bytes = rows;
    offer.openList = 2;
    offer.openListName = "Essen";
    offer.headers = QList<word_lists::Header>(98);
    offer.headers[1] = {"Essen", 5};
    offer.openPairs = QList<word_lists::Pair>(5, {"a", "b"});
    ImportDialog d(offer);
    // A fixed size, so that the width at which the notes must break does not depend on the
    // layout's own choice.
    d.resize(560, 480);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.findChild<QLabel*>("outcome")->text(),
             QStringLiteral("Liste 2 „Essen“: 9 Paare werden angehängt, dann 14 Paare."));
    auto* notes = d.findChild<QPlainTextEdit*>("notes");
    QVERIFY2(notes->toPlainText().contains(QString(30, 'x')), qPrintable(notes->toPlainText()));
    // A plain text edit measures its document's height in lines, not pixels. More lines than
    // blocks means that at least one block was wrapped; the layout may settle late, hence the
    // waiting check.
    QTRY_VERIFY(notes->document()->size().height() > notes->document()->blockCount());
    QCOMPARE(notes->horizontalScrollBar()->maximum(), 0);

    // One pair checks the singular wording and 5 + 1 = 6. This dialog is never shown, so the
    // outcome text has to be ready once it is constructed.
    offer.bytes = "Brot;bread\n";
    ImportDialog one(offer);
    QCOMPARE(one.findChild<QLabel*>("outcome")->text(),
             QStringLiteral("Liste 2 „Essen“: 1 Paar wird angehängt, dann 6 Paare."));
}

// The test class is declared in this source file, so its moc output is included at the end, after
// the class is complete.
QTEST_MAIN(TestImportDialog)
#include "test_import_dialog.moc"
