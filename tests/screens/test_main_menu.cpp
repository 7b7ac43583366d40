// The main menu, offscreen, on real files in a temporary folder.

#include "app/start_screen.h"
#include "screens/info.h"
#include "screens/learning.h"
#include "screens/list_editor.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "model/cp1252.h"
#include "store/record_file.h"
#include "store/settings_file.h"
#include "support/list_choice_cases.h"
#include "support/test_app.h"
#include "support/whole_text.h"
#include "support/controls.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Builds n distinct pairs numbered from 1, so pairs(2) gives w1/f1 and w2/f2, and pairs(0) gives
// an empty list. Tests that only care about counts use it instead of real words.
QVector<Pair> pairs(int n, const QByteArray& tag = "w")
{
    QVector<Pair> out;
    for (int i = 1; i <= n; ++i)
        out.append({tag + QByteArray::number(i), "f" + QByteArray::number(i)});
    return out;
}

// Replaces the settings file as a whole. It has to run before the show that is meant to see the
// record, because the menu takes its settings from the file when it is shown.
void putSettings(const TSettingsRec& rec)
{
    writeBytes(settings_file::kFileName, settings_file::encode(rec));
}

// Decodes the file on disk rather than asking the running app, so a check on the result proves
// that a choice was saved and not just held in memory.
TSettingsRec storedSettings()
{
    return settings_file::decode(fileBytes(settings_file::kFileName));
}

// The encoding uses one byte per character, so cutting these bytes to 30 matches cutting the
// QString to 30 characters. The rename tests compare both forms of the same name.
QByteArray bytes(const QString& text)
{
    return cp1252::encode(text);
}

// A pick by the user: the line before i is current, Down moves onto i.
void pick(QComboBox* combo, int i)
{
    QVERIFY(i > 0);
    // Setting the index from code does not count as a pick, so nothing is saved for the line
    // before. With the selector on index 5, pick(combo, 4) first jumps to 3 and then Down moves
    // onto 4.
    combo->setCurrentIndex(i - 1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), i);
}

