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
#include <QTest>

namespace {

constexpr int kLanguage = 2;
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
    const QDateTime past = QDateTime::currentDateTime().addDays(-10);
    history::append(here(), {history::Answer::at(past, kLanguage, "Wort1", "word1", true),
                             history::Answer::at(past, kLanguage, "mehr", "more", true)});
    QTRY_COMPARE(control<QRadioButton>(m, "optFAELLIG")->text(), QStringLiteral("Fällige: 2"));
    QVERIFY(random->isChecked());

    app.shell->handOver(app.screen<InfoScreen>());
    QVERIFY(!watch->isActive());
    VERIFY_DIALOGS(app.dialogs);
}

QTEST_MAIN(TestOutsideChanges)
#include "test_outside_changes.moc"
