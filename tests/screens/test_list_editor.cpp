/*
 * Drives the list editor with key presses, clicks and context menu events, then checks the bytes
 * of the word list file, the state of the widgets and the dialogs that came up. Each test builds
 * its own TestApp, and most put numbered pairs into list 7 of language 2 before the shell hands
 * over to the editor. Answers to dialogs are queued on app.dialogs before the action that raises
 * them, because the dialog is answered while that action is still running. Small helpers turn line
 * numbers into record numbers and pairs into expected bytes, so a test can name exactly which
 * records may change. Several tests rewrite the file after the editor has loaded it, to play the
 * part of another program.
 */
#include "app/start_screen.h"
#include "exchange/importer.h"
#include "model/history_file.h"
#include "model/list_line.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "model/cp1252.h"
#include "store/settings_file.h"
#include "support/test_app.h"
#include "support/whole_text.h"
#include "support/controls.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// The editor works on list 7 of language 2 unless a test says otherwise.
constexpr int kLanguage = 2;
constexpr int kList = 7;
// Has to stay the file of kLanguage: the byte checks read this name while putPairs() goes by the
// language number. The name is relative, so it is looked up in the current directory.
const QString kFile = QStringLiteral("bu2.dat");

// The answer to both save and insert when one of the two words is missing.
const QString kTypeBoth =
    QStringLiteral("Für speichern muss man sowohl das Deutsch als das Fremdwort eintippen!");
// Comes up when a handler itself finds the list full. In normal use the save and insert buttons
// are already disabled at 98 pairs, so the tests have to go round the buttons or change the file
// to see it.
const QString kFull = QStringLiteral("Liste voll!");

// Counts from 1, so pair k stands in slot k and on line k: numbered(3) gives Wort1 to Wort3. After
// a removal or an insertion the number in the word tells which pair has moved where. With n = 0
// the result is empty.
QVector<Pair> numbered(int n)
{
    QVector<Pair> pairs;
    for (int i = 1; i <= n; ++i)
        pairs.append({"Wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    return pairs;
}

// mid() gives an empty or shorter array beyond the end of the file instead of failing, so a record
// missing from one version compares as different. The cast widens r before the multiplication.
QByteArray record(const QByteArray& file, int r)
{
    return file.mid(qsizetype(r) * word_list::kRecordSize, word_list::kRecordSize);
}

// ntal is the count stored along with the pair, which is the length of the list when that slot was
// written and not the position. After one of five pairs is removed, for example, slots 3 and 4
// both carry 4.
QByteArray bytesOf(int ntal, const QByteArray& sve, const QByteArray& foreign)
{
    return word_list::encode(TWordRec{ntal, sve, foreign});
}

// Record numbers whose bytes differ between two versions of a file.
QList<int> changed(const QByteArray& before, const QByteArray& after)
{
    QList<int> out;
    // Taking the longer of the two versions makes records added at the end count as changed.
    const int n = int(std::max(before.size(), after.size()) / word_list::kRecordSize);
    // The result is in ascending record order, so an expected list has to name the header first
    // and then the slots from low to high.
    for (int r = 0; r < n; ++r)
        if (record(before, r) != record(after, r))
            out << r;
    return out;
}

// The list's header record, with its name in Sve and its number of pairs in Ntal.
int hdr()
{
    return word_list::headerRecord(kList);
}
// k counts from 1, so slot(k) belongs to row k - 1 of ListBox1.
int slot(int k)
{
    return word_list::slotRecord(kList, k);
}

// Takes the words as cp1252 bytes, as the file holds them. The native word is set flush right in
// 31 columns and followed by " * "; bracketKeysInTheEditorOnly spells out such a line by hand, so
// the layout is also checked without this helper.
QString lineOf(const QByteArray& sve, const QByteArray& foreign)
{
    return cp1252::decode(list_line::build(sve, foreign));
}

// Gives the line number from 1, which equals the slot number, or 0 when nothing is selected. It
// goes by the selection and not by the current row, because clearSelection() leaves the current
// row where it was.
int selected(const ListEditor* e)
{
    const auto items = control<QListWidget>(e, "ListBox1")->selectedItems();
    return items.isEmpty() ? 0 : control<QListWidget>(e, "ListBox1")->row(items.first()) + 1;
}

// Opens the editor on its list as the file holds it.
ListEditor* show(TestApp& app)
{
    // The selection has to be complete before the hand-over, since that is when the editor takes
    // up its list.
    Selection& selection = app.selection();
    selection.language = kLanguage;
    selection.lists = {3, kList, 5};  // the other languages' lists must not be the ones used
    app.shell->handOver(app.screen<ListEditor>());
    return app.screen<ListEditor>();
}

// Puts the pairs into the editor's list and opens the editor on it.
ListEditor* open(TestApp& app, const QVector<Pair>& pairs)
{
    // The file is written before the editor is shown. A test that wants the editor to be out of
    // date calls putPairs() again after this.
    putPairs(kLanguage, kList, pairs);
    return show(app);
}

// Types as a person would, each character a key press into the focused control.
void typeInto(const QString& text)
{
    for (QChar c : text) {
        // The focus is asked for anew with each character, so the text goes wherever the keyboard
        // would really send it, even if a key moves the focus.
        QWidget* w = QApplication::focusWidget();
        // A character such as ß has no ASCII key. It is sent as an event with an unknown key that
        // carries the text, and the text is what a line edit inserts.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Goes to whatever has the focus, so Return in an edit tests the way through the default button
// and not a direct call of the save handler.
void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The buttons "&Speichern", "&Entfernen", "E&inschiessen" as enabled.
QList<bool> changeButtons(const ListEditor* e)
{
    // Read the triple as save, remove, insert. An empty list gives {true, false, false}, a full
    // one {false, true, false} and a list of 1 to 97 pairs {true, true, true}.
    return {control<QPushButton>(e, "buttSPARA")->isEnabled(),
            control<QPushButton>(e, "buttTABORT")->isEnabled(),
            control<QPushButton>(e, "buttINSERT")->isEnabled()};
}

}  // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test of its own but supplies the rows for the slot it is named after.
class TestListEditor : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void saveIntoEmptyListByKeyboard();
    void fillToFullAndBack();
    void removeFromTheMiddle();
    void removeTheLastLine();
    void removeTheOnlyPair();
    void insertBeforeTheFirstLine();
    void insertAt97();
    void refusals_data();
    void refusals();
    void noToConfirmations();
    void thirtyCharactersWhole();
    void wholePairsBesideTheScrollBar();
    void strayAltLettersDoNothing();
    void foreignHeaderOf99();
    void fullInFileRefused_data();
    void fullInFileRefused();
    void pairGoneFromFileIsNotRemoved();
    void listChangedBehindTheBack();
    void bracketKeysInTheEditorOnly();
    void renameDialogKeepsBrackets();
    void fileErrorEndsInErrorBox();
    void menuAndExit();
    void listMenuOpens_data();
    void listMenuOpens();
    void listMenuOnEmptyList();
    void exportLandsAndFolderIsKept();
    void importIntoThisList_data();
    void importIntoThisList();
    void importNamesTheOpenList();
    void pairCorrectedInPlace();
    void pairDialogTakesBracketKeys();
    void sheetsAndCancel();
};

// Pins the screen to the pixel, so a deliberate change of the layout has to be made here as well.
void TestListEditor::layout()
{
    TestApp app;
    // Two pairs and not none: with an empty list the remove and insert buttons are disabled, and
    // Tab would skip them in the focus cycle below.
    ListEditor* e = open(app, numbered(2));
    QCOMPARE(e->size(), QSize(792, 573));
    QCOMPARE(e->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));
    QCOMPARE(control<QLabel>(e, "lblKAPITEL")->geometry(), QRect(24, 16, 737, 24));
    // The frame lies one pixel outside lblKAPITEL on every side: 23 against 24 at the left, and a
    // width of 739 against 737.
    QCOMPARE(control<QFrame>(e, "Shape1")->geometry(), QRect(23, 15, 739, 26));
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->geometry(), QRect(24, 48, 340, 29));
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->geometry(), QRect(421, 48, 340, 29));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->geometry(), QRect(24, 112, 732, 323));
    QCOMPARE(control<QFrame>(e, "Panel1")->geometry(), QRect(24, 448, 732, 105));
    QCOMPARE(control<QLabel>(e, "lblSVENSKA")->pos(), QPoint(24, 83));
    QCOMPARE(control<QLabel>(e, "lblSsprak")->pos(), QPoint(421, 83));
    const QList<QPushButton*> buttons = {
        control<QPushButton>(e, "buttSPARA"), control<QPushButton>(e, "buttTABORT"),
        control<QPushButton>(e, "buttINSERT"), control<QPushButton>(e, "bitbuttMENY"),
        control<QPushButton>(e, "buttEXIT")};
    const QStringList texts = {"&Speichern", "&Entfernen", "E&inschiessen", "&Menü", "&Beenden"};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->parentWidget(), control<QFrame>(e, "Panel1"));
        // Each button is 140 wide with a gap of 4. The fifth one starts at 8 + 144 * 4 = 584 and
        // ends at 724, which leaves the same 8 pixels at the right of the 732 wide panel as at the
        // left.
        QCOMPARE(buttons[i]->geometry(), QRect(8 + 144 * i, 8, 140, 87));
        QCOMPARE(buttons[i]->text(), texts[i]);
        QCOMPARE(buttons[i]->font().pixelSize(), 16);
    }
    QVERIFY(!control<QPushButton>(e, "bitbuttMENY")->icon().isNull());
    // The casts are needed because a braced list in a range-based for must have a single element
    // type, and QLabel* and QFrame* differ.
    for (QWidget* w : {static_cast<QWidget*>(control<QLabel>(e, "lblKAPITEL")),
                       static_cast<QWidget*>(control<QLabel>(e, "lblSVENSKA")),
                       static_cast<QWidget*>(control<QLabel>(e, "lblSsprak")),
                       static_cast<QWidget*>(control<QFrame>(e, "Panel1"))})
        QCOMPARE(w->palette().color(QPalette::Window), QColor(0xFF, 0xD9, 0xD9));
    QCOMPARE(control<QLabel>(e, "lblSVENSKA")->text(), QStringLiteral(" Deutsch  "));
    QCOMPARE(control<QLabel>(e, "lblSVENSKA")->font().pixelSize(), 15);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->toolTip(), QStringLiteral("svenska"));
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->toolTip(), QStringLiteral("språk ett"));
    for (QWidget* w : {static_cast<QWidget*>(control<QLineEdit>(e, "edtSVE")),
                       static_cast<QWidget*>(control<QLineEdit>(e, "edtFOR")),
                       static_cast<QWidget*>(control<QListWidget>(e, "ListBox1"))}) {
        QCOMPARE(w->font().pixelSize(), 18);
        // The lines of the list are padded with spaces, so the two words only stand in columns if
        // every character has the same width.
        QVERIFY(w->font().fixedPitch());
        QVERIFY(!w->accessibleName().isEmpty());
    }
    // 30 characters is the longest word the tests store in a record; thirtyCharactersWhole checks
    // that such a word arrives whole.
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->maxLength(), 30);
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->maxLength(), 30);
    QCOMPARE(control<QListWidget>(e, "ListBox1")
                 ->visualItemRect(control<QListWidget>(e, "ListBox1")->item(0))
                 .height(),
             21);
    QCOMPARE(e->defaultButton(), control<QPushButton>(e, "buttSPARA"));

    // The focus cycles through the edits, the five buttons and the list.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    // The list begins after edtSVE, which has the focus already, and ends with it. Eight Tabs
    // therefore prove that the cycle closes and that nothing else takes part in it.
    const QList<QWidget*> cycle = {
        control<QLineEdit>(e, "edtFOR"),        control<QPushButton>(e, "buttSPARA"),
        control<QPushButton>(e, "buttTABORT"),  control<QPushButton>(e, "buttINSERT"),
        control<QPushButton>(e, "bitbuttMENY"), control<QPushButton>(e, "buttEXIT"),
        control<QListWidget>(e, "ListBox1"),    control<QLineEdit>(e, "edtSVE")};
    for (QWidget* next : cycle) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // The language's name keeps the size of its text.
    app.selection().languageName = cp1252::encode(QStringLiteral("Ein viel längerer Sprachname"));
    // The detour over another screen makes the second hand-over a real new show, in which the
    // changed language name is taken up.
    app.shell->handOver(app.screen<StartScreen>());
    app.shell->handOver(e);
    // The width of the text depends on the font at hand, so it is compared with the size hint and
    // not with a number.
    QVERIFY(control<QLabel>(e, "lblSsprak")->width() >= control<QLabel>(e, "lblSsprak")->sizeHint().width());
}