// A click on a radio button's label, as the user makes it.
void choose(QRadioButton* b)
{
    // The point is given because the default would be the centre of the widget. opt1 is 377 pixels
    // wide, so its centre can lie to the right of a short label, where the button does not react.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// What the menu offers for practice, gathered into one value so that a test can compare the whole
// state with a single QCOMPARE.
struct ChoiceState {
    // The tests fill these by position, so the order is part of the contract: five bools swapped
    // among themselves would still compile.
    bool practice, kapEnabled, kapSelected, randomEnabled, randomSelected;
    bool operator==(const ChoiceState&) const = default;
};

// Reads the state from the live buttons. If the two practice buttons disagree, it returns practice
// off with every choice on, which matches none of the states spelled out in the tests here, so the
// comparison fails instead of hiding the disagreement.
ChoiceState choiceOf(const MainMenu* m)
{
    // "&Zeigen" and "&Abhören" always go together.
    if (control<QPushButton>(m, "buttLEARN")->isEnabled() !=
        control<QPushButton>(m, "buttREHEARSE")->isEnabled())
        return {false, true, true, true, true};
    return {control<QPushButton>(m, "buttLEARN")->isEnabled(),
            control<QRadioButton>(m, "optKAP")->isEnabled(), control<QRadioButton>(m, "optKAP")->isChecked(),
            control<QRadioButton>(m, "optRANDOM")->isEnabled(),
            control<QRadioButton>(m, "optRANDOM")->isChecked()};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own TestApp, usually writes bu1.dat and agen.dat, and only then
// shows the menu, since a show reads both. It then acts through clicks and keys and compares three
// things: the controls, app.selection() and the bytes on disk. A box must be announced or its
// answer queued before the action that opens it.
class TestMainMenu : public QObject {
    Q_OBJECT

private:
    // Looks the screen up on each call. After restart() the tests ask again, because a pointer
    // fetched earlier belongs to the window that was destroyed.
    static MainMenu* menu(TestApp& app) { return app.screen<MainMenu>(); }
    static void showMenu(TestApp& app) { app.shell->handOver(menu(app)); }
    // Leaves the menu for the info screen and comes back: a new show.
    static void showAgain(TestApp& app)
    {
        app.shell->handOver(app.screen<InfoScreen>());
        app.shell->handOver(menu(app));
    }
    // A language with one pair in list 1, the menu shown on it.
    static void showOnOnePair(TestApp& app)
    {
        // With both files already in place the show has nothing to create, so the tests built on
        // this need not announce any message box.
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
    }
    // Stands for closing the program and starting it again on the same folder: the files and the
    // dialog recorder stay, while everything the window held in memory is lost.
    static void restart(TestApp& app)
    {
        // The old window has to go first. Assigning the new one directly would construct it while
        // the old one still existed.
        app.shell.reset();
        app.shell = std::make_unique<Shell>();
        app.shell->show();
    }

private slots:
    void firstStartCreatesBothFilesWithTheirMessages()
    {
        TestApp app;
        // Two boxes are announced because two files are missing. The settings file comes first and
        // the word list second, and the comparison of the texts checks that order.
        app.dialogs.expectBox("message");
        app.dialogs.expectBox("message");
        // This test enters through the start screen's own button, while the others hand over to
        // the menu directly.
        QTest::mouseClick(control<QPushButton>(app.screen<StartScreen>(), "BitBtn1"), Qt::LeftButton);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.texts(),
                 QStringList({"The file agen.dat is re-created", "the file bu1.dat re-created"}));
        QCOMPARE(app.shell->current(), menu(app));

        MainMenu* m = menu(app);
        QCOMPARE(fileBytes("agen.dat"), settings_file::encode(TSettingsRec()));
        // Records are 68 bytes long, so 680000 bytes are 10000 records. The header of list n is
        // record n * 100: list 2 has record 200, list 40 has record 4000.
        QCOMPARE(fileBytes("bu1.dat").size(), 680000);
        QCOMPARE(control<QRadioButton>(m, "opt1")->text(), "Sprache A");
        QCOMPARE(control<QRadioButton>(m, "opt2")->text(), "Sprache B");
        QCOMPARE(control<QRadioButton>(m, "opt3")->text(), "Sprache C");
        QVERIFY(control<QRadioButton>(m, "opt1")->isChecked());
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 98);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->itemText(0), "Liste: 1");
        // The index in the selector is the list number minus one, so the last of the 98 lists is
        // at 97.
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->itemText(97), "Liste: 98");
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "0");
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "0");
        // With no pairs at all there is nothing to practise, so both ways of choosing are disabled
        // and neither is selected.
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));
        // This button leads to the list editor, so it has to stay usable while the lists are still
        // empty.
        QVERIFY(control<QPushButton>(m, "bitbtnSAVE")->isEnabled());
        QCOMPARE(app.shell->windowTitle(), kWindowTitle);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache A"));
        QCOMPARE(m->focusWidget(), control<QPushButton>(m, "bitbtnSAVE"));
        const QList<QWidget*> tabOrder = {
            control<QPushButton>(m, "bitbtnSAVE"),   control<QPushButton>(m, "buttLEARN"),
            control<QPushButton>(m, "buttREHEARSE"), control<QRadioButton>(m, "optRANDOM"),
            control<QRadioButton>(m, "optKAP"),      control<QComboBox>(m, "ComboBox1"),
            control<QPushButton>(m, "buttKAPITEL"),  control<QPushButton>(m, "bitbutINFO"),
            control<QPushButton>(m, "buttEXIT"),     control<QRadioButton>(m, "opt3"),
            control<QRadioButton>(m, "opt2"),        control<QRadioButton>(m, "opt1"),
            control<QPushButton>(m, "buttSPRAK")};
        // The order of the chain; each group of radio buttons is one stop in it,
        // at its selected button (tabIntoAGroupLandsOnItsSelectedButton).
        QList<QWidget*> chain;
        // The chain is walked directly instead of by Tab keys because disabled controls such as
        // buttLEARN are in it too, and Tab would pass over them. It is circular and also holds
        // labels and panels, hence the filter on focus policy and the stop after 13 entries.
        for (QWidget* w = control<QPushButton>(m, "bitbtnSAVE"); chain.size() < tabOrder.size();
             w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                chain << w;
        QCOMPARE(chain, tabOrder);

        // A second show creates nothing and says nothing.
        app.dialogs.clear();
        showAgain(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        // Still 98 and not 196: a new show refills the selector instead of adding to it.
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 98);
    }

    void controlsAsDesigned()
    {
        // The menu is examined without being shown, so the texts are those of the design. opt1
        // still reads "Språk ett", where a show would put the stored name of the language.
        TestApp app;
        MainMenu* m = menu(app);
        // Positions are relative to the parent widget, which is why bitbtnSAVE, buttLEARN and
        // bitbutINFO can all start at 24, 16. Texts include the & that marks the Alt key.
        const struct {
            const char* name;
            QRect geometry;
            QString text;
        } controls[] = {
            {"GroupBox1", {304, 55, 449, 145}, "Listen"},
            {"ComboBox1", {40, 40, 385, 29}, ""},
            {"Shape1", {41, 79, 59, 20}, ""},
            {"lblNTALiKAP", {42, 80, 57, 18}, "0"},
            {"Shape2", {41, 103, 59, 20}, ""},
            {"lblTOTALANTAL", {42, 104, 57, 18}, "0"},
            {"buttKAPITEL", {184, 88, 240, 40}, "Ä&ndern..."},
            {"Panel2", {40, 56, 233, 97}, ""},
            {"bitbtnSAVE", {24, 16, 180, 60}, "&Speichern"},
            {"Panel3", {40, 168, 233, 265}, ""},
            {"buttLEARN", {24, 16, 180, 60}, "&Zeigen"},
            {"buttREHEARSE", {24, 88, 180, 60}, "&Abhören"},
            {"optKAP", {24, 176, 145, 25}, "Liste"},
            {"optRANDOM", {24, 208, 153, 33}, "10 zufällige"},
            {"RadioGroup2", {304, 224, 449, 209}, "Sprachen"},
            {"opt1", {344, 256, 377, 41}, "Språk ett"},
            {"opt2", {344, 296, 385, 33}, "Språk två"},
            {"opt3", {344, 328, 377, 41}, "Språk tre"},
            {"buttSPRAK", {488, 376, 240, 40}, "Än&dern..."},
            {"Panel1", {40, 461, 721, 97}, ""},
            {"bitbutINFO", {24, 16, 320, 60}, "&Info"},
            {"buttEXIT", {376, 16, 320, 60}, "&Beenden"},
            {"buttFORTSCHRITT", {344, 376, 128, 40}, "&Fortschritt"},
        };
        for (const auto& c : controls) {
            QWidget* w = app.find<QWidget>(m, c.name);
            // Names the missing control in the failure message, and returns before the pointer is
            // used.
            QVERIFY2(w, c.name);
            QCOMPARE(w->geometry(), c.geometry);
            // Stays empty for controls without a caption, such as ComboBox1, Shape1 and the
            // panels, which matches the empty text in their rows.
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                text = g->title();
            QCOMPARE(text, c.text);
        }
        QCOMPARE(m->palette().color(QPalette::Window), QColor(0xCB, 0xFF, 0x97));
        QCOMPARE(app.find<QWidget>(m, "Panel3")->palette().color(QPalette::Window), QColor(0xE4, 0xFF, 0xCA));
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->palette().color(QPalette::Window),
                 QColor(0xDC, 0xFF, 0x97));
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->palette().color(QPalette::WindowText),
                 QColor(0x00, 0x00, 0x80));
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->alignment(), Qt::AlignCenter);
        QVERIFY(control<QComboBox>(m, "ComboBox1")->font().fixedPitch());
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->font().pixelSize(), 19);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->maxVisibleItems(), 15);
        QVERIFY(!control<QComboBox>(m, "ComboBox1")->isEditable());
        QCOMPARE(control<QRadioButton>(m, "opt1")->font().pixelSize(), 19);
        QCOMPARE(control<QPushButton>(m, "buttKAPITEL")->font().pixelSize(), 16);
        // Each button that opens a screen carries a glyph in that screen's colour.
        const std::pair<QPushButton*, QColor> glyphs[] = {
            {control<QPushButton>(m, "bitbtnSAVE"), QColor(0xFF, 0x80, 0x80)},
            {control<QPushButton>(m, "buttLEARN"), QColor(0xC4, 0xC4, 0xFF)},
            {control<QPushButton>(m, "buttREHEARSE"), QColor(0xFF, 0xFF, 0xB3)},
            {control<QPushButton>(m, "bitbutINFO"), QColor(0xCF, 0x9F, 0xFF)}};
        for (const auto& [button, colour] : glyphs) {
            // In the 16 by 16 glyph the middle pixel shows the fill colour, and the pixel one in
            // from the left edge shows the black border.
            const QImage glyph = button->icon().pixmap(16, 16).toImage();
            QCOMPARE(QColor(glyph.pixel(8, 8)), colour);
            QCOMPARE(QColor(glyph.pixel(1, 8)), QColor(Qt::black));
        }
        // Before any show optKAP is selected yet disabled. Neither choice becomes usable until the
        // pairs have been counted.
        QVERIFY(control<QRadioButton>(m, "optKAP")->isChecked() &&
                !control<QRadioButton>(m, "optKAP")->isEnabled());
        QVERIFY(!control<QRadioButton>(m, "optRANDOM")->isChecked() &&
                !control<QRadioButton>(m, "optRANDOM")->isEnabled());
        QVERIFY(control<QRadioButton>(m, "opt1")->isChecked());
    }

    // The rows come from a shared helper. Its columns must have the names and types that
    // listChoiceState fetches, or QFETCH aborts the test.
    void listChoiceState_data() { addListChoiceCases(); }

    void listChoiceState()
    {
        QFETCH(int, inList);
        QFETCH(int, elsewhere);
        QFETCH(bool, practice);
        QFETCH(bool, kapEnabled);
        QFETCH(bool, kapSelected);
        QFETCH(bool, randomEnabled);
        QFETCH(bool, randomSelected);
        const ChoiceState want{practice, kapEnabled, kapSelected, randomEnabled, randomSelected};

        TestApp app;
        word_list::create(word_list::fileName(1));
        putPairs(1, 5, pairs(inList));
        // The other pairs spread over lists on both sides of the selected one.
        putPairs(1, 2, pairs(elsewhere / 2));
        putPairs(1, 98, pairs(elsewhere - elsewhere / 2));
        TSettingsRec rec;
        // List 5 leaves neighbours on both sides, so a pick of the next list and a pick back are
        // both possible. It appears at index 4.
        rec.Kap1 = 5;
        putSettings(rec);
        showMenu(app);
        VERIFY_DIALOGS(app.dialogs);
        MainMenu* m = menu(app);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), QString::number(inList));
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), QString::number(inList + elsewhere));
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 4);
        QCOMPARE(choiceOf(m), want);

        // Going to another list and back by picks gives the same state.
        pick(control<QComboBox>(m, "ComboBox1"), 5);
        QCOMPARE(storedSettings().Kap1, 6);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "0");
        // On the way back the helper passes through index 3 without saving it, so the stored list
        // goes from 6 straight to 5.
        pick(control<QComboBox>(m, "ComboBox1"), 4);
        QCOMPARE(storedSettings().Kap1, 5);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), QString::number(inList));
        QCOMPARE(choiceOf(m), want);
        VERIFY_DIALOGS(app.dialogs);
    }

    void listSelectionFollowsThePickedList()
    {
        TestApp app;
        // Two pairs in list 1 and four in list 3 give a total of 6, which is enough to practise a
        // list but not for the choice of ten random pairs.
        putPairs(1, 1, pairs(2));
        putPairs(1, 3, pairs(4));
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        pick(control<QComboBox>(m, "ComboBox1"), 1);
        // The array is indexed by language number minus one, so entry 0 belongs to language 1.
        // list() gives the entry of the language in use.
        QCOMPARE(app.selection().lists[0], 2);
        QCOMPARE(app.selection().list(), 2);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "0");
        // List 2 is empty and the 6 pairs elsewhere are too few for ten random ones, so nothing
        // can be practised although the language does have pairs.
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));
        pick(control<QComboBox>(m, "ComboBox1"), 2);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "4");
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "6");

        // A line set by the program is not a pick: nothing is saved.
        const QByteArray before = fileBytes("agen.dat");
        // Qt reports a change of index made by code as well as one made by the user, but emits
        // activated only for the user's. A save tied to every change of index would write list 41
        // here.
        control<QComboBox>(m, "ComboBox1")->setCurrentIndex(40);
        QCOMPARE(fileBytes("agen.dat"), before);
        QCOMPARE(app.selection().lists[0], 3);

        // The list of each language is kept apart and comes back after a restart.
        restart(app);
        showMenu(app);
        // Index 2 is list 3, the last real pick. The jump to index 40 left no trace in the file.
        QCOMPARE(control<QComboBox>(menu(app), "ComboBox1")->currentIndex(), 2);
        QCOMPARE(control<QLabel>(menu(app), "lblNTALiKAP")->text(), "4");
        VERIFY_DIALOGS(app.dialogs);
    }

    void languageSelection()
    {
        TestApp app;
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        // Showing the menu on language 1 does not make the files of the other languages. Each one
        // is created when its language is first selected.
        QVERIFY(!QFile::exists("bu2.dat"));

        app.dialogs.expectBox("message");
        choose(control<QRadioButton>(m, "opt2"));
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.texts(), QStringList{"the file bu2.dat re-created"});
        QVERIFY(control<QRadioButton>(m, "opt2")->isChecked());
        QCOMPARE(fileBytes("bu2.dat").size(), 680000);
        QCOMPARE(app.selection().language, 2);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        // The choice is in the file right after the click, without leaving the menu or closing the
        // window.
        QCOMPARE(storedSettings().Sprak, 2);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 98);
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "0");
        QCOMPARE(choiceOf(m), (ChoiceState{false, false, false, false, false}));

        // Back to language 1, then 2 again: nothing is created a second time.
        choose(control<QRadioButton>(m, "opt1"));
        QVERIFY(control<QRadioButton>(m, "opt1")->isChecked());
        QVERIFY(!control<QRadioButton>(m, "opt2")->isChecked());
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "1");
        QCOMPARE(choiceOf(m), (ChoiceState{true, true, true, false, false}));
        choose(control<QRadioButton>(m, "opt2"));
        // The list of boxes was not cleared, so a size of 1 means that the message about bu2.dat
        // is still the only one.
        QCOMPARE(app.dialogs.boxes.size(), 1);

        // A click on the selected language runs nothing: the file keeps even
        // the bytes the program would write as zeros.
        QByteArray marked = settings_file::encode(storedSettings());
        // These two bytes work as a tripwire. A save encodes the whole record anew and would wipe
        // out both letters, so finding the file unchanged proves that no save ran, even one with
        // the same values.
        marked[110] = 'x';
        marked[60] = 'y';
        writeBytes("agen.dat", marked);
        choose(control<QRadioButton>(m, "opt2"));
        QCOMPARE(fileBytes("agen.dat"), marked);
        QVERIFY(control<QRadioButton>(m, "opt2")->isChecked());
        VERIFY_DIALOGS(app.dialogs);

        // A start with language 2 stored selects it at the show.
        restart(app);
        // The marked file still decodes to language 2, so the new window has to select opt2 on its
        // own, without a click.
        showMenu(app);
        QVERIFY(control<QRadioButton>(menu(app), "opt2")->isChecked());
        QVERIFY(!control<QRadioButton>(menu(app), "opt1")->isChecked());
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        QCOMPARE(control<QLabel>(menu(app), "lblTOTALANTAL")->text(), "0");
        QCOMPARE(storedSettings().Sprak, 2);
        VERIFY_DIALOGS(app.dialogs);
    }

    void listSelectorOpensWithFifteenLines()
    {
        TestApp app;
        showOnOnePair(app);
        QComboBox* combo = control<QComboBox>(menu(app), "ComboBox1");
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // The popup may need some turns of the event loop to appear, so its visibility is waited
        // for.
        QTRY_VERIFY(view->isVisible());
        int whole = 0;
        // A row counts only if its whole rectangle lies inside the viewport, so a sixteenth line
        // cut off at the edge would not be included. Fifteen lines of 21 pixels take up 315
        // pixels.
        for (int row = 0; row < combo->count(); ++row)
            whole += view->viewport()->rect().contains(view->visualRect(combo->model()->index(row, 0)));
        QCOMPARE(whole, 15);
        QCOMPARE(view->visualRect(combo->model()->index(0, 0)).height(), 21);
        combo->hidePopup();
    }

    void tabIntoAGroupLandsOnItsSelectedButton_data()
    {
        QTest::addColumn<int>("language");
        // The focus chain runs opt3, opt2, opt1, so language 1 is the last button of its group and
        // language 2 the middle one. The two rows try a selected button at each place.
        QTest::newRow("language 1, the last of its group") << 1;
        QTest::newRow("language 2, in the middle") << 2;
    }

    void tabIntoAGroupLandsOnItsSelectedButton()
    {
        QFETCH(int, language);
        TestApp app;
        // Ten pairs enable optRANDOM beside the selected optKAP. With only one enabled button in
        // that group, landing on it would say nothing about how Tab chooses.
        putPairs(language, 1, pairs(10));
        TSettingsRec rec;
        rec.Sprak = language;
        putSettings(rec);
        showMenu(app);
        MainMenu* m = menu(app);
        QRadioButton* selected =
            language == 1 ? control<QRadioButton>(m, "opt1") : control<QRadioButton>(m, "opt2");
        QVERIFY(control<QRadioButton>(m, "optKAP")->isChecked() &&
                control<QRadioButton>(m, "optRANDOM")->isEnabled() && selected->isChecked());
        // Kept to show at the end that moving the focus and pressing Space on a selected button
        // write nothing.
        const QByteArray settings = fileBytes("agen.dat");

        // Each group from the control before it and back from the one after.
        const struct {
            QWidget* before;
            QRadioButton* checked;
            QWidget* after;
        } groups[] = {{control<QPushButton>(m, "buttREHEARSE"), control<QRadioButton>(m, "optKAP"),
                       control<QComboBox>(m, "ComboBox1")},
                      {control<QPushButton>(m, "buttEXIT"), selected, control<QPushButton>(m, "buttSPRAK")}};
        for (const auto& g : groups) {
            // Sets only the starting point. From here each step depends on where the key before it
            // left the focus.
            g.before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(g.before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), g.checked);
            // Space there keeps the choice.
            QTest::keyClick(g.checked, Qt::Key_Space);
            QVERIFY(g.checked->isChecked());
            QTest::keyClick(g.checked, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), g.after);
            QTest::keyClick(g.after, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), g.checked);
            QTest::keyClick(g.checked, Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), g.before);
        }
        QCOMPARE(fileBytes("agen.dat"), settings);
        VERIFY_DIALOGS(app.dialogs);
    }

    void strayAltLetterLeavesTheListSelector()
    {
        TestApp app;
        showOnOnePair(app);
        MainMenu* m = menu(app);
        const QByteArray settings = fileBytes("agen.dat");
        control<QComboBox>(m, "ComboBox1")->setFocus(Qt::OtherFocusReason);
        // No button has L: without its Alt it would look for the next "Liste: ...".
        QTest::keyClick(control<QComboBox>(m, "ComboBox1"), Qt::Key_L, Qt::AltModifier);
        // Every line of the selector starts with "Liste", so a letter search for L would have
        // moved it from index 0 to index 1 and saved list 2.
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(fileBytes("agen.dat"), settings);
        VERIFY_DIALOGS(app.dialogs);
    }

    void renameBoxShowsAWholeName()
    {
        TestApp app;
        showOnOnePair(app);
        // The real box, answered by Cancel once it is measured.
        Dialogs::install(nullptr);
        // Starts as a failure text: if the timer finds no input box, it stays and the check below
        // reports it. An empty result means that no word was cut off.
        QString clipped = QStringLiteral("no box");
        // The timer has to be set before the click, because the click does not return while the
        // modal box is open. The box's own event loop then fires the timer with the box on screen.
        QTimer::singleShot(0, [&clipped] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            clipped = clippedWord(box->findChild<QLineEdit*>(), widestWord());
            // Closing the box ends its event loop and lets the click below return.
            box->reject();
        });
        QTest::mouseClick(control<QPushButton>(menu(app), "buttKAPITEL"), Qt::LeftButton);
        // The recorder is put back before the checks, since a failed check leaves the test at
        // once.
        Dialogs::install(&app.dialogs);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        // Record 100 is the header of list 1, and its name is unchanged because the box was
        // cancelled.
        QCOMPARE(recordOf("bu1.dat", 100).Sve, QByteArray("Liste: 1"));
    }

    void renameListRoundTrip()
    {
        TestApp app;
        putPairs(1, 2, pairs(3));
        TSettingsRec rec;
        rec.Kap1 = 2;
        putSettings(rec);
        showMenu(app);
        MainMenu* m = menu(app);

        // Cancel changes nothing.
        const QByteArray before = fileBytes("bu1.dat");
        // An answer of nullopt stands for Cancel. An empty QString, used further down, stands for
        // OK with an empty field, and the menu treats the two differently.
        app.dialogs.answerInput(std::nullopt);
        QTest::mouseClick(control<QPushButton>(m, "buttKAPITEL"), Qt::LeftButton);
        QCOMPARE(fileBytes("bu1.dat"), before);
        const Box asked = app.dialogs.boxes.last();
        QCOMPARE(asked.title, "Input Box");
        QCOMPARE(asked.text, "Neuer Name der Liste");
        // The box opens with the present name, so the user edits it rather than typing it from
        // nothing.
        QCOMPARE(asked.prefill, "Liste: 2");

        const QString longName = QStringLiteral("Präpositionen und Bindewörter für Fortgeschrittene");
        app.dialogs.answerInput(longName);
        QTest::mouseClick(control<QPushButton>(m, "buttKAPITEL"), Qt::LeftButton);
        const TWordRec header = recordOf("bu1.dat", 200);
        // The name is 50 characters long and is cut to 30. The cut falls just after "Bindewörter
        // ", so the stored name ends in a space, which has to survive both the file and the
        // restart below.
        QCOMPARE(header.Sve, bytes(longName).left(30));
        // The header also holds the number of pairs. A rename must carry it over, or the list
        // would seem to have lost its pairs.
        QCOMPARE(header.Ntal, 3);
        QCOMPARE(header.For, QByteArray(30, ' '));
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->itemText(1), longName.left(30));
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 1);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "3");
        // Only the header changed.
        QByteArray expected = before;
        // The header starts at byte 200 * 68 = 13600 and is 68 bytes long. Replacing just that
        // stretch in the old contents and comparing the whole file shows that no other record was
        // touched.
        expected.replace(200 * 68, 68, word_list::encode(header));
        QCOMPARE(fileBytes("bu1.dat"), expected);

        restart(app);
        showMenu(app);
        m = menu(app);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->itemText(1), longName.left(30));
        // OK with an empty field is a valid rename: the list keeps its place and stays selected,
        // but its line in the selector is blank.
        app.dialogs.answerInput(QString());
        QTest::mouseClick(control<QPushButton>(m, "buttKAPITEL"), Qt::LeftButton);
        QCOMPARE(recordOf("bu1.dat", 200).Sve, QByteArray());
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->itemText(1), QString());
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 1);
        QTest::mouseClick(control<QPushButton>(m, "bitbtnSAVE"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<ListEditor>());
        // The heading is still the language, a colon and a space, with nothing after them for the
        // empty name.
        QCOMPARE(control<QLabel>(app.screen<ListEditor>(), "lblKAPITEL")->text(), " Sprache A: ");
        VERIFY_DIALOGS(app.dialogs);
    }

    // The direction of each language: its text, Alt+R, kept in the folder's
    // own settings across a new window, agen.dat untouched; the practice
    // screens ask that way.
    void directionControl()
    {
        TestApp app;
        putPairs(1, 1, {{"Hund", "perro"}});
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        QPushButton* way = control<QPushButton>(m, "buttRICHTUNG");
        QCOMPARE(way->text(), QStringLiteral("Deutsch → Sprache A"));
        QCOMPARE(app.selection().direction(), Direction::ToForeign);
        // The file is not made by a show. It appears only once a direction has been changed.
        QVERIFY(!QFile::exists("wortquell.ini"));
        const QByteArray agen = fileBytes("agen.dat");

        // The key is sent to the window, not to the button, so its effect is waited for. The
        // direct clicks on the button further down are compared at once.
        QTest::keyClick(app.shell.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(way->text(), QStringLiteral("Sprache A → Deutsch"));
        QCOMPARE(app.selection().direction(), Direction::ToNative);
        // F stands for asking the foreign word first. Only the language that was changed has a
        // section.
        QCOMPARE(fileBytes("wortquell.ini"), QByteArray("[Sprache1]\nRichtung=F\n"));
        QCOMPARE(fileBytes("agen.dat"), agen);

        // The practice screens ask the foreign word first, and say so.
        QTest::mouseClick(control<QPushButton>(m, "buttREHEARSE"), Qt::LeftButton);
        // In this direction the heading names both sides, while with German first it names the
        // language alone, as headingsWrittenBeforeEachHandOver checks.
        QCOMPARE(control<QLabel>(app.screen<ListRehearsal>(), "lblKAPITEL")->text(),
                 QStringLiteral(" Sprache A → Deutsch: Liste: 1"));
        QCOMPARE(control<QLabel>(app.screen<ListRehearsal>(), "lblSVE")->text(), QStringLiteral("perro"));
        app.shell->handOver(m);
        QTest::mouseClick(control<QPushButton>(m, "buttLEARN"), Qt::LeftButton);
        QCOMPARE(control<QLabel>(app.screen<ListLearning>(), "lblSVE")->text(), QStringLiteral("perro"));
        app.shell->handOver(m);

        // Each language its own; a renamed one is named at once.
        app.dialogs.expectBox("message");  // bu2.dat is made
        choose(control<QRadioButton>(m, "opt2"));
        QCOMPARE(way->text(), QStringLiteral("Deutsch → Sprache B"));
        QTest::mouseClick(way, Qt::LeftButton);
        QCOMPARE(way->text(), QStringLiteral("Sprache B → Deutsch"));
        app.dialogs.answerInput(QStringLiteral("Spanisch & Co"));
        QTest::mouseClick(control<QPushButton>(m, "buttSPRAK"), Qt::LeftButton);
        // A single & in a button's text would mark the next character as its Alt key, so the one
        // in the name is doubled to be shown as itself.
        QCOMPARE(way->text(), QStringLiteral("Spanisch && Co → Deutsch"));
        QTest::mouseClick(way, Qt::LeftButton);
        QCOMPARE(way->text(), QStringLiteral("Deutsch → Spanisch && Co"));
        // Going back to the first direction writes D; the entry is not removed. The section of
        // language 1 stays as it was.
        QCOMPARE(fileBytes("wortquell.ini"), QByteArray("[Sprache1]\nRichtung=F\n[Sprache2]\nRichtung=D\n"));

        // A new window on the same folder finds each language's way.
        QTest::mouseClick(way, Qt::LeftButton);
        restart(app);
        showMenu(app);
        way = control<QPushButton>(menu(app), "buttRICHTUNG");
        QCOMPARE(way->text(), QStringLiteral("Spanisch && Co → Deutsch"));
        choose(control<QRadioButton>(menu(app), "opt1"));
        QCOMPARE(way->text(), QStringLiteral("Sprache A → Deutsch"));
        // One entry per language, in order of number. The direction of language 3 was never
        // changed and keeps the default, ToForeign.
        QCOMPARE(app.selection().directions,
                 (std::array{Direction::ToNative, Direction::ToNative, Direction::ToForeign}));
        VERIFY_DIALOGS(app.dialogs);
    }

    // Placed as "Fällige" and "&Fortschritt" were: in free room, over no
    // other control, last in the Tab chain, its key R no other control's.
    void directionControlFitsIn()
    {
        TestApp app;
        putPairs(1, 1, pairs(1));
        TSettingsRec rec;
        rec.Namn1 = QByteArray(30, 'W');  // the widest name there can be
        putSettings(rec);
        showMenu(app);
        MainMenu* m = menu(app);
        QPushButton* way = control<QPushButton>(m, "buttRICHTUNG");
        QLabel* label = control<QLabel>(m, "lblRICHTUNG");
        // The button ends at y = 48, above GroupBox1, which starts at 55 with the same left edge
        // and width.
        QCOMPARE(way->geometry(), QRect(304, 8, 449, 40));
        QCOMPARE(label->buddy(), way);
        // The width is checked before and after a click, because the long name stands on the right
        // in one direction and on the left in the other.
        QVERIFY(way->sizeHint().width() <= way->width());
        QTest::mouseClick(way, Qt::LeftButton);
        QVERIFY(way->sizeHint().width() <= way->width());
        // Collects the Alt keys found so far in lower case, so that the same letter on two
        // controls is caught.
        QSet<QChar> keys;
        for (QWidget* w : m->findChildren<QWidget*>()) {
            // Labels are read only if they have a buddy: without one, QLabel shows & as a plain
            // character and it is no key.
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                text = l->text();
            // Doubled ampersands are taken out first, as they stand for a visible & and would
            // otherwise be read as a key.
            text.remove(QStringLiteral("&&"));
            if (const qsizetype at = text.indexOf(u'&'); at >= 0) {
                // The character after the & is the key: "Ä&ndern..." gives n and "Än&dern..."
                // gives d, so those two buttons do not clash.
                const QChar key = text.at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(text));
                keys.insert(key);
            }
            // Geometry is relative to the parent, so rectangles can be compared only between
            // direct children of the menu. Controls inside a panel are covered by the panel
            // itself.
            if (w == way || w == label || !w->isVisible() || w->parentWidget() != m)
                continue;
            for (QWidget* mine : {static_cast<QWidget*>(way), static_cast<QWidget*>(label)})
                QVERIFY2(!w->geometry().intersects(mine->geometry()), qPrintable(w->objectName()));
        }
        QVERIFY(keys.contains(u'r'));
        QWidget* after = control<QPushButton>(m, "buttFORTSCHRITT")->nextInFocusChain();
        // Skips labels and panels in the chain, which take no focus, to reach the control that Tab
        // would come to next.
        while (after->focusPolicy() == Qt::NoFocus)
            after = after->nextInFocusChain();
        QCOMPARE(after, way);
    }

    void renameLanguage()
    {
        TestApp app;
        putPairs(1, 1, {});
        // Language 3 is the one in use, so its file is made beforehand and the show has no box to
        // open.
        putPairs(3, 1, {});
        TSettingsRec rec;
        rec.Sprak = 3;
        putSettings(rec);
        showMenu(app);
        MainMenu* m = menu(app);

        app.dialogs.answerInput(std::nullopt);
        QTest::mouseClick(control<QPushButton>(m, "buttSPRAK"), Qt::LeftButton);
        QCOMPARE(app.dialogs.boxes.last().text, "Neuer Name der Sprache");
        QCOMPARE(app.dialogs.boxes.last().prefill, "Sprache C");
        // Comparing the whole record shows that Cancel changed neither the name nor anything else.
        QCOMPARE(storedSettings(), rec);

        // The name has 37 characters, and its first 30 are "Französisch & Spanisch für den". The &
        // shows whether a control doubles it where it has to.
        const QString longName = QStringLiteral("Französisch & Spanisch für den Urlaub");
        app.dialogs.answerInput(longName);
        QTest::mouseClick(control<QPushButton>(m, "buttSPRAK"), Qt::LeftButton);
        // The full text until the next show; the file holds its first 30 bytes.
        QCOMPARE(control<QRadioButton>(m, "opt3")->text(), QString(longName).replace("&", "&&"));
        QCOMPARE(app.selection().languageName, bytes(longName));
        // Only the name of the selected language is replaced; the first language's name is checked
        // right after.
        QCOMPARE(storedSettings().Namn3, bytes(longName).left(30));
        QCOMPARE(storedSettings().Namn1, QByteArray("Sprache A"));
        QTest::mouseClick(control<QPushButton>(m, "bitbtnSAVE"), Qt::LeftButton);
        QCOMPARE(control<QLabel>(app.screen<ListEditor>(), "lblSsprak")->text(), " " + longName + " ");
        QCOMPARE(control<QLabel>(app.screen<ListEditor>(), "lblKAPITEL")->text(),
                 " " + longName + ": Liste: 1");

        app.shell->handOver(m);
        // Coming back is a new show, which reads the name from the file and so gets the shortened
        // one. The cut comes before the doubling of the &, so the button's text is 31 characters
        // long.
        QCOMPARE(control<QRadioButton>(m, "opt3")->text(), longName.left(30).replace("&", "&&"));
        QCOMPARE(app.selection().languageName, bytes(longName).left(30));

        // An empty name is stored with length 0 and comes back empty.
        app.dialogs.answerInput(QString());
        QTest::mouseClick(control<QPushButton>(m, "buttSPRAK"), Qt::LeftButton);
        restart(app);
        showMenu(app);
        QCOMPARE(control<QRadioButton>(menu(app), "opt3")->text(), QString());
        // Byte 78 of the settings file holds the length of the third name.
        QCOMPARE(fileBytes("agen.dat")[78], '\0');
        VERIFY_DIALOGS(app.dialogs);
    }

    void shortSettingsFileGivesTheFailureCaption()
    {
        TestApp app;
        putPairs(1, 1, {});
        // The file exists, so the show does not create it anew, but with only 100 bytes the record
        // is incomplete and the show gives up.
        writeBytes("agen.dat", settings_file::encode(TSettingsRec()).left(100));
        showMenu(app);
        MainMenu* m = menu(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(app.shell->current(), m);
        QCOMPARE(m->caption(), "Files missing? something is wrong");
        QCOMPARE(app.shell->windowTitle(), "Files missing? something is wrong");
        // The show stops at the settings, before it gets to fill the selector.
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 0);

        // A later show that succeeds fills the menu but keeps the caption.
        putSettings(TSettingsRec());
        showAgain(app);
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 98);
        QCOMPARE(app.shell->windowTitle(), "Files missing? something is wrong");
        VERIFY_DIALOGS(app.dialogs);
    }

    void brokenWordListFileStopsTheShowWithoutABox()
    {
        TestApp app;
        putPairs(1, 1, {});
        putSettings(TSettingsRec());
        // Cut short inside the header of list 40.
        writeBytes("bu1.dat", fileBytes("bu1.dat").left(4000 * 68 + 10));
        showMenu(app);
        MainMenu* m = menu(app);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(m->caption(), "Files missing? something is wrong");
        // The lines added before the failure stay in the selector; they are not taken back.
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->count(), 39);
    }

    void outOfRangeSettingsReadAsOne()
    {
        TestApp app;
        putPairs(1, 1, pairs(2));
        QByteArray raw = settings_file::encode(TSettingsRec());
        // Both values lie outside their ranges, as languages run from 1 to 3 and lists from 1 to
        // 98. Each is read as 1, and the show goes on without a box or the failure caption.
        raw[0] = 7;          // language
        raw[4] = char(200);  // list of language 1
        writeBytes("agen.dat", raw);
        showMenu(app);
        MainMenu* m = menu(app);
        QVERIFY(control<QRadioButton>(m, "opt1")->isChecked());
        QCOMPARE(control<QComboBox>(m, "ComboBox1")->currentIndex(), 0);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->text(), "2");
        QCOMPARE(m->caption(), kWindowTitle);
        // The corrected values are also written back: after the show the file equals a default
        // record, with neither the 7 nor the 200 left in it.
        QCOMPARE(fileBytes("agen.dat"), settings_file::encode(TSettingsRec()));
        VERIFY_DIALOGS(app.dialogs);
    }

    void headingsWrittenBeforeEachHandOver()
    {
        TestApp app;
        // Twelve pairs in list 4 allow both ways of practising, so the same buttons can be tried
        // with optKAP first and with optRANDOM later.
        putPairs(1, 4, pairs(12));
        TSettingsRec rec;
        rec.Kap1 = 4;
        rec.Namn1 = bytes(QStringLiteral("Français"));
        putSettings(rec);
        showMenu(app);
        MainMenu* m = menu(app);
        const QString n = QStringLiteral(" Français");

        QTest::mouseClick(control<QPushButton>(m, "bitbtnSAVE"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<ListEditor>());
        QCOMPARE(control<QLabel>(app.screen<ListEditor>(), "lblSsprak")->text(), n + " ");
        QCOMPARE(control<QLabel>(app.screen<ListEditor>(), "lblKAPITEL")->text(), n + ": Liste: 4");
        // Each button leaves the menu, so the test has to come back before it can press the next
        // one.
        app.shell->handOver(m);

        QVERIFY(control<QRadioButton>(m, "optKAP")->isChecked());
        QTest::mouseClick(control<QPushButton>(m, "buttLEARN"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<ListLearning>());
        QCOMPARE(control<QLabel>(app.screen<ListLearning>(), "lblKAPITEL")->text(), n + ": Liste: 4");
        app.shell->handOver(m);
        QTest::mouseClick(control<QPushButton>(m, "buttREHEARSE"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<ListRehearsal>());
        QCOMPARE(control<QLabel>(app.screen<ListRehearsal>(), "lblKAPITEL")->text(), n + ": Liste: 4");
        app.shell->handOver(m);

        // "10 zufällige" whatever list is selected.
        pick(control<QComboBox>(m, "ComboBox1"), 1);
        QVERIFY(control<QRadioButton>(m, "optRANDOM")->isChecked());
        QTest::mouseClick(control<QPushButton>(m, "buttLEARN"), Qt::LeftButton);
        // The same button now opens a different screen: the selected radio button decides between
        // a list and ten random pairs.
        QCOMPARE(app.shell->current(), app.screen<TenPairLearning>());
        QCOMPARE(control<QLabel>(app.screen<TenPairLearning>(), "lblKAPITEL")->text(), n + ": 10 zufällige.");
        app.shell->handOver(m);
        QTest::mouseClick(control<QPushButton>(m, "buttREHEARSE"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<TenPairRehearsal>());
        QCOMPARE(control<QLabel>(app.screen<TenPairRehearsal>(), "lblKAPITEL")->text(),
                 n + ": 10 zufällige.");
        app.shell->handOver(m);
        // Coming back, the focus is where it was when the menu was left.
        QCOMPARE(m->focusWidget(), control<QPushButton>(m, "buttREHEARSE"));

        QTest::mouseClick(control<QPushButton>(m, "bitbutINFO"), Qt::LeftButton);
        QCOMPARE(app.shell->current(), app.screen<InfoScreen>());
    }

    void countsExplainThemselves()
    {
        TestApp app;
        putPairs(1, 1, {});
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        QCOMPARE(control<QLabel>(m, "lblNTALiKAP")->toolTip(),
                 "Anzahl gespeicherte Posten in der gewählte Liste.");
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->toolTip(),
                 "Anzahl gespeicherte Posten in der gewählte Sprache.");
        // The counts are labels that react to a click by showing their tool tip's text in a box,
        // for users who never hover over them.
        app.dialogs.expectBox("information");
        app.dialogs.expectBox("information");
        QTest::mouseClick(control<QLabel>(m, "lblNTALiKAP"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(m, "lblTOTALANTAL"), Qt::LeftButton);
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.boxes[0].title, "Information");
        QCOMPARE(app.dialogs.texts(), QStringList({"Anzahl gespeicherte Posten in der gewählte Liste.",
                                                   "Anzahl gespeicherte Posten in der gewählte Sprache."}));
    }

    // A screen reader reads a count as its number, with what it counts as the
    // description; the list selector reads as its line, described the same way.
    void countsReadAsTheirNumbers()
    {
        TestApp app;
        putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}});
        putPairs(1, 2, {{"Haus", "casa"}});
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        // Asks the accessibility interface for a text the way a screen reader does, instead of
        // reading the widget's own properties.
        const auto read = [](QWidget* w, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(w)->text(t);
        };
        QCOMPARE(read(control<QLabel>(m, "lblNTALiKAP"), QAccessible::Name), "2");
        QCOMPARE(read(control<QLabel>(m, "lblNTALiKAP"), QAccessible::Description), "Posten in der Liste");
        // Two pairs in list 1 and one in list 2 make 3 for the language.
        QCOMPARE(read(control<QLabel>(m, "lblTOTALANTAL"), QAccessible::Name), "3");
        QCOMPARE(read(control<QLabel>(m, "lblTOTALANTAL"), QAccessible::Description),
                 "Posten in der Sprache");
        QCOMPARE(read(control<QComboBox>(m, "ComboBox1"), QAccessible::Description), "Gewählte Liste");
    }

    void settingsGoneDuringRunReachesTheErrorBox()
    {
        TestApp app;
        putPairs(1, 1, pairs(1));
        putSettings(TSettingsRec());
        showMenu(app);
        MainMenu* m = menu(app);
        // The menu is already on screen, so the loss shows only when the next choice has to be
        // saved.
        QFile::remove("agen.dat");

        app.dialogs.expectBox("error");
        // The selection changes first and the save comes after it. The save fails on the missing
        // file and does not create one, which also keeps the new language's word list from being
        // loaded or made.
        choose(control<QRadioButton>(m, "opt2"));
        VERIFY_DIALOGS(app.dialogs);
        QCOMPARE(app.dialogs.boxes.last().text, "File not found.");
        // Already changed, but neither saved nor reloaded.
        QCOMPARE(app.selection().language, 2);
        QCOMPARE(app.selection().languageName, QByteArray("Sprache B"));
        QVERIFY(!QFile::exists("agen.dat"));
        QVERIFY(!QFile::exists("bu2.dat"));
        // Still the count of language 1, because the failure came before the reload.
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "1");

        app.dialogs.expectBox("error");
        // Picking a list saves as well and ends in the same error box, though the selector itself
        // does move to the new line.
        pick(control<QComboBox>(m, "ComboBox1"), 3);
        VERIFY_DIALOGS(app.dialogs);

        // The next show creates the file again and works.
        app.dialogs.expectBox("message");
        showAgain(app);
        VERIFY_DIALOGS(app.dialogs);
        // The first two texts are the error boxes from above, so only what came after them is
        // compared.
        QCOMPARE(app.dialogs.texts().mid(2), QStringList{"The file agen.dat is re-created"});
        QVERIFY(control<QRadioButton>(m, "opt1")->isChecked());
        // The file made anew holds the defaults, so the show returns to language 1 and drops the
        // language 2 that was only held in memory.
        QCOMPARE(app.selection().language, 1);
        QCOMPARE(control<QLabel>(m, "lblTOTALANTAL")->text(), "1");
    }
};

// Supplies main() with the application object and runs the tests. As the class is defined in a
// source file, its moc output has to be included after it.
QTEST_MAIN(TestMainMenu)
#include "test_main_menu.moc"
