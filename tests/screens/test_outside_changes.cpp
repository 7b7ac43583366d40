// One data folder, two writers: the window shows its lists while another
// window or a command changes the files. The other writer is played here by
// the model itself, writing the files as another process would; the screens
// are the real ones, offscreen.

#include "model/cp1252.h"
#include "model/history_file.h"
#include "model/list_line.h"
#include "model/word_lists.h"
#include "screens/folder_watch.h"
#include "screens/info.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "support/controls.h"
#include "support/test_app.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QFile>
#include <QTest>

namespace {

constexpr int kLanguage = 2;
// The moment the screens' clock stands at.
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0));
constexpr int kList = 7;
const QString kWords = QStringLiteral("bu2.dat");

QVector<Pair> numbered(int n)
{
    QVector<Pair> pairs;
    for (int i = 1; i <= n; ++i)
        pairs.append({"Wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    return pairs;
}

QList<word_lists::Pair> inFile()
{
    return word_lists::read(here(), kLanguage, kList).pairs;
}

QString lineOf(const QByteArray& native, const QByteArray& foreign)
{
    return cp1252::decode(list_line::build(native, foreign));
}

// The selected line's text, empty when none is selected.
QString pickedLine(const ListEditor* e)
{
    const auto items = control<QListWidget>(e, "ListBox1")->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QString message(const ListEditor* e)
{
    return control<QLabel>(e, "lblMELDUNG")->text();
}

ListEditor* openEditor(TestApp& app, const QVector<Pair>& pairs)
{
    putPairs(kLanguage, kList, pairs);
    app.selection().language = kLanguage;
    app.selection().lists = {1, kList, 1};
    app.shell->handOver(app.screen<ListEditor>());
    return app.screen<ListEditor>();
}

enum Outside { Nothing, PairAbove, PickedGone };

}  // namespace

class TestOutsideChanges : public QObject {
    Q_OBJECT
private slots:
    void editorChecksBeforeAChange_data();
    void editorChecksBeforeAChange();
    void editorFollowsTheFile();
    void menuFollowsTheFiles();
    void ownChangesWakeNothing();
    void historyAppendedWithoutTheLock();
    void outsideChangeBeforeOwnIsSeen();
};

void TestOutsideChanges::editorChecksBeforeAChange_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("outside");
    for (bool insert : {false, true}) {
        const char* act = insert ? "insert" : "remove";
        QTest::addRow("%s, nothing changed", act) << insert << int(Nothing);
        QTest::addRow("%s, a pair put above the picked one", act) << insert << int(PairAbove);
        QTest::addRow("%s, the picked pair removed", act) << insert << int(PickedGone);
    }
}

// The editor changes the file only while the file has the pairs it shows;
// otherwise it writes nothing, shows the file's list and says so. The pair
// picked stays picked where it still is, and a second try then hits it.
void TestOutsideChanges::editorChecksBeforeAChange()
{
    QFETCH(bool, insert);
    QFETCH(int, outside);
    TestApp app;
    ListEditor* e = openEditor(app, numbered(5));
    auto* list = control<QListWidget>(e, "ListBox1");
    list->setCurrentRow(2);  // Wort3
    control<QLineEdit>(e, "edtSVE")->setText(QStringLiteral("neu"));
    control<QLineEdit>(e, "edtFOR")->setText(QStringLiteral("new"));

    if (outside == PairAbove)
        word_lists::insert(here(), kLanguage, kList, 1, {"oben", "top"});
    else if (outside == PickedGone)
        word_lists::remove(here(), kLanguage, kList, 3);
    const QList<word_lists::Pair> before = inFile();
    const QByteArray bytesBefore = fileBytes(kWords);

    QPushButton* button = control<QPushButton>(e, insert ? "buttINSERT" : "buttTABORT");
    app.dialogs.answerConfirm(true);
    button->click();

    QList<word_lists::Pair> expected = before;
    if (outside == Nothing) {
        if (insert)
            expected.insert(2, {"neu", "new"});
        else
            expected.removeAt(2);
        QCOMPARE(inFile(), expected);
        QCOMPARE(message(e), QString());
    } else {
        QCOMPARE(fileBytes(kWords), bytesBefore);
        QCOMPARE(list->count(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(list->item(i)->text(), lineOf(before[i].native, before[i].foreign));
        QCOMPARE(message(e), insert ? QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm "
                                                     "geändert und neu geladen; nichts wurde eingefügt.")
                                    : QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm "
                                                     "geändert und neu geladen; nichts wurde entfernt."));
        QCOMPARE(QApplication::focusWidget(), list);
        if (outside == PickedGone) {
            QCOMPARE(pickedLine(e), QString());
        } else {
            // The same pair, one line lower now; the typed words wait for it.
            QCOMPARE(pickedLine(e), lineOf("Wort3", "word3"));
            QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("neu"));
            app.dialogs.answerConfirm(true);
            button->click();
            if (insert)
                expected.insert(3, {"neu", "new"});
            else
                expected.removeAt(3);
            QCOMPARE(inFile(), expected);
            QCOMPARE(message(e), QString());
        }
    }
    VERIFY_DIALOGS(app.dialogs);
}