// Enters two pairs without touching the mouse, and checks after the first that no record besides
// the header and the new slot was written.
void TestListEditor::saveIntoEmptyListByKeyboard()
{
    TestApp app;
    ListEditor* e = open(app, {});
    QCOMPARE(changeButtons(e), (QList<bool>{true, false, false}));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 0);
    QCOMPARE(selected(e), 0);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    // Read after the editor has opened, so the comparison covers nothing but the save.
    const QByteArray before = fileBytes(kFile);

    // Type the word, Tab, the foreign word, Enter.
    typeInto(QStringLiteral("Straße"));
    press(Qt::Key_Tab);
    // The '[' is meant to arrive as Ç, which is byte C7 in the record below.
    typeInto(QStringLiteral("[a va"));
    press(Qt::Key_Return);

    const QByteArray after = fileBytes(kFile);
    QCOMPARE(changed(before, after), (QList<int>{hdr(), slot(1)}));
    // The expected header is the old one with a new count. This way the check also covers the
    // list's name and everything else in the record, which a save must leave alone.
    TWordRec header = word_list::decode(record(before, hdr()));
    header.Ntal = 1;
    QCOMPARE(record(after, hdr()), word_list::encode(header));
    // The e is written as \x65 because a hex escape takes in every hex digit that follows: \xDF
    // with a plain e behind it would be read as one escape. The a after \xC7 is written as \x61
    // for the same reason.
    QCOMPARE(record(after, slot(1)), bytesOf(1, "Stra\xDF\x65", "\xC7\x61 va"));
    QCOMPARE(e->pairCount(), 1);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 1);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(0)->text(), lineOf("Stra\xDF\x65", "\xC7\x61 va"));
    QCOMPARE(selected(e), 1);
    QCOMPARE(changeButtons(e), (QList<bool>{true, true, true}));
    QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty() &&
            control<QLineEdit>(e, "edtFOR")->text().isEmpty());
    // With both fields empty and the focus back on the first one, the next pair can be typed at
    // once, as happens below.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));

    // The next pair goes into slot 2 with its own position as count.
    typeInto("zwei");
    press(Qt::Key_Tab);
    typeInto("two");
    // Qt reports the Enter key of the number pad as a key of its own, so both it and Return have
    // to save.
    press(Qt::Key_Enter);
    QCOMPARE(record(fileBytes(kFile), slot(2)), bytesOf(2, "zwei", "two"));
    // Slot 1 still carries the count 1. A save writes the new slot and the header and does not
    // bring the counts in earlier slots up to date.
    QCOMPARE(record(fileBytes(kFile), slot(1)), bytesOf(1, "Stra\xDF\x65", "\xC7\x61 va"));
    QCOMPARE(recordOf(kFile, hdr()).Ntal, 2);
    QCOMPARE(selected(e), 2);
    // Nothing may have been written for language 1 while the editor works on language 2.
    QVERIFY(!QFile::exists("bu1.dat"));
    VERIFY_DIALOGS(app.dialogs);
}

// A list takes 98 pairs. The test starts one short of that, fills the last slot, tries to go on
// and then makes room again.
void TestListEditor::fillToFullAndBack()
{
    TestApp app;
    ListEditor* e = open(app, numbered(97));
    // A freshly shown list has its last line selected.
    QCOMPARE(selected(e), 97);
    QCOMPARE(changeButtons(e), (QList<bool>{true, true, true}));
    typeInto("letztes");
    press(Qt::Key_Tab);
    typeInto("last");
    press(Qt::Key_Return);

    QCOMPARE(recordOf(kFile, hdr()).Ntal, 98);
    QCOMPARE(record(fileBytes(kFile), slot(98)), bytesOf(98, "letztes", "last"));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 98);
    QCOMPARE(selected(e), 98);
    QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));

    // Enter with "&Speichern" disabled does nothing at all.
    const QByteArray full = fileBytes(kFile);
    // These words stay in the fields because nothing happens on Return; the next show of the
    // editor has to clear them.
    typeInto("mehr");
    press(Qt::Key_Tab);
    typeInto("more");
    press(Qt::Key_Return);
    QCOMPARE(fileBytes(kFile), full);

    // A fresh show of a full list: the last line selected, the same buttons.
    app.shell->handOver(app.screen<StartScreen>());
    app.shell->handOver(e);
    QCOMPARE(selected(e), 98);
    QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));
    QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty());

    // Removing any pair enables both again.
    control<QListWidget>(e, "ListBox1")->setCurrentRow(9);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    QCOMPARE(recordOf(kFile, hdr()).Ntal, 97);
    QCOMPARE(changeButtons(e), (QList<bool>{true, true, true}));
    QCOMPARE(selected(e), 10);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(9)->text(), lineOf("Wort11", "word11"));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::removeFromTheMiddle()
{
    TestApp app;
    ListEditor* e = open(app, numbered(5));
    // A half typed word, there to show that a completed removal clears the fields.
    control<QLineEdit>(e, "edtSVE")->setText("halb");
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(2);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);

    const QByteArray after = fileBytes(kFile);
    QCOMPARE(changed(before, after), (QList<int>{hdr(), slot(3), slot(4)}));
    QCOMPARE(word_list::decode(record(after, hdr())).Ntal, 4);
    QCOMPARE(record(after, slot(3)), bytesOf(4, "Wort4", "word4"));
    QCOMPARE(record(after, slot(4)), bytesOf(4, "Wort5", "word5"));
    // The slot that fell out of use keeps the former fifth pair.
    QCOMPARE(record(after, slot(5)), bytesOf(5, "Wort5", "word5"));
    QCOMPARE(app.dialogs.texts(), QStringList{"Posten entfernen"});
    QCOMPARE(e->pairCount(), 4);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 4);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(2)->text(), lineOf("Wort4", "word4"));
    // The line that moved up is selected and the list has the focus, so further pairs can be
    // removed one after the other.
    QCOMPARE(selected(e), 3);
    QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));
    VERIFY_DIALOGS(app.dialogs);
}

// No pair stands behind the last one, so nothing has to move and the header is the only record
// written. No line moves up into its place either, which leaves the list without a selection.
void TestListEditor::removeTheLastLine()
{
    TestApp app;
    ListEditor* e = open(app, numbered(5));
    const QByteArray before = fileBytes(kFile);
    QCOMPARE(selected(e), 5);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    const QByteArray after = fileBytes(kFile);
    QCOMPARE(changed(before, after), QList<int>{hdr()});
    QCOMPARE(word_list::decode(record(after, hdr())).Ntal, 4);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 4);
    QCOMPARE(selected(e), 0);
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));
    VERIFY_DIALOGS(app.dialogs);
}

// The list goes back to the state of an empty one: a count of 0, no lines, and only the save
// button enabled. The pair's own slot keeps its bytes, since only the header changes.
void TestListEditor::removeTheOnlyPair()
{
    TestApp app;
    ListEditor* e = open(app, numbered(1));
    const QByteArray before = fileBytes(kFile);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    const QByteArray after = fileBytes(kFile);
    QCOMPARE(changed(before, after), QList<int>{hdr()});
    QCOMPARE(word_list::decode(record(after, hdr())).Ntal, 0);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 0);
    QCOMPARE(selected(e), 0);
    QCOMPARE(changeButtons(e), (QList<bool>{true, false, false}));
    VERIFY_DIALOGS(app.dialogs);
}

// The worst case for shifting: every pair has to move up one slot before the new one can go into
// slot 1. All four slots carry the new count 4.
void TestListEditor::insertBeforeTheFirstLine()
{
    TestApp app;
    ListEditor* e = open(app, numbered(3));
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(0);
    control<QLineEdit>(e, "edtSVE")->setText("erst");
    control<QLineEdit>(e, "edtFOR")->setText("first");
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttINSERT"), Qt::LeftButton);

    const QByteArray after = fileBytes(kFile);
    QCOMPARE(changed(before, after), (QList<int>{hdr(), slot(1), slot(2), slot(3), slot(4)}));
    QCOMPARE(word_list::decode(record(after, hdr())).Ntal, 4);
    QCOMPARE(record(after, slot(1)), bytesOf(4, "erst", "first"));
    // Pair k - 1 now stands in slot k, so slot 2 holds Wort1 and slot 4 holds Wort3.
    for (int k = 2; k <= 4; ++k)
        QCOMPARE(record(after, slot(k)),
                 bytesOf(4, "Wort" + QByteArray::number(k - 1), "word" + QByteArray::number(k - 1)));
    QCOMPARE(app.dialogs.texts(), QStringList{"Hier einschiessen"});
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 4);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(0)->text(), lineOf("erst", "first"));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(1)->text(), lineOf("Wort1", "word1"));
    // The new pair is the selected one, not the line that was picked as the place for it.
    QCOMPARE(selected(e), 1);
    QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty() &&
            control<QLineEdit>(e, "edtFOR")->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::insertAt97()
{
    TestApp app;
    ListEditor* e = open(app, numbered(97));
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(49);
    control<QLineEdit>(e, "edtSVE")->setText("mitte");
    control<QLineEdit>(e, "edtFOR")->setText("middle");
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttINSERT"), Qt::LeftButton);

    const QByteArray after = fileBytes(kFile);
    QList<int> expected{hdr()};
    for (int k = 50; k <= 98; ++k)
        expected << slot(k);
    QCOMPARE(changed(before, after), expected);
    QCOMPARE(record(after, slot(50)), bytesOf(98, "mitte", "middle"));
    QCOMPARE(record(after, slot(51)), bytesOf(98, "Wort50", "word50"));
    QCOMPARE(record(after, slot(98)), bytesOf(98, "Wort97", "word97"));
    // The slot before the insertion is untouched and still carries 97, the count that putPairs()
    // gave to every pair of the list.
    QCOMPARE(record(after, slot(49)), bytesOf(97, "Wort49", "word49"));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 98);
    QCOMPARE(selected(e), 50);
    QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::refusals_data()
{
    // The button column names the widget to click and the focus column the widget that must have
    // the focus once the message is closed.
    QTest::addColumn<QString>("button");  // objectName
    QTest::addColumn<QString>("sve");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<bool>("lineSelected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString choose = QStringLiteral("Bitte platz für das einschiessen wählen!");
    // This text is expected exactly as it stands, in its own language and spelling.
    const QString none = QStringLiteral("Du har inte valt något ordpar att ta bort!!");
    QTest::newRow("save, native word only") << "buttSPARA"
                                            << "Haus"
                                            << "" << true << kTypeBoth << "edtSVE";
    QTest::newRow("save, foreign word only") << "buttSPARA"
                                             << ""
                                             << "house" << true << kTypeBoth << "edtSVE";
    // Insert looks at the words before it looks at the selection.
    QTest::newRow("insert, foreign word only") << "buttINSERT"
                                               << ""
                                               << "house" << false << kTypeBoth << "edtSVE";
    QTest::newRow("insert, no line selected") << "buttINSERT"
                                              << "Haus"
                                              << "house" << false << choose << "ListBox1";
    // The words are filled in although removing does not need them, so that the test can see them
    // survive the refusal.
    QTest::newRow("remove, no line selected") << "buttTABORT"
                                              << "Haus"
                                              << "house" << false << none << "ListBox1";
}

// Every refusal has to leave the file, both fields and the list as they were. The buttons stay
// enabled without a selection, so it is the handler that must notice what is missing.
void TestListEditor::refusals()
{
    QFETCH(QString, button);
    QFETCH(QString, sve);
    QFETCH(QString, foreign);
    QFETCH(bool, lineSelected);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    TestApp app;
    ListEditor* e = open(app, numbered(4));
    if (!lineSelected)
        control<QListWidget>(e, "ListBox1")->clearSelection();
    control<QLineEdit>(e, "edtSVE")->setText(sve);
    control<QLineEdit>(e, "edtFOR")->setText(foreign);
    const QByteArray before = fileBytes(kFile);
    app.dialogs.expectBox("message");
    QTest::mouseClick(e->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(app.dialogs.texts(), QStringList{message});
    QCOMPARE(fileBytes(kFile), before);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), sve);
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->text(), foreign);
    // After a missing word the focus goes to edtSVE, even when the native word is there and the
    // foreign one is missing. After a missing selection it goes to the list.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 4);
    VERIFY_DIALOGS(app.dialogs);
}