// While it shows, the editor follows what another program writes: the
// picked line, the typed words and the focus stay.
void TestOutsideChanges::editorFollowsTheFile()
{
    TestApp app;
    ListEditor* e = openEditor(app, numbered(5));
    auto* list = control<QListWidget>(e, "ListBox1");
    auto* native = control<QLineEdit>(e, "edtSVE");
    list->setCurrentRow(3);  // Wort4
    native->setFocus();
    QTest::keyClicks(native, QStringLiteral("hal"));

    word_lists::insert(here(), kLanguage, kList, 2, {"dazu", "added"});
    QTRY_COMPARE(list->count(), 6);
    QCOMPARE(list->item(1)->text(), lineOf("dazu", "added"));
    QCOMPARE(pickedLine(e), lineOf("Wort4", "word4"));
    QCOMPARE(native->text(), QStringLiteral("hal"));
    QCOMPARE(QApplication::focusWidget(), native);
    QCOMPARE(e->pairCount(), 6);
    QCOMPARE(message(e),
             QStringLiteral("Die Liste wurde von einem anderen Programm geändert und neu geladen."));

    // The picked pair goes elsewhere: no line is picked, none other is taken for it.
    word_lists::remove(here(), kLanguage, kList, 5);
    QTRY_COMPARE(list->count(), 5);
    QCOMPARE(pickedLine(e), QString());

    // A list renamed elsewhere shows its new name.
    word_lists::rename(here(), kLanguage, kList, "Reise");
    QTRY_VERIFY(control<QLabel>(e, "lblKAPITEL")->text().endsWith(QStringLiteral(": Reise")));

    // A list filled elsewhere takes no more pairs here either.
    putPairs(kLanguage, kList, numbered(word_lists::kMaxPairs));
    QTRY_COMPARE(list->count(), word_lists::kMaxPairs);
    QVERIFY(!control<QPushButton>(e, "buttSPARA")->isEnabled());
    QVERIFY(!control<QPushButton>(e, "buttINSERT")->isEnabled());
    QVERIFY(control<QPushButton>(e, "buttTABORT")->isEnabled());
    VERIFY_DIALOGS(app.dialogs);
}

// The main menu shows the counts, names and due pairs the files have now,
// keeping this window's language, list, choice of run and focus. The watch is
// made with the main menu, not at start, and sleeps while no screen needs it.
void TestOutsideChanges::menuFollowsTheFiles()
{
    TestApp app;
    app.shell->clock().set(kNow);
    putPairs(1, 1, numbered(2));
    putPairs(kLanguage, kList, numbered(12));
    putPairs(kLanguage, 3, numbered(4));
    here().makeSettings();
    here().saveSelection(SavedSelection{kLanguage, {1, kList, 1}, {"Latein", "Englisch", "Spanisch"}});
    QCOMPARE(app.shell->findChild<FolderWatch*>(), nullptr);

    MainMenu* m = app.screen<MainMenu>();
    app.shell->handOver(m);
    auto* watch = app.shell->findChild<FolderWatch*>();
    QVERIFY(watch && watch->isActive());
    auto* combo = control<QComboBox>(m, "ComboBox1");
    auto* random = control<QRadioButton>(m, "optRANDOM");
    QTest::mouseClick(random, Qt::LeftButton, {}, QPoint(8, random->height() / 2));
    QVERIFY(random->isChecked());
    combo->setFocus();
    QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), QStringLiteral("12"));
    QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), QStringLiteral("16"));

    // Another window appends, renames a list and a language, and chooses
    // language 1 for itself; this window keeps its own choice.
    word_lists::append(here(), kLanguage, kList, {"mehr", "more"});
    word_lists::rename(here(), kLanguage, kList, "Reise");
    here().saveSelection(SavedSelection{1, {1, 1, 1}, {"Latein", "Britisch", "Spanisch"}});
    QTRY_COMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), QStringLiteral("13"));
    QTRY_COMPARE(control<QRadioButton>(m, "opt2")->text(), QStringLiteral("Britisch"));
    QTRY_COMPARE(combo->itemText(kList - 1), QStringLiteral("Reise"));
    QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), QStringLiteral("17"));
    QVERIFY(control<QRadioButton>(m, "opt2")->isChecked());
    QCOMPARE(app.selection().language, kLanguage);
    QCOMPARE(app.selection().languageName, QByteArray("Britisch"));
    QCOMPARE(combo->currentIndex(), kList - 1);
    QVERIFY(random->isChecked());
    QCOMPARE(QApplication::focusWidget(), combo);

    // Another window judged a run: what is due counts it.
    const QDateTime past = kNow.addDays(-10);
    history::append(here(), {history::Answer::at(past, kLanguage, "Wort1", "word1", true),
                             history::Answer::at(past, kLanguage, "mehr", "more", true)});
    QTRY_COMPARE(control<QRadioButton>(m, "optFAELLIG")->text(), QStringLiteral("Fällige: 2"));
    QVERIFY(random->isChecked());

    app.shell->handOver(app.screen<InfoScreen>());
    QVERIFY(!watch->isActive());
    VERIFY_DIALOGS(app.dialogs);
}