// A No must cost the user nothing. The typed words stay, whereas a completed removal or insertion
// clears them.
void TestListEditor::noToConfirmations()
{
    TestApp app;
    ListEditor* e = open(app, numbered(4));
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(1);
    control<QLineEdit>(e, "edtSVE")->setText("Haus");
    control<QLineEdit>(e, "edtFOR")->setText("house");

    app.dialogs.answerConfirm(false);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));
    QCOMPARE(selected(e), 2);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("Haus"));

    control<QLineEdit>(e, "edtFOR")->setFocus();
    app.dialogs.answerConfirm(false);
    QTest::mouseClick(control<QPushButton>(e, "buttINSERT"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("Haus"));
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->text(), QStringLiteral("house"));
    QCOMPARE(selected(e), 2);

    // Both questions were really asked, in this order. Without this check a button that did
    // nothing would pass as well.
    QCOMPARE(app.dialogs.texts(), (QStringList{"Posten entfernen", "Hier einschiessen"}));
    QCOMPARE(fileBytes(kFile), before);
    QCOMPARE(e->pairCount(), 4);
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::thirtyCharactersWhole()
{
    TestApp app;
    ListEditor* e = open(app, {});
    const QString thirty = QStringLiteral("Donaudampfschifffahrtsgesells");  // 29
    // 29 characters and the ä make 30, so the xyz behind them has to be dropped.
    typeInto(thirty + QStringLiteral("ä") + QStringLiteral("xyz"));
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), thirty + QStringLiteral("ä"));
    press(Qt::Key_Tab);
    typeInto(QString(31, u'q'));
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->text(), QString(30, u'q'));
    press(Qt::Key_Return);

    // In cp1252 the ä is the single byte E4, so 30 characters are 30 bytes and fit the record. In
    // UTF-8 the word would take 31.
    const QByteArray native = "Donaudampfschifffahrtsgesells\xE4";
    QCOMPARE(record(fileBytes(kFile), slot(1)), bytesOf(1, native, QByteArray(30, 'q')));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(0)->text(), lineOf(native, QByteArray(30, 'q')));
    // A word of 30 characters in 31 columns leaves one space in front.
    QVERIFY(control<QListWidget>(e, "ListBox1")->item(0)->text().startsWith(QStringLiteral(" D")));
    // A paste is held to the same limit.
    control<QLineEdit>(e, "edtSVE")->setFocus();
    // insert() goes through the same length check as typing, so 40 characters are cut to 30.
    control<QLineEdit>(e, "edtSVE")->insert(QString(40, u'p'));
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text().size(), 30);
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::wholePairsBesideTheScrollBar()
{
    TestApp app;
    const QByteArray word = cp1252::encode(widestWord());
    // The list is 323 pixels high and a line takes 21, so about 15 lines fit. 20 pairs need 420
    // pixels and force the scroll bar, which takes width away from the lines.
    ListEditor* e = open(app, QVector<Pair>(20, {word, word}));
    // The scroll bar may only appear once events have been processed, so the test waits for it
    // before it measures.
    QTRY_VERIFY(control<QListWidget>(e, "ListBox1")->verticalScrollBar()->isVisible());
    // clippedRows() gives a text that serves as the failure message too; it is empty when every
    // line fits.
    QVERIFY2(clippedRows(control<QListWidget>(e, "ListBox1")).isEmpty(),
             qPrintable(clippedRows(control<QListWidget>(e, "ListBox1"))));
    for (const QLineEdit* edit : {control<QLineEdit>(e, "edtSVE"), control<QLineEdit>(e, "edtFOR")})
        QVERIFY2(clippedWord(edit, widestWord()).isEmpty(), qPrintable(clippedWord(edit, widestWord())));
}

// Alt with a letter must neither type that letter into the field nor move the focus, whether the
// letter belongs to a disabled button or to none.
void TestListEditor::strayAltLettersDoNothing()
{
    TestApp app;
    // An empty list is what keeps the remove button disabled, and with it the letter E without
    // effect.
    ListEditor* e = open(app, {});
    QVERIFY(!control<QPushButton>(e, "buttTABORT")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    typeInto(QStringLiteral("ab"));
    // "&Entfernen" is disabled, X and Q are nobody's letters.
    for (Qt::Key key : {Qt::Key_E, Qt::Key_X, Qt::Key_Q})
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("ab"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    // An enabled button's letter still presses it, a moment later.
    app.dialogs.expectBox("message");
    // One filled field is enough to prove the press: saving "ab" without a foreign word brings up
    // the message that both are needed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(app.dialogs.boxes.size(), 1);
    QCOMPARE(app.dialogs.boxes.last().text, kTypeBoth);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("ab"));
    VERIFY_DIALOGS(app.dialogs);
}

// The editor has to show a list that is longer than it would ever write itself, refuse to add to
// it, and still be able to shorten it.
void TestListEditor::foreignHeaderOf99()
{
    TestApp app;
    putPairs(kLanguage, kList, numbered(98));
    // A count of 99 and a pair in slot 99, as no version of this program writes.
    {
        // The block ends the life of this file object before show() lets the editor read the list.
        WordListFile f;
        f.open(word_list::fileName(kLanguage));
        // The header is read first and only its count is replaced, so the list's name stays.
        TWordRec header = f.readAt(hdr());
        header.Ntal = 99;
        f.writeAt(hdr(), header);
        f.writeAt(slot(99), TWordRec{99, "neunundneunzig", "ninety-nine"});
    }
    ListEditor* e = show(app);
    QCOMPARE(e->pairCount(), 99);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 99);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(98)->text(), lineOf("neunundneunzig", "ninety-nine"));
    QCOMPARE(selected(e), 99);
    QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));

    // The handlers' own test refuses as well.
    const QByteArray before = fileBytes(kFile);
    // The buttons are disabled here and would ignore a click, so the handlers are called directly.
    for (auto handler : {&ListEditor::savePair, &ListEditor::insertPair}) {
        control<QLineEdit>(e, "edtSVE")->setText("noch");
        control<QLineEdit>(e, "edtFOR")->setText("more");
        // The focus is put elsewhere first, so that finding it on edtSVE afterwards shows that the
        // handler moved it.
        control<QListWidget>(e, "ListBox1")->setFocus();
        app.dialogs.expectBox("message");
        (e->*handler)();
        QCOMPARE(app.dialogs.texts(), QStringList{kFull});
        // Without this the second round would find the box of the first one in texts() as well.
        app.dialogs.clear();
        // Unlike the refusals for a missing word or selection, a full list clears both fields.
        QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty() &&
                control<QLineEdit>(e, "edtFOR")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    }
    QCOMPARE(fileBytes(kFile), before);

    // Removing one leaves 98: still full, and no line selected.
    control<QListWidget>(e, "ListBox1")->setCurrentRow(0);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    const QByteArray after = fileBytes(kFile);
    QCOMPARE(word_list::decode(record(after, hdr())).Ntal, 98);
    // The pair from slot 99 has moved to slot 98 with the new count, and slot 99 keeps its old
    // copy, which the header no longer counts.
    QCOMPARE(record(after, slot(98)), bytesOf(98, "neunundneunzig", "ninety-nine"));
    QCOMPARE(record(after, slot(99)), bytesOf(99, "neunundneunzig", "ninety-nine"));
    // Moving up 98 pairs must stay within this list, so the header of list 8 is compared too.
    QCOMPARE(record(after, word_list::headerRecord(kList + 1)),
             record(before, word_list::headerRecord(kList + 1)));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 98);
    QCOMPARE(selected(e), 0);
    QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::fullInFileRefused_data()
{
    QTest::addColumn<bool>("insert");
    QTest::newRow("save") << false;
    QTest::newRow("insert") << true;
}

// The editor still shows 50 pairs and has its buttons enabled while the file holds 98, so the
// limit has to be checked against the file at the moment of writing.
void TestListEditor::fullInFileRefused()
{
    QFETCH(bool, insert);
    TestApp app;
    ListEditor* e = open(app, numbered(50));
    // Behind the program's back the list becomes full.
    putPairs(kLanguage, kList, numbered(98));
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(9);
    control<QLineEdit>(e, "edtSVE")->setText("zuviel");
    control<QLineEdit>(e, "edtFOR")->setText("too many");
    if (insert) {
        app.dialogs.answerConfirm(true);
        QTest::mouseClick(control<QPushButton>(e, "buttINSERT"), Qt::LeftButton);
    } else {
        // A save needs no line, so no question comes first and the only box is the message that
        // the list is full.
        app.dialogs.expectBox("message");
        control<QLineEdit>(e, "edtFOR")->setFocus();
        press(Qt::Key_Return);
    }
    QCOMPARE(fileBytes(kFile), before);
    if (insert) {
        // The line picked was not the file's: the full list is shown, the
        // typed words stay, nothing is inserted, and the message line says so.
        QCOMPARE(app.dialogs.texts(), QStringList{"Hier einschiessen"});
        QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 98);
        QCOMPARE(changeButtons(e), (QList<bool>{false, true, false}));
        QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("zuviel"));
        QCOMPARE(control<QLabel>(e, "lblMELDUNG")->text(),
                 QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm geändert und neu "
                                "geladen; nichts wurde eingefügt."));
        QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));
    } else {
        // The save ends as it does with a list known to be full, with the fields cleared, whereas
        // the insertion above keeps the words.
        QCOMPARE(app.dialogs.texts(), QStringList{kFull});
        QVERIFY(control<QLineEdit>(e, "edtSVE")->text().isEmpty() &&
                control<QLineEdit>(e, "edtFOR")->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    }
    VERIFY_DIALOGS(app.dialogs);
}

// The user confirms the removal of a pair that the file no longer has. Writing the old view back
// would revive the list, so nothing may be written and the editor must load the empty list.
void TestListEditor::pairGoneFromFileIsNotRemoved()
{
    TestApp app;
    ListEditor* e = open(app, numbered(3));
    // Behind the program's back the list is emptied.
    putPairs(kLanguage, kList, {});
    // Read after the change from outside, since that is the version which has to survive.
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(2);
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttTABORT"), Qt::LeftButton);
    QCOMPARE(fileBytes(kFile), before);
    QCOMPARE(recordOf(kFile, hdr()).Ntal, 0);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 0);
    QCOMPARE(changeButtons(e), (QList<bool>{true, false, false}));
    QCOMPARE(control<QLabel>(e, "lblMELDUNG")->text(),
             QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm geändert und neu "
                            "geladen; nichts wurde entfernt."));
    VERIFY_DIALOGS(app.dialogs);
}

// Save and insert treat a changed list differently. A save does not depend on a line and simply
// goes to the end of what the file holds, while an insertion depends on the line picked and is
// called off.
void TestListEditor::listChangedBehindTheBack()
{
    TestApp app;
    ListEditor* e = open(app, numbered(3));
    putPairs(kLanguage, kList, numbered(5));

    // Save writes after the pairs in the file, shows the list as it now is and says so.
    control<QLineEdit>(e, "edtSVE")->setText("sechs");
    control<QLineEdit>(e, "edtFOR")->setText("six");
    QTest::mouseClick(control<QPushButton>(e, "buttSPARA"), Qt::LeftButton);
    // The file held 5 pairs while the editor showed 3, so the new pair has to go into slot 6.
    // Going by the screen would have overwritten slot 4.
    QCOMPARE(recordOf(kFile, hdr()).Ntal, 6);
    QCOMPARE(record(fileBytes(kFile), slot(6)), bytesOf(6, "sechs", "six"));
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 6);
    // Wort4 was never on the screen before, so this line shows that the list was loaded again.
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(3)->text(), lineOf("Wort4", "word4"));
    QCOMPARE(selected(e), 6);
    QCOMPARE(control<QLabel>(e, "lblMELDUNG")->text(),
             QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm geändert und neu "
                            "geladen; das Paar steht am Ende."));

    // Insert at a line the file no longer has writes nothing and shows the file's list.
    putPairs(kLanguage, kList, numbered(2));
    const QByteArray before = fileBytes(kFile);
    control<QListWidget>(e, "ListBox1")->setCurrentRow(4);
    control<QLineEdit>(e, "edtSVE")->setText("drei");
    control<QLineEdit>(e, "edtFOR")->setText("three");
    app.dialogs.answerConfirm(true);
    QTest::mouseClick(control<QPushButton>(e, "buttINSERT"), Qt::LeftButton);
    QCOMPARE(fileBytes(kFile), before);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 2);
    QCOMPARE(selected(e), 0);
    // The words stay in the fields, so the user can pick a new line and insert again without
    // typing them a second time.
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("drei"));
    QCOMPARE(control<QLabel>(e, "lblMELDUNG")->text(),
             QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm geändert und neu "
                            "geladen; nichts wurde eingefügt."));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::bracketKeysInTheEditorOnly()
{
    TestApp app;
    ListEditor* e = open(app, {});
    // The four keys become Ç, ¿, ç and ¡, in this order.
    typeInto("[]{}");
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QString::fromUtf8("Ç¿ç¡"));
    press(Qt::Key_Tab);
    // 29 letters and the converted '}' make 30, so the ']' behind them is dropped: converted
    // characters fall under the same limit as typed ones.
    typeInto(QString(29, u'x') + "}]");
    QCOMPARE(control<QLineEdit>(e, "edtFOR")->text(), QString(29, u'x') + QString::fromUtf8("¡"));
    press(Qt::Key_Return);
    QCOMPARE(record(fileBytes(kFile), slot(1)), bytesOf(1, "\xC7\xBF\xE7\xA1", QByteArray(29, 'x') + "\xA1"));
    // 27 spaces and the 4 characters of the word fill the 31 columns in front of " * ".
    QCOMPARE(control<QListWidget>(e, "ListBox1")->item(0)->text(),
             QString(27, u' ') + QString::fromUtf8("Ç¿ç¡ * ") + QString(29, u'x') + QString::fromUtf8("¡"));

    // Nor is the filter application-wide: a plain edit elsewhere keeps '['.
    QLineEdit elsewhere;
    QTest::keyClicks(&elsewhere, "[");
    QCOMPARE(elsewhere.text(), QStringLiteral("["));
    VERIFY_DIALOGS(app.dialogs);
}

// The editor's key filter must not reach a dialog of another screen, not even after the editor has
// been in use.
void TestListEditor::renameDialogKeepsBrackets()
{
    TestApp app;
    bool created = false;
    settingsHere(&created);
    for (int language = 1; language <= 3; ++language)
        word_list::create(word_list::fileName(language));
    // The editor has been used first, so its filter exists.
    ListEditor* e = show(app);
    typeInto("[");
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QString::fromUtf8("Ç"));
    MainMenu* menu = app.screen<MainMenu>();
    app.shell->handOver(menu);

    // The main menu's own rename dialog, the real one, typed into as a person does.
    QString seen;
    // The real dialog runs its own event loop inside the click below, so the test cannot go on by
    // itself until the dialog is closed. The timer fires inside that loop and does the typing.
    QTimer typist;
    connect(&typist, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the typing, so that events handled on the way cannot start a second
        // round.
        typist.stop();
        auto* field = dialog->findChild<QLineEdit*>();
        if (!field) {
            // Closes a dialog that has no text field. Otherwise the click would never return and
            // the test would hang.
            dialog->reject();
            return;
        }
        field->setFocus();
        QTest::keyClicks(field, "[Liste]{1}");
        seen = field->text();
        QTest::keyClick(field, Qt::Key_Return);
    });
    typist.start(10);
    Dialogs::install(nullptr);
    QTest::mouseClick(menu->findChild<QPushButton*>("buttKAPITEL"), Qt::LeftButton);
    Dialogs::install(&app.dialogs);
    // Needed when no dialog came up: the timer would go on firing, and its lambda uses local
    // variables of this test.
    typist.stop();

    QCOMPARE(seen, QStringLiteral("[Liste]{1}"));
    // The name is checked in list 1 of language 1, which is what the main menu renames here, not
    // in the list the editor had open.
    QCOMPARE(recordOf("bu1.dat", word_list::headerRecord(1)).Sve, QByteArray("[Liste]{1}"));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::fileErrorEndsInErrorBox()
{
    TestApp app;
    ListEditor* e = open(app, numbered(2));
    // The editor has already loaded its pairs, so the loss of the file is noticed no sooner than
    // at the save.
    QVERIFY(QFile::remove(kFile));
    control<QLineEdit>(e, "edtSVE")->setText("Haus");
    control<QLineEdit>(e, "edtFOR")->setText("house");
    app.dialogs.expectBox("error");
    QTest::mouseClick(control<QPushButton>(e, "buttSPARA"), Qt::LeftButton);
    QCOMPARE(app.dialogs.texts(), QStringList{"File not found."});
    // A failed save must not leave a new file behind, which would hold none of the user's other
    // lists.
    QVERIFY(!QFile::exists(kFile));
    // The pair is not counted as saved and its words stay in the fields.
    QCOMPARE(e->pairCount(), 2);
    QCOMPARE(control<QLineEdit>(e, "edtSVE")->text(), QStringLiteral("Haus"));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::menuAndExit()
{
    TestApp app;
    // All data files present, so the main menu has nothing to create; it
    // selects list 7 of language 2.
    bool created = false;
    settingsHere(&created);
    TSettingsRec settings;
    // Sprak picks the language and Kap2 the list within language 2. The editor must get both from
    // the main menu here, as this test does not go through show().
    settings.Sprak = kLanguage;
    settings.Kap2 = kList;
    settings_file::write("agen.dat", settings);
    word_list::create(word_list::fileName(1));
    word_list::create(word_list::fileName(3));
    // Written before the main menu is shown, since the menu shows the number of pairs of the
    // selected list.
    putPairs(kLanguage, kList, numbered(2));
    MainMenu* menu = app.screen<MainMenu>();
    app.shell->handOver(menu);
    QCOMPARE(control<QLabel>(menu, "lblNTALiKAP")->text(), QStringLiteral("2"));

    QTest::mouseClick(control<QPushButton>(menu, "bitbtnSAVE"), Qt::LeftButton);
    ListEditor* e = app.screen<ListEditor>();
    QCOMPARE(app.shell->current(), e);
    // The caption is put together from the name of the language and the name of the list.
    QCOMPARE(control<QLabel>(e, "lblKAPITEL")->text(), QStringLiteral(" Sprache B: Liste: 7"));
    QCOMPARE(control<QLabel>(e, "lblSsprak")->text(), QStringLiteral(" Sprache B "));
    QVERIFY(control<QLabel>(e, "lblSsprak")->width() >= control<QLabel>(e, "lblSsprak")->sizeHint().width());
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 2);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(e, "edtSVE"));
    typeInto("drei");
    press(Qt::Key_Tab);
    typeInto("three");
    press(Qt::Key_Return);

    app.dialogs.answerConfirm(false);
    QTest::mouseClick(control<QPushButton>(e, "buttEXIT"), Qt::LeftButton);
    QCOMPARE(app.dialogs.texts(), QStringList{"Programm beenden"});
    // A No to the question about leaving keeps the editor on the screen.
    QCOMPARE(app.shell->current(), e);

    // The main menu's count follows at once.
    QTest::mouseClick(control<QPushButton>(e, "bitbuttMENY"), Qt::LeftButton);
    QCOMPARE(app.shell->current(), menu);
    // The 2 pairs from the start and the one typed above.
    QCOMPARE(control<QLabel>(menu, "lblNTALiKAP")->text(), QStringLiteral("3"));
    VERIFY_DIALOGS(app.dialogs);
}