// What this window writes itself is no news to it: a language renamed to more
// than 30 characters keeps its full text until the menu is shown again, and
// the editor is not reloaded after its own change. A change by another
// program after them is still shown, once.
void TestOutsideChanges::ownChangesWakeNothing()
{
    TestApp app;
    putPairs(kLanguage, kList, numbered(3));
    here().makeSettings();
    here().saveSelection(SavedSelection{kLanguage, {1, kList, 1}, {"Latein", "Englisch", "Spanisch"}});
    MainMenu* m = app.screen<MainMenu>();
    app.shell->handOver(m);
    auto* watch = app.shell->findChild<FolderWatch*>();
    QVERIFY(watch);
    QSignalSpy looked(watch, &FolderWatch::looked);
    QSignalSpy reloads(watch, &FolderWatch::changed);

    const QString longName = QStringLiteral("Englisch für die Reise nach Schottland");
    app.dialogs.answerInput(longName);
    control<QPushButton>(m, "buttSPRAK")->click();
    QTRY_VERIFY(looked.count() > 0);
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(control<QRadioButton>(m, "opt2")->text(), longName);
    QCOMPARE(app.selection().languageName, cp1252::encode(longName));
    app.shell->handOver(app.screen<InfoScreen>());
    app.shell->handOver(m);
    QCOMPARE(control<QRadioButton>(m, "opt2")->text(), longName.left(30));

    app.shell->handOver(app.screen<ListEditor>());
    ListEditor* e = app.screen<ListEditor>();
    auto* list = control<QListWidget>(e, "ListBox1");
    auto* native = control<QLineEdit>(e, "edtSVE");
    looked.clear();
    QTest::keyClicks(native, QStringLiteral("Haus"));
    QTest::keyClicks(control<QLineEdit>(e, "edtFOR"), QStringLiteral("house"));
    control<QPushButton>(e, "buttSPARA")->click();
    QCOMPARE(inFile().size(), 4);
    list->setCurrentRow(1);
    native->setFocus();
    QTest::keyClicks(native, QStringLiteral("neu"));
    QTRY_VERIFY(looked.count() > 0);
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(pickedLine(e), lineOf("Wort2", "word2"));
    QCOMPARE(native->text(), QStringLiteral("neu"));
    QCOMPARE(message(e), QString());

    word_lists::append(here(), kLanguage, kList, {"Baum", "tree"});
    QTRY_COMPARE(list->count(), 5);
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(pickedLine(e), lineOf("Wort2", "word2"));
    QCOMPARE(native->text(), QStringLiteral("neu"));
    VERIFY_DIALOGS(app.dialogs);
}

// Another tool may append to the learning history without taking the
// folder's lock, as a shell's ">>" does: what is due follows all the same.
void TestOutsideChanges::historyAppendedWithoutTheLock()
{
    TestApp app;
    app.shell->clock().set(kNow);
    putPairs(kLanguage, kList, numbered(3));
    here().makeSettings();
    here().saveSelection(SavedSelection{kLanguage, {1, kList, 1}, {"Latein", "Englisch", "Spanisch"}});
    MainMenu* m = app.screen<MainMenu>();
    app.shell->handOver(m);
    auto* due = control<QRadioButton>(m, "optFAELLIG");
    QCOMPARE(due->text(), QStringLiteral("Fällige: 0"));

    // The first append makes the file; the second grows the file the window already knows.
    const auto appendLines = [](const QList<history::Answer>& answers) {
        QFile history(here().filePath(QString::fromLatin1(history::kFileName)));
        const QByteArray lines = history::format(answers);
        return history.open(QIODevice::Append) && history.write(lines) == lines.size();
    };
    QVERIFY(appendLines({history::Answer::at(kNow.addDays(-10), kLanguage, "Wort1", "word1", true),
                         history::Answer::at(kNow.addDays(-10), kLanguage, "Wort3", "word3", true)}));
    QTRY_COMPARE(due->text(), QStringLiteral("Fällige: 2"));
    QVERIFY(due->isEnabled());
    QVERIFY(appendLines({history::Answer::at(kNow.addDays(-10), kLanguage, "Wort2", "word2", true)}));
    QTRY_COMPARE(due->text(), QStringLiteral("Fällige: 3"));
    VERIFY_DIALOGS(app.dialogs);
}

QTEST_MAIN(TestOutsideChanges)
#include "test_outside_changes.moc"

// Another program's change just before one of this window's own is still news:
// the own change under the lock does not hide it.
void TestOutsideChanges::outsideChangeBeforeOwnIsSeen()
{
    TestApp app;
    putPairs(kLanguage, kList, numbered(3));
    DataFolder own = here();
    FolderWatch watch(own);
    watch.setActive(true);
    QSignalSpy looked(&watch, &FolderWatch::looked);
    QSignalSpy reloads(&watch, &FolderWatch::changed);
    word_lists::append(here(), kLanguage, kList, {"Baum", "tree"});
    word_lists::append(own, kLanguage, kList, {"Haus", "house"});
    QTRY_VERIFY(looked.count() > 0);
    QCOMPARE(reloads.count(), 1);
}