namespace {

// In the order of the menu and without the '&' of the mnemonics. listMenuOpens compares entry by
// entry, so a new entry has to be added at the same place here.
const QStringList kMenuTexts = {QStringLiteral("Liste exportieren…"),
                                QStringLiteral("In diese Liste importieren…"),
                                QStringLiteral("Als PDF speichern…"),
                                QStringLiteral("Prüfungsbogen als PDF…"), QStringLiteral("Paar ändern…")};

// Opens the list's context menu the way a person does.
void openMenu(ListEditor* e, const QString& how)
{
    // how is one of "right click" and "Menu key"; any other text means Shift+F10. The right click
    // aims at the first line, so it is meant for a list with at least one pair.
    control<QListWidget>(e, "ListBox1")->setFocus();
    if (how == "right click") {
        // As the platform turns a right button press into the event.
        QWidget* v = control<QListWidget>(e, "ListBox1")->viewport();
        const QPoint at = control<QListWidget>(e, "ListBox1")
                              ->visualItemRect(control<QListWidget>(e, "ListBox1")->item(0))
                              .center();
        // The position is given relative to the viewport, where the event is sent, and again for
        // the whole screen.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, v->mapToGlobal(at));
        QApplication::sendEvent(v, &click);
    } else if (how == "Menu key") {
        QTest::keyClick(control<QListWidget>(e, "ListBox1"), Qt::Key_Menu);
    } else {
        QTest::keyClick(control<QListWidget>(e, "ListBox1"), Qt::Key_F10, Qt::ShiftModifier);
    }
}

// Chooses an entry of the open menu by its mnemonic, as the keyboard does.
void choose(ListEditor* e, char mnemonic)
{
    // A failed check in here leaves only this helper and not the test that called it, which then
    // goes on with its own checks.
    QTRY_VERIFY(control<QMenu>(e, "listMenu")->isVisible());
    QTest::keyClick(control<QMenu>(e, "listMenu"), mnemonic);
    QTRY_VERIFY(!control<QMenu>(e, "listMenu")->isVisible());
}

// agen.dat, which the program always has by the time the editor shows.
void makeSettings()
{
    bool created = false;
    settingsHere(&created);
}

// Joins with '/', as the paths in the dialogs and messages are expected to be written.
QString inDir(const QString& dir, const QString& name)
{
    return QDir(dir).filePath(name);
}

}  // namespace

void TestListEditor::listMenuOpens_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << "right click";
    QTest::newRow("Menu key") << "Menu key";
    QTest::newRow("Shift+F10") << "Shift+F10";
}

void TestListEditor::listMenuOpens()
{
    QFETCH(QString, how);
    TestApp app;
    ListEditor* e = open(app, numbered(3));
    openMenu(e, how);
    QTRY_VERIFY(control<QMenu>(e, "listMenu")->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), control<QMenu>(e, "listMenu"));

    // Each entry as shown, and as a screen reader names it.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(control<QMenu>(e, "listMenu"));
    // Checked before use, since Qt gives a null pointer when there is no interface for an object.
    QVERIFY(menu);
    QVERIFY(!menu->text(QAccessible::Name).isEmpty());
    // An equal number means that the menu holds nothing besides the entries in kMenuTexts, not
    // even a separator.
    QCOMPARE(menu->childCount(), kMenuTexts.size());
    for (int i = 0; i < kMenuTexts.size(); ++i) {
        QCOMPARE(control<QMenu>(e, "listMenu")->actions()[i]->text().remove(u'&'), kMenuTexts[i]);
        QCOMPARE(menu->child(i)->text(QAccessible::Name), kMenuTexts[i]);
        QVERIFY(control<QMenu>(e, "listMenu")->actions()[i]->isEnabled());
    }
    // The arrow keys walk through every entry.
    if (how != "right click")
        QCOMPARE(control<QMenu>(e, "listMenu")->activeAction(), control<QAction>(e, "exportAction"));
    else
        QTest::keyClick(control<QMenu>(e, "listMenu"), Qt::Key_Down);
    // Starts at the import because the export entry is active by now: the keyboard selects it on
    // opening, and after a right click the first Down does.
    for (QAction* next : {control<QAction>(e, "importAction"), control<QAction>(e, "sheetAction"),
                          control<QAction>(e, "examAction"), control<QAction>(e, "changeAction")}) {
        QTest::keyClick(control<QMenu>(e, "listMenu"), Qt::Key_Down);
        QCOMPARE(control<QMenu>(e, "listMenu")->activeAction(), next);
    }
    QTest::keyClick(control<QMenu>(e, "listMenu"), Qt::Key_Escape);
    QTRY_VERIFY(!control<QMenu>(e, "listMenu")->isVisible());
    // Escape has to give the focus back to the list, as the next key goes there.
    QTRY_COMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));

    // The list itself is as before: its keys and its bracket filter still work.
    QTest::keyClick(control<QListWidget>(e, "ListBox1"), Qt::Key_Home);
    QCOMPARE(selected(e), 1);
    QCOMPARE(recordOf(kFile, hdr()).Ntal, 3);
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::listMenuOnEmptyList()
{
    TestApp app;
    ListEditor* e = open(app, {});
    QTest::keyClick(control<QListWidget>(e, "ListBox1"), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(control<QMenu>(e, "listMenu")->isVisible());
    // Nothing to write out: only the import is offered, and it has the keyboard.
    QCOMPARE(control<QAction>(e, "exportAction")->isEnabled(), false);
    QCOMPARE(control<QAction>(e, "sheetAction")->isEnabled(), false);
    QCOMPARE(control<QAction>(e, "examAction")->isEnabled(), false);
    QCOMPARE(control<QAction>(e, "changeAction")->isEnabled(), false);
    // The disabled export entry is passed over, so the first entry that can be used is the active
    // one.
    QCOMPARE(control<QMenu>(e, "listMenu")->activeAction(), control<QAction>(e, "importAction"));
    QTest::keyClick(control<QMenu>(e, "listMenu"), Qt::Key_Escape);
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::exportLandsAndFolderIsKept()
{
    TestApp app;
    makeSettings();
    // The words are chosen for the CSV file: an ß for the encoding, a comma that forces quotes,
    // and quotes that have to be doubled. The literal is broken after \xDF so that the e is not
    // read as part of the escape.
    putPairs(kLanguage, kList,
             {{"Stra\xDF"
               "e",
               "rue"},
              {"Haus, alt", "maison \"vieille\""}});
    ListEditor* e = show(app);
    const QByteArray data = fileBytes(kFile);
    QTemporaryDir out;

    // CSV by the extension; the file dialog first offers the list's name at home.
    app.dialogs.answerSaveFile(inDir(out.path(), "liste.csv"));
    app.dialogs.expectBox("information");
    openMenu(e, "Shift+F10");
    choose(e, 'e');
    // boxes is never cleared in this test and each export adds two, so the three exports are found
    // at 0 and 1, 2 and 3, 4 and 5.
    QCOMPARE(app.dialogs.boxes.size(), 2);
    QCOMPARE(app.dialogs.boxes[0].kind, QStringLiteral("saveFile"));
    QCOMPARE(app.dialogs.boxes[1].text,
             "2 Paare der Liste „Liste: 7“ als CSV gespeichert: " + inDir(out.path(), "liste.csv"));
    QCOMPARE(app.dialogs.boxes[0].title, QStringLiteral("Liste exportieren"));
    QCOMPARE(app.dialogs.boxes[0].text, inDir(QDir::homePath(), "Liste: 7.kvtml"));
    // The file is UTF-8, so the byte DF of the list becomes C3 9F. Lines end in CR LF, and only
    // fields with a comma or a quote are put in quotes.
    QCOMPARE(fileBytes(inDir(out.path(), "liste.csv")),
             QByteArray("Stra\xC3\x9F"
                        "e,rue\r\n\"Haus, alt\",\"maison \"\"vieille\"\"\"\r\n"));

    // KVTML into a folder of its own: the pairs come back through the importer.
    QVERIFY(QDir(out.path()).mkdir("sub"));
    app.dialogs.answerSaveFile(inDir(out.path(), "sub/liste.kvtml"));
    app.dialogs.expectBox("information");
    openMenu(e, "Menu key");
    choose(e, 'e');
    // The folder of the first export is offered again, while the name still comes from the list
    // and not from the earlier liste.csv.
    QCOMPARE(app.dialogs.boxes[2].text, inDir(out.path(), "Liste: 7.kvtml"));
    // Reading the file back through the importer checks its content without tying the test to the
    // exact XML.
    const exchange::Prepared back =
        exchange::prepareBytes(fileBytes(inDir(out.path(), "sub/liste.kvtml")), "liste.kvtml");
    QCOMPARE(back.lessons.size(), 1);
    QCOMPARE(back.lessons[0].listName, QByteArray("Liste: 7"));
    QCOMPARE(back.lessons[0].pairs, (QList<word_lists::Pair>{{"Stra\xDF"
                                                              "e",
                                                              "rue"},
                                                             {"Haus, alt", "maison \"vieille\""}}));

    // A folder that cannot be written to ends in the error box; the last folder is still offered.
    app.dialogs.answerSaveFile(inDir(out.path(), "missing/liste.tsv"));
    app.dialogs.expectBox("error");
    openMenu(e, "Shift+F10");
    choose(e, 'e');
    QCOMPARE(app.dialogs.boxes[4].text, inDir(out.path(), "sub/Liste: 7.kvtml"));
    QVERIFY(app.dialogs.boxes[5].text.contains("missing/liste.tsv"));
    QVERIFY(!QFile::exists(inDir(out.path(), "missing/liste.tsv")));
    // Three exports, one of them failed, and the word list file is still the same byte for byte.
    QCOMPARE(fileBytes(kFile), data);
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));
    VERIFY_DIALOGS(app.dialogs);
}

void TestListEditor::importIntoThisList_data()
{
    // before and after are numbers of pairs. An empty report column means that the details of the
    // report are not compared for that row.
    QTest::addColumn<int>("before");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("report");
    // Four lines that give three pairs: the third has no native word and is skipped, and the
    // second loses the spaces around its word.
    const QByteArray three = "Tisch;table\n  Stuhl ;chair\n;nur fremd\nLampe;lamp\n";
    QTest::newRow("appended")
        << 2 << three << 5 << false << "3 Paare in eine Liste importiert."
        << QStringList{"Deutsch: Spalte 1 (nach den Wörtern: Großschreibung).",
                       "Zeile 2: deutsches Wort „  Stuhl “: Leerzeichen am Rand entfernt → „Stuhl“",
                       "Zeile 3: übersprungen, das deutsche Wort fehlt („“ | „nur fremd“)",
                       "Liste 7 „Liste: 7“: 3 Paare angehängt, jetzt 5 Paare."};
    // 95 + 3 = 98 fills the list exactly and is still allowed.
    QTest::newRow("to the last slot")
        << 95 << three << 98 << false << "3 Paare in eine Liste importiert." << QStringList{};
    // 96 + 3 would be 99. The two pairs that would still fit are not taken either: the import is
    // done whole or not at all.
    QTest::newRow("no room") << 96 << three << 96 << true
                             << "Kein Platz: Liste 7 „Liste: 7“ hat 96 Paare und nimmt noch 2 Paare auf, die "
                                "Datei bringt 3 Paare. Es wurde nichts geschrieben."
                             << QStringList{};
    // Refused on reading the file, before the user is asked where the pairs should go.
    QTest::newRow("one language") << 2 << QByteArray("eins\nzwei\n") << 2 << true
                                  << "Nichts zu importieren: Die Datei enthält nur eine Sprache."
                                  << QStringList{};
}

void TestListEditor::importIntoThisList()
{
    QFETCH(int, before);
    QFETCH(QByteArray, file);
    QFETCH(int, after);
    QFETCH(bool, failed);
    QFETCH(QString, message);
    QFETCH(QStringList, report);
    TestApp app;
    makeSettings();
    ListEditor* e = open(app, numbered(before));
    QTemporaryDir in;
    const QString path = inDir(in.path(), "Möbel.csv");
    writeBytes(path, file);
    const QByteArray data = fileBytes(kFile);

    // A file that can be read goes through the import dialog, here into the open list.
    const bool readable = !message.startsWith("Nichts zu importieren");
    // The answers are queued in the order of the dialogs: the file, the choice, the report. The
    // choice is left out for a file that is refused on reading, since its dialog does not come up.
    app.dialogs.answerOpenFile(path);
    if (readable)
        app.dialogs.answerImportChoice(ImportChoice{true, 1, {}, {}, false});
    app.dialogs.expectBox("report");
    openMenu(e, "Shift+F10");
    choose(e, 'i');
    QCOMPARE(app.dialogs.boxes[0].kind, QStringLiteral("openFile"));
    QCOMPARE(app.dialogs.boxes[0].text, QDir::homePath());
    // A reference into boxes, which grows with the next dialog, so it may only be used up to the
    // second import below.
    const Box& shown = app.dialogs.boxes.last();
    QCOMPARE(shown.title, QStringLiteral("In diese Liste importieren"));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.failed, failed);
    if (!report.isEmpty())
        QCOMPARE(shown.details, report);

    // The list shows what the file now holds; its name stays.
    QCOMPARE(recordOf(kFile, hdr()).Ntal, after);
    QCOMPARE(recordOf(kFile, hdr()).Sve, QByteArray("Liste: 7"));
    QCOMPARE(e->pairCount(), after);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), after);
    if (after == before)
        QCOMPARE(fileBytes(kFile), data);
    else
        QCOMPARE(control<QListWidget>(e, "ListBox1")->item(after - 1)->text(), lineOf("Lampe", "lamp"));
    QCOMPARE(control<QPushButton>(e, "buttSPARA")->isEnabled(), after < 98);
    // The last line is selected after an import that failed as well as after one that added pairs.
    QCOMPARE(selected(e), after);
    QCOMPARE(QApplication::focusWidget(), control<QListWidget>(e, "ListBox1"));

    // The next file dialog opens where this file was.
    app.dialogs.answerOpenFile(std::nullopt);
    openMenu(e, "Shift+F10");
    choose(e, 'i');
    // This runs for every row, so the folder is remembered even when the import itself was
    // refused.
    QCOMPARE(app.dialogs.boxes.last().text, in.path());
    VERIFY_DIALOGS(app.dialogs);
}

// An import that names the open list shows the name at once, with the new count.
void TestListEditor::importNamesTheOpenList()
{
    TestApp app;
    makeSettings();
    app.selection().languageName = "Spanisch";
    ListEditor* e = open(app, {});
    QCOMPARE(control<QLabel>(e, "lblKAPITEL")->text(), QStringLiteral(" Spanisch: Liste: 7"));
    QTemporaryDir in;
    const QString path = inDir(in.path(), "Essen.csv");
    // The file is UTF-8, with C3 A4 for the ä.
    writeBytes(path, "Brot;bread\nK\xC3\xA4se;cheese\n");
    app.dialogs.answerOpenFile(path);
    app.dialogs.answerImportChoice(ImportChoice{false, kList, {}, {}, false});
    app.dialogs.expectBox("report");
    openMenu(e, "Shift+F10");
    choose(e, 'i');
    // The name is that of the file without its extension; it replaces "Liste: 7" in the header.
    QCOMPARE(recordOf(kFile, hdr()).Sve, QByteArray("Essen"));
    // The caption changes while the editor stays on the screen, with no new hand-over.
    QCOMPARE(control<QLabel>(e, "lblKAPITEL")->text(), QStringLiteral(" Spanisch: Essen"));
    QCOMPARE(e->pairCount(), 2);
    QCOMPARE(control<QListWidget>(e, "ListBox1")->count(), 2);
    VERIFY_DIALOGS(app.dialogs);
}

// Double-click, F2 or the menu entry corrects a pair where it stands, in one
// write checked against the file; the learning history follows the new words.
void TestListEditor::pairCorrectedInPlace()
{
    TestApp app;
    makeSettings();
    app.selection().languageName = "Spanisch";
    putPairs(kLanguage, kList, numbered(5));
    // An answer given for Wort3 has to be in the history before the correction, so that there is
    // something to carry over to the new words.
    const history::Answer answered =
        history::Answer::at(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), kLanguage, "Wort3", "word3", true);
    history::append(here(), {answered});
    ListEditor* e = show(app);
    auto* list = control<QListWidget>(e, "ListBox1");
    const QByteArray before = fileBytes(kFile);

    // Double-click on line 3.
    app.dialogs.answerPairWords(PairWords{"Wort drei", "word three"});
    const QPoint line3 = list->visualItemRect(list->item(2)).center();
    // A real double-click begins with an ordinary click, so that one is sent first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line3);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line3);
    QCOMPARE(app.dialogs.boxes.size(), 1);
    QCOMPARE(app.dialogs.boxes[0].title, QStringLiteral("Paar ändern"));
    // The dialog starts from the words as they stand, and its prefill carries the name of the
    // foreign language.
    QCOMPARE(app.dialogs.boxes[0].text, QStringLiteral("Wort3 | word3"));
    QCOMPARE(app.dialogs.boxes[0].prefill, QStringLiteral("Spanisch"));
    const QByteArray after = fileBytes(kFile);
    // The number of pairs stays the same, so the header is not written and the slot keeps its
    // count of 5.
    QCOMPARE(changed(before, after), QList<int>{slot(3)});
    QCOMPARE(record(after, slot(3)), bytesOf(5, "Wort drei", "word three"));
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->item(2)->text(), lineOf("Wort drei", "word three"));
    QCOMPARE(selected(e), 3);
    QCOMPARE(QApplication::focusWidget(), list);
    history::Answer carried = answered;
    carried.native = "Wort drei";
    carried.foreign = "word three";
    // The old answer stays and a copy with the new words is added after it, so the history loses
    // nothing.
    QCOMPARE(history::load(here()).answers, (QList<history::Answer>{answered, carried}));

    // F2 on line 1, cancelled: nothing changes.
    list->setCurrentRow(0);
    app.dialogs.answerPairWords(std::nullopt);
    QTest::keyClick(list, Qt::Key_F2);
    QCOMPARE(app.dialogs.boxes.last().text, QStringLiteral("Wort1 | word1"));
    QCOMPARE(fileBytes(kFile), after);

    // The menu entry, after another program changed the list: nothing is
    // written, the file's list is shown and the message line says so.
    list->setCurrentRow(1);
    QVector<Pair> elsewhere = numbered(5);
    // Only the foreign word of pair 2 differs and the list still has 5 pairs. The change can
    // therefore only be noticed by comparing the contents, not the count.
    elsewhere[1].second = "other";
    putPairs(kLanguage, kList, elsewhere);
    const QByteArray changedElsewhere = fileBytes(kFile);
    app.dialogs.answerPairWords(PairWords{"Wort zwei", "word two"});
    openMenu(e, "Shift+F10");
    choose(e, 'n');
    QCOMPARE(fileBytes(kFile), changedElsewhere);
    QCOMPARE(list->item(1)->text(), lineOf("Wort2", "other"));
    QCOMPARE(control<QLabel>(e, "lblMELDUNG")->text(),
             QStringLiteral("Die Liste wurde inzwischen von einem anderen Programm geändert und neu geladen; "
                            "nichts wurde geändert."));
    VERIFY_DIALOGS(app.dialogs);
}

// The real dialog: the words offered, the bracket keys and 30 characters a
// field, as in the editor's own fields.
void TestListEditor::pairDialogTakesBracketKeys()
{
    TestApp app;
    makeSettings();
    ListEditor* e = open(app, numbered(2));
    auto* list = control<QListWidget>(e, "ListBox1");
    list->setCurrentRow(1);
    QStringList offered;
    QTimer typist;
    connect(&typist, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer keeps firing until the right dialog is up; anything else that is modal is left
        // alone.
        if (!dialog || dialog->objectName() != "PairDialog")
            return;
        typist.stop();
        auto* native = dialog->findChild<QLineEdit*>("nativeWord");
        auto* foreign = dialog->findChild<QLineEdit*>("foreignWord");
        offered << native->text() << foreign->text();
        native->setFocus();
        native->selectAll();
        // The brackets and the digit make 9 characters with the word, so 21 of the 40 x fit into
        // the 30.
        QTest::keyClicks(native, "[Wort]{2}" + QString(40, 'x'));
        foreign->setFocus();
        foreign->selectAll();
        QTest::keyClick(foreign, Qt::Key_Backspace);
        // Read while the foreign word is empty. The first button has to be disabled then, which is
        // recorded as "0".
        offered << QString::number(dialog->findChild<QDialogButtonBox*>()->buttons().first()->isEnabled());
        QTest::keyClicks(foreign, "two");
        QTest::keyClick(foreign, Qt::Key_Return);
    });
    typist.start(10);
    Dialogs::install(nullptr);
    // Does not return until the typist has closed the dialog with Return.
    QTest::keyClick(list, Qt::Key_F2);
    Dialogs::install(&app.dialogs);
    typist.stop();

    QCOMPARE(offered, (QStringList{"Wort2", "word2", "0"}));
    // The literal is broken before the 2, which would otherwise be read as part of the escape
    // \xE7.
    const QByteArray typed =
        "\xC7Wort\xBF\xE7"
        "2\xA1" +
        QByteArray(21, 'x');
    QCOMPARE(recordOf(kFile, slot(2)), (TWordRec{2, typed, "two"}));
    QCOMPARE(list->item(1)->text(), lineOf(typed, "two"));
    VERIFY_DIALOGS(app.dialogs);
}

// Saves both kinds of sheet, then cancels each of the three entries that write a file.
void TestListEditor::sheetsAndCancel()
{
    TestApp app;
    makeSettings();
    ListEditor* e = open(app, numbered(3));
    QTemporaryDir out;
    app.dialogs.answerSaveFile(inDir(out.path(), "bogen.pdf"));
    app.dialogs.expectBox("information");
    openMenu(e, "Shift+F10");
    choose(e, 'p');
    // The exam sheet asks for its options first and for the file after that, one dialog more than
    // the plain sheet.
    app.dialogs.answerSheetOptions(SheetOptions{});
    app.dialogs.answerSaveFile(inDir(out.path(), "pruefung.pdf"));
    app.dialogs.expectBox("information");
    openMenu(e, "right click");
    choose(e, 'b');
    QCOMPARE(app.dialogs.boxes[0].title, QStringLiteral("Als PDF speichern"));
    QCOMPARE(app.dialogs.boxes[0].prefill, QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(app.dialogs.boxes[1].text,
             "Bogen der Liste „Liste: 7“ (3 Paare, 1 Seite) als PDF gespeichert: " +
                 inDir(out.path(), "bogen.pdf"));
    // The plain sheet took boxes 0 and 1 and the options dialog box 2, so the second file dialog
    // is number 3.
    QCOMPARE(app.dialogs.boxes[3].title, QStringLiteral("Prüfungsbogen als PDF"));
    QCOMPARE(app.dialogs.boxes[3].text, inDir(out.path(), "Liste: 7 (Prüfung).pdf"));
    const QByteArray sheet = fileBytes(inDir(out.path(), "bogen.pdf"));
    const QByteArray exam = fileBytes(inDir(out.path(), "pruefung.pdf"));
    QVERIFY(sheet.startsWith("%PDF-"));
    QVERIFY(exam.startsWith("%PDF-"));
    // Both files are PDFs of the same list, so equal bytes would mean that the two entries do the
    // same.
    QVERIFY(sheet != exam);

    // Cancel writes nothing and shows nothing more.
    const auto files = folderBytes(out.path());
    for (char mnemonic : {'e', 'p', 'b'}) {
        // Only the exam sheet has a dialog before the file dialog, and an answer queued for the
        // others would be left over.
        if (mnemonic == 'b')
            app.dialogs.answerSheetOptions(SheetOptions{});
        app.dialogs.answerSaveFile(std::nullopt);
        openMenu(e, "Shift+F10");
        choose(e, mnemonic);
    }
    QCOMPARE(folderBytes(out.path()), files);
    // 5 boxes from the two saved sheets, then one each for the export and the plain sheet and two
    // for the exam sheet: 5 + 1 + 1 + 2 = 9. No message follows a cancel.
    QCOMPARE(app.dialogs.boxes.size(), 9);
    VERIFY_DIALOGS(app.dialogs);
}

// Provides the main() that sets up the QApplication and runs the slots. The moc output has to be
// included in this file, because the class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(TestListEditor)
#include "test_list_editor.moc"
