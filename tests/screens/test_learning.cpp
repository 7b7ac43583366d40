// The two learning screens, offscreen in the whole program, on real word-list files.

#include "fixture.h"
#include "screens/learning.h"
#include "screens/main_menu.h"
#include "scripted_random.h"
#include "model/cp1252.h"
#include "store/settings_file.h"
#include "test_app.h"
#include "whole_text.h"
#include "support/controls.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using Stage = LearningSequence::Stage;

namespace {

// Compared letter for letter with the box that a click on either word opens; a change to that text
// has to be made here as well.
const QString kInfo = QStringLiteral(
    "Lernenmodus. Kein eintippen. Bitte \"Fortsetzen\" drücken um die Wörte zu zeigen. Wiederholen bis "
    "Ende.");
// Background of lblMESS while a run is going on, and once its last pair has been shown.
const QColor kRunning(0xDF, 0xDF, 0xFF);
const QColor kDone(0xFF, 0xFF, 0xB3);

// The leading space is part of the label's text.
QString shownLine(int count, int n)
{
    return QStringLiteral(" %1 von %2 Posten gezeigt.").arg(count).arg(n);
}

// A list line as the user sees it: native word right-aligned in 31, " * ", foreign word.
QString line(const QString& native, const QString& fore)
{
    // "cat" gets 28 blanks in front of it, and a native word of 31 letters gets none.
    return QString(31 - native.size(), QLatin1Char(' ')) + native + " * " + fore;
}

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QColor messColour(const LearningScreen* s)
{
    // Asks the palette for the colour the screen has set; no pixels are read.
    return control<QLabel>(s, "lblMESS")->palette().color(QPalette::Window);
}

// numbered("w", 2) gives w1/fw1 and w2/fw2. The number equals the pair's slot in its list, and the
// foreign word is "f" plus the native one, so a test can work out either from the slot alone.
QVector<Pair> numbered(const QByteArray& tag, int count)
{
    QVector<Pair> out;
    for (int i = 1; i <= count; ++i)
        out.append({tag + QByteArray::number(i), "f" + tag + QByteArray::number(i)});
    return out;
}

// The whole program with a selection made in the main menu.
struct Learning {
    // Must stay the first member: the three pointers below are initialised from it, and members
    // are initialised in the order they are declared.
    TestApp app;
    MainMenu* menu = app.screen<MainMenu>();
    ListLearning* list = app.screen<ListLearning>();
    TenPairLearning* ten = app.screen<TenPairLearning>();

    // What the main menu holds after it has counted: the settings file agrees,
    // so showing the menu again keeps the selection.
    void select(int language, int listNumber, int total)
    {
        bool created = false;
        TSettingsRec rec = settingsHere(&created);
        // Only the list number of the chosen language is replaced. The conditional chain yields
        // the field itself, so the assignment goes straight into the record and the other two
        // languages keep theirs.
        rec.Sprak = language;
        (language == 1 ? rec.Kap1 : language == 2 ? rec.Kap2 : rec.Kap3) = listNumber;
        settings_file::write("agen.dat", rec);
        Selection& selection = app.selection();
        selection.language = language;
        selection.listOf(language) = listNumber;
        // Handed in by the test and not counted from the file, so a test can also state a total
        // that the file does not bear out.
        selection.languageTotal = total;
    }

    void show(LearningScreen* s)
    {
        app.shell->handOver(s);
        // In a helper a failed QCOMPARE leaves just the helper: the test is marked as failed, but
        // its remaining lines still run.
        QCOMPARE(app.shell->current(), s);
    }

    // Enter, as the user presses it, on whatever has the focus.
    void enter(LearningScreen* s)
    {
        // The key goes to the focused widget if that lies inside the screen. With no focus, or
        // focus elsewhere, the screen itself receives it.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && s->isAncestorOf(target) ? target : s, Qt::Key_Return);
    }
};

}  // namespace

// Each test, and each data row, builds its own Learning and so starts with a new program. Random
// orders are forced or seeded before the screen is shown, because showing it draws the order.
class TestLearning : public QObject {
    Q_OBJECT
private slots:
    // "<language> → Deutsch": the foreign word alone on the left, then the
    // German word beside it, the lines foreign word first; the word fields
    // say which is which. The heading says the way, whole even at its longest.
    void foreignWordFirst()
    {
        Learning t;
        putPairs(1, 5, {{"Hund", "dog"}, {"Katze", "cat"}});
        t.select(1, 5, 2);
        const QString widest = widestWord();
        // The selection holds its texts as cp1252 bytes, while the labels are compared as QString.
        // Language 1 is entry 0 in names and directions.
        t.app.selection().languageName = cp1252::encode(widest);
        t.app.selection().names[0] = cp1252::encode(widest);
        t.app.selection().listName = cp1252::encode(widest);
        t.app.selection().directions[0] = Direction::ToNative;
        ScriptedRandom rng;
        // Pair 2 comes first, so the run starts with Katze/cat although Hund/dog stands first in
        // the file.
        rng.forceOrder({2, 1});
        t.show(t.list);
        ListLearning* s = t.list;
        QLabel* heading = control<QLabel>(s, "lblKAPITEL");
        const QString text = " " + widest + " → Deutsch: " + widest;
        QCOMPARE(heading->text(), text);
        // clippedWord returns what does not fit, so an empty result passes and the same text
        // explains a failure.
        QVERIFY2(clippedWord(heading, text).isEmpty(), qPrintable(clippedWord(heading, text)));
        QLabel* left = control<QLabel>(s, "lblSVE");
        QLabel* right = control<QLabel>(s, "lblFOR");
        QCOMPARE(left->accessibleDescription(), QStringLiteral("Fremdes Wort"));
        QCOMPARE(right->accessibleDescription(), QStringLiteral("Deutsches Wort"));
        QCOMPARE(left->text(), QStringLiteral("cat"));
        QCOMPARE(right->text(), QString());
        // The first Enter uncovers the German word beside the foreign one, the second moves on to
        // the next pair, and the third uncovers the last word.
        t.enter(s);
        QCOMPARE(left->text(), QStringLiteral("cat"));
        QCOMPARE(right->text(), QStringLiteral("Katze"));
        t.enter(s);
        QCOMPARE(left->text(), QStringLiteral("dog"));
        QCOMPARE(right->text(), QString());
        t.enter(s);
        QCOMPARE(lines(control<QListWidget>(s, "ListBox1")),
                 (QStringList{line("cat", "Katze"), line("dog", "Hund")}));
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(2, 2));

        // The usual way again: as ever, the heading in its designed size.
        t.app.selection().directions[0] = Direction::ToForeign;
        t.app.selection().languageName = "Sprache A";
        t.app.selection().listName = "Tiere";
        // Going over to the other screen and back makes the list screen start again and take up
        // the changed direction and names.
        t.show(t.ten);
        // Set after the ten-pair screen has been shown, so the forced order is still there for the
        // list screen.
        rng.forceOrder({2, 1});
        t.show(t.list);
        QCOMPARE(heading->text(), QStringLiteral(" Sprache A: Tiere"));
        QCOMPARE(heading->font().pixelSize(), 19);
        QCOMPARE(left->text(), QStringLiteral("Katze"));
        QCOMPARE(left->accessibleDescription(), QStringLiteral("Deutsches Wort"));
    }

    // A run of n pairs takes 2n - 1 presses, because showing the screen already puts up the first
    // word. Three pairs are therefore finished by the fifth press.
    void workedTraceOfThreePairs()
    {
        Learning t;
        putPairs(1, 5, {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}});
        t.select(1, 5, 3);
        ScriptedRandom rng;
        // Slots 2, 3, 1 give Katze, Maus, Hund, the order of l1, l2 and l3 below.
        rng.forceOrder({2, 3, 1});
        t.show(t.list);
        ListLearning* s = t.list;
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(s, "buttNEXT"));
        QCOMPARE(s->runCount(), 3);

        // What has to be seen after one press. The count and the list grow when the foreign word
        // appears, not when the next native word does.
        struct Row {
            int pos;
            Stage state;
            QString sve, fore;
            QStringList lines;
            int count;
            QColor colour;
        };
        const QString l1 = line("Katze", "cat"), l2 = line("Maus", "mouse"), l3 = line("Hund", "dog");
        // At the end pos() no longer gives a position but the marker -4711, while the last pair
        // stays on view.
        const QList<Row> trace = {
            {1, Stage::WordShown, "Katze", "", {}, 0, kRunning},              // after the show
            {1, Stage::PairShown, "Katze", "cat", {l1}, 1, kRunning},         // press 1
            {2, Stage::WordShown, "Maus", "", {l1}, 1, kRunning},             // press 2
            {2, Stage::PairShown, "Maus", "mouse", {l1, l2}, 2, kRunning},    // press 3
            {3, Stage::WordShown, "Hund", "", {l1, l2}, 2, kRunning},         // press 4
            {-4711, Stage::Finished, "Hund", "dog", {l1, l2, l3}, 3, kDone},  // press 5
        };
        // Round 0 checks the screen as it was shown, before any press.
        for (int press = 0; press < trace.size(); ++press) {
            if (press > 0)
                t.enter(s);
            const Row& r = trace[press];
            // Names the press in the failure message, since all rounds share the same checks.
            const QByteArray at = "after press " + QByteArray::number(press);
            QVERIFY2(s->sequence().pos() == r.pos, at);
            QVERIFY2(s->sequence().state() == r.state, at);
            QVERIFY2(control<QLabel>(s, "lblSVE")->text() == r.sve, at);
            QVERIFY2(control<QLabel>(s, "lblFOR")->text() == r.fore, at);
            QVERIFY2(lines(control<QListWidget>(s, "ListBox1")) == r.lines, at);
            // An empty list has no current row, so the selection is checked from the first line
            // on.
            if (!r.lines.isEmpty())
                QVERIFY2(control<QListWidget>(s, "ListBox1")->currentRow() == r.lines.size() - 1 &&
                             control<QListWidget>(s, "ListBox1")->currentItem()->isSelected(),
                         at);
            QVERIFY2(control<QLabel>(s, "lblMESS")->text() == shownLine(r.count, 3), at);
            QVERIFY2(messColour(s) == r.colour, at);
        }
        // Reaching the end asks nothing by itself; the question comes with the next press.
        QCOMPARE(t.app.dialogs.boxes.size(), 0);

        // No changes nothing, and every further press asks again.
        for (int i = 0; i < 2; ++i) {
            // Queued anew in each round, as each press at the end asks once.
            t.app.dialogs.answerConfirm(false);
            t.enter(s);
            QCOMPARE(t.app.dialogs.boxes.last().kind, QStringLiteral("confirm"));
            QCOMPARE(t.app.dialogs.boxes.last().text, QStringLiteral("Wieder anfangen"));
            QCOMPARE(s->sequence().pos(), -4711);
            QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("Hund"));
            QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QStringLiteral("dog"));
            QCOMPARE(lines(control<QListWidget>(s, "ListBox1")), (QStringList{l1, l2, l3}));
            QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(3, 3));
            QCOMPARE(messColour(s), kDone);
        }

        // Yes starts a new run on a new order; the heading and n stay.
        control<QLabel>(s, "lblKAPITEL")->setText(" Sprache A: Tiere");
        // Pair 3 first this time: Maus opens the new run, and the next press adds its line to an
        // empty list.
        rng.forceOrder({3, 1, 2});
        t.app.dialogs.answerConfirm(true);
        t.enter(s);
        QCOMPARE(s->sequence().pos(), 1);
        QCOMPARE(s->sequence().state(), Stage::WordShown);
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("Maus"));
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QString());
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 3));
        QCOMPARE(messColour(s), kRunning);
        QCOMPARE(control<QLabel>(s, "lblKAPITEL")->text(), QStringLiteral(" Sprache A: Tiere"));
        QCOMPARE(s->runCount(), 3);
        t.enter(s);
        QCOMPARE(lines(control<QListWidget>(s, "ListBox1")), QStringList{l2});
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void onePair()
    {
        Learning t;
        putPairs(2, 1, {{"Haus", "casa"}});
        t.select(2, 1, 1);
        ScriptedRandom rng;
        t.show(t.list);
        ListLearning* s = t.list;
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("Haus"));
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 1));
        // With one pair a single press both uncovers the word and ends the run, 2 * 1 - 1 = 1. The
        // order needs no forcing here.
        t.enter(s);
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QStringLiteral("casa"));
        QCOMPARE(lines(control<QListWidget>(s, "ListBox1")), QStringList{line("Haus", "casa")});
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(1, 1));
        QCOMPARE(messColour(s), kDone);
        QVERIFY(s->sequence().finished());
        t.app.dialogs.answerConfirm(true);
        t.enter(s);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 1));
        QCOMPARE(messColour(s), kRunning);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("Haus"));
        // One reseed for showing the screen and one for the Yes.
        QCOMPARE(rng.reseeds, 2);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void fullListTakesTwoPressesLessOne()
    {
        Learning t;
        putPairs(3, 98, numbered("w", 98));
        t.select(3, 98, 98);
        // A fixed seed keeps the run repeatable; the order itself is read from the screen further
        // down and not assumed.
        ScriptedRandom rng(42);
        t.show(t.list);
        ListLearning* s = t.list;
        // 2 * 98 - 1 = 195 presses. Asking before each press that the run is not finished pins the
        // end to exactly the last one.
        for (int press = 1; press <= 195; ++press) {
            QVERIFY(!s->sequence().finished());
            t.enter(s);
            // Odd presses add a line, even ones bring the next word: after press 1 the list has 1
            // line, after press 2 still 1, after press 3 it has 2. The newest line stays current.
            QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), (press + 1) / 2);
            QCOMPARE(control<QListWidget>(s, "ListBox1")->currentRow(), (press + 1) / 2 - 1);
        }
        QVERIFY(s->sequence().finished());
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(98, 98));
        QCOMPARE(messColour(s), kDone);
        // Every pair once, in the order drawn.
        const QStringList shown = lines(control<QListWidget>(s, "ListBox1"));
        for (int p = 1; p <= 98; ++p) {
            // Order counts from 1 and the shown lines from 0, hence p against p - 1. The slot
            // drawn is also the number in the word.
            const QString native = "w" + QString::number(s->listPairs().listOrder().Order[p]);
            QCOMPARE(shown[p - 1], line(native, "f" + native));
        }
        // A set drops repeats, so a size of 98 means that no pair was shown twice.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 98);
        t.app.dialogs.answerConfirm(false);
        t.enter(s);  // the 196th press asks
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void emptiedListShowsNothing()
    {
        Learning t;
        putPairs(1, 7, {{"Geist", "ghost"}});
        t.select(1, 7, 1);
        t.show(t.list);
        ListLearning* s = t.list;
        // The list is shown once with its pair, so that the screen has old words it could wrongly
        // keep.
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("Geist"));
        t.enter(s);
        t.app.shell->handOver(t.menu);

        // Emptied behind the program's back: the old pair is still in slot 1.
        setHeaderCount(1, 7, 0);
        t.show(s);
        QCOMPARE(s->runCount(), 0);
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QString());
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QString());
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 0));
        // With no pairs Enter neither ends the run nor asks about a new one: the colour stays that
        // of a running one and no box appears.
        for (int i = 0; i < 3; ++i) {
            t.enter(s);
            QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QString());
            QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
            QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 0));
            QCOMPARE(messColour(s), kRunning);
        }
        QCOMPARE(t.app.dialogs.boxes.size(), 0);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void leavingAndComingBackStartsAfresh()
    {
        Learning t;
        putPairs(1, 2, numbered("a", 5));
        t.select(1, 2, 5);
        ScriptedRandom rng(7);
        t.show(t.list);
        ListLearning* s = t.list;
        // Four presses uncover pairs 1 and 2 and bring up the third word, so the run is left
        // halfway with two lines listed.
        for (int i = 0; i < 4; ++i)
            t.enter(s);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 2);
        QTest::mouseClick(control<QPushButton>(s, "buttMENU"), Qt::LeftButton);
        QCOMPARE(t.app.shell->current(), static_cast<Screen*>(t.menu));
        // Made again because the menu has been on view in between; selection and settings file
        // must agree before the list is shown.
        t.select(1, 2, 5);
        // The reverse order makes the new start plain to see: the first word must be a5, and the
        // count must be back at 0 of 5.
        rng.forceOrder({5, 4, 3, 2, 1});
        t.show(s);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QString());
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), QStringLiteral("a5"));
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 5));
        QCOMPARE(s->sequence().pos(), 1);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(s, "buttNEXT"));
        QCOMPARE(rng.reseeds, 2);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void wordsAnswerClicksWithAnInformation()
    {
        Learning t;
        putPairs(1, 3, numbered("b", 2));
        t.select(1, 3, 2);
        t.show(t.list);
        ListLearning* s = t.list;
        t.enter(s);
        // Kept to show that a click on a word opens the box without moving the run on.
        const QString sve = control<QLabel>(s, "lblSVE")->text(), fore = control<QLabel>(s, "lblFOR")->text();
        // One box is expected for each of the two clicks.
        t.app.dialogs.expectBox("information");
        t.app.dialogs.expectBox("information");
        QTest::mouseClick(control<QLabel>(s, "lblSVE"), Qt::LeftButton);
        QTest::mouseClick(control<QLabel>(s, "lblFOR"), Qt::LeftButton);
        QCOMPARE(t.app.dialogs.texts(), (QStringList{kInfo, kInfo}));
        QCOMPARE(t.app.dialogs.boxes.first().title, QStringLiteral("Information"));
        QCOMPARE(control<QLabel>(s, "lblSVE")->text(), sve);
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), fore);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(1, 2));
        QCOMPARE(control<QLabel>(s, "lblFOR")->toolTip(), QStringLiteral("Inlärning - tryck 'Fortsätt'"));

        // Exit answered No leaves the run as it was.
        t.app.dialogs.answerConfirm(false);
        QTest::mouseClick(control<QPushButton>(s, "buttEXIT"), Qt::LeftButton);
        QCOMPARE(t.app.dialogs.boxes.last().text, QStringLiteral("Programm beenden"));
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(1, 2));
        QCOMPARE(t.app.shell->current(), static_cast<Screen*>(s));
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void enterOnTheListPressesFortsetzen()
    {
        Learning t;
        putPairs(1, 1, numbered("c", 3));
        t.select(1, 1, 3);
        t.show(t.list);
        ListLearning* s = t.list;
        // Uncovers the first pair, so the Return sent to the list box below has to bring up the
        // second word: position 2, WordShown.
        t.enter(s);
        control<QListWidget>(s, "ListBox1")->setFocus();
        QTest::keyClick(control<QListWidget>(s, "ListBox1"), Qt::Key_Return);
        QCOMPARE(s->sequence().pos(), 2);
        QCOMPARE(s->sequence().state(), Stage::WordShown);
        // A focused button takes Enter itself.
        t.app.dialogs.answerConfirm(false);
        // Return now reaches buttEXIT, whose question is answered No, and the run stays at
        // position 2.
        control<QPushButton>(s, "buttEXIT")->setFocus();
        QTest::keyClick(control<QPushButton>(s, "buttEXIT"), Qt::Key_Return);
        QCOMPARE(s->sequence().pos(), 2);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void missingFileEndsInTheErrorBox()
    {
        Learning t;
        t.select(1, 1, 0);
        // The result is not checked, as it makes no difference whether the file was there before.
        // What counts is that it is gone when the screen opens it.
        QFile::remove("bu1.dat");
        t.app.dialogs.expectBox("error");
        // show also checks the current screen, so the learning screen must come up even though its
        // file could not be read.
        t.show(t.list);
        QCOMPARE(t.app.dialogs.boxes.last().text, QStringLiteral("File not found."));
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void layoutOfTheTwins_data()
    {
        // The two screens share one layout check; only the object name and the top of the list box
        // differ.
        QTest::addColumn<bool>("ten");
        QTest::addColumn<int>("listTop");
        QTest::newRow("TForm4") << false << 128;
        QTest::newRow("TForm6") << true << 136;
    }
    void layoutOfTheTwins()
    {
        QFETCH(bool, ten);
        QFETCH(int, listTop);
        Learning t;
        // The cast gives both branches a common type: the two screen classes are related only
        // through LearningScreen.
        LearningScreen* s = ten ? static_cast<LearningScreen*>(t.ten) : t.list;
        QCOMPARE(s->objectName(), ten ? QStringLiteral("TForm6") : QStringLiteral("TForm4"));
        QCOMPARE(s->palette().color(QPalette::Window), QColor(0xC4, 0xC4, 0xFF));
        QCOMPARE(control<QListWidget>(s, "ListBox1")->geometry(), QRect(24, listTop, 738, 314));
        QCOMPARE(control<QLabel>(s, "lblKAPITEL")->geometry(), QRect(24, 16, 737, 24));
        QCOMPARE(control<QLabel>(s, "lblKAPITEL")->palette().color(QPalette::Window),
                 QColor(0xE4, 0xFF, 0xCA));
        QCOMPARE(control<QLabel>(s, "lblMESS")->geometry(), QRect(24, 96, 737, 24));
        QVERIFY(control<QLabel>(s, "lblMESS")->alignment() & Qt::AlignHCenter);
        QCOMPARE(control<QLabel>(s, "lblSVE")->geometry(), QRect(28, 60, 335, 24));
        QCOMPARE(control<QLabel>(s, "lblFOR")->geometry(), QRect(428, 60, 335, 24));
        QCOMPARE(control<QLabel>(s, "lblFOR")->palette().color(QPalette::Window), QColor(Qt::white));
        // Each shape frames its label. Shape1 at 23, 15 with 739 by 26 leaves one pixel on every
        // side of lblKAPITEL at 24, 16 with 737 by 24.
        const std::pair<const char*, QRect> shapes[] = {{"Shape1", {23, 15, 739, 26}},
                                                        {"Shape2", {23, 95, 739, 26}},
                                                        {"Shape3", {424, 56, 340, 29}},
                                                        {"Shape4", {24, 56, 340, 29}}};
        for (const auto& [name, rect] : shapes)
            QCOMPARE(t.app.find<QFrame>(s, name)->geometry(), rect);
        auto* panel = t.app.find<QFrame>(s, "Panel1");
        QCOMPARE(panel->geometry(), QRect(24, 464, 737, 97));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(0xDF, 0xDF, 0xFF));
        // The buttons are 200 wide with gaps of 32: 40 + 200 + 32 = 272, and 272 + 200 + 32 = 504.
        QCOMPARE(control<QPushButton>(s, "buttNEXT")->geometry(), QRect(40, 16, 200, 60));
        QCOMPARE(control<QPushButton>(s, "buttMENU")->geometry(), QRect(272, 16, 200, 60));
        QCOMPARE(control<QPushButton>(s, "buttEXIT")->geometry(), QRect(504, 16, 200, 60));
        QCOMPARE(control<QPushButton>(s, "buttNEXT")->text(), QStringLiteral("&Fortsetzen"));
        QCOMPARE(control<QPushButton>(s, "buttMENU")->text(), QStringLiteral("&Menü"));
        QCOMPARE(control<QPushButton>(s, "buttEXIT")->text(), QStringLiteral("&Beenden"));
        QVERIFY(!control<QPushButton>(s, "buttMENU")->icon().isNull());
        QCOMPARE(s->defaultButton(), control<QPushButton>(s, "buttNEXT"));
        // Tab passes the list box by and goes from buttNEXT to buttMENU to buttEXIT, as the focus
        // chain below confirms.
        QVERIFY(!(control<QListWidget>(s, "ListBox1")->focusPolicy() & Qt::TabFocus));
        QCOMPARE(control<QListWidget>(s, "ListBox1")->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->font().pixelSize(), 18);
        QVERIFY(control<QListWidget>(s, "ListBox1")->font().fixedPitch());
        QCOMPARE(control<QLabel>(s, "lblSVE")->font().pixelSize(), 18);
        QCOMPARE(control<QPushButton>(s, "buttNEXT")->font().pixelSize(), 16);
        QCOMPARE(control<QPushButton>(s, "buttNEXT")->nextInFocusChain(),
                 control<QPushButton>(s, "buttMENU"));
        QCOMPARE(control<QPushButton>(s, "buttMENU")->nextInFocusChain(),
                 control<QPushButton>(s, "buttEXIT"));
    }

    void wholePairsBesideTheScrollBar_data()
    {
        QTest::addColumn<bool>("tenRandom");
        QTest::newRow("TForm4") << false;
        QTest::newRow("TForm6") << true;
    }

    void wholePairsBesideTheScrollBar()
    {
        QFETCH(bool, tenRandom);
        Learning t;
        // The widest word on both sides is the worst case for a list line and for the two labels.
        const QByteArray word = cp1252::encode(widestWord());
        putPairs(1, 3, QVector<Pair>(20, {word, word}));
        t.select(1, 3, 20);
        LearningScreen* s = tenRandom ? static_cast<LearningScreen*>(t.ten) : t.list;
        t.show(s);
        // Every pair of the run listed: the list's 20 lines need the scroll bar.
        while (!s->sequence().finished())
            t.enter(s);
        // Only the list screen shows all 20 pairs; the other stops at ten, so no scroll bar is
        // demanded there. The bar may appear late, hence the waiting check.
        if (!tenRandom)
            QTRY_VERIFY(control<QListWidget>(s, "ListBox1")->verticalScrollBar()->isVisible());
        QVERIFY2(clippedRows(control<QListWidget>(s, "ListBox1")).isEmpty(),
                 qPrintable(clippedRows(control<QListWidget>(s, "ListBox1"))));
        // The last pair is still on the labels at the end of the run, so both can be measured now.
        for (const QLabel* label : {control<QLabel>(s, "lblSVE"), control<QLabel>(s, "lblFOR")})
            QVERIFY2(clippedWord(label, widestWord()).isEmpty(),
                     qPrintable(clippedWord(label, widestWord())));
    }

    void tenRandomRunOverSeveralLists()
    {
        Learning t;
        putPairs(1, 2, numbered("x", 5));
        putPairs(1, 9, numbered("y", 6));
        putPairs(1, 40, numbered("z", 4));
        // List 99 lies beyond the 98 lists. Its 20 pairs must not be drawn, and the total below
        // has to be 5 + 6 + 4 = 15 without them.
        putPairs(1, 99, numbered("never", 20));
        t.select(1, 2, 15);
        ScriptedRandom rng(11);
        t.show(t.ten);
        TenPairLearning* s = t.ten;
        QCOMPARE(s->drawn().total(), 15);
        QCOMPARE(s->runCount(), 10);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(s, "buttNEXT"));
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 10));
        QCOMPARE(control<QLabel>(s, "lblFOR")->text(), QString());
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QVERIFY(!control<QLabel>(s, "lblSVE")->text().isEmpty());
        // Ten pairs need 2 * 10 - 1 = 19 presses.
        for (int press = 1; press <= 19; ++press)
            t.enter(s);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(10, 10));
        QCOMPARE(messColour(s), kDone);
        const QStringList shown = lines(control<QListWidget>(s, "ListBox1"));
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 10);
        QSet<QString> fromLists;
        for (int m = 1; m <= 10; ++m) {
            // Builds the expected word from the list and slot of the m-th draw, counted from 1.
            // Slot 3 of list 9 must read "y3". A draw from list 99 would be expected as "z" plus a
            // number and so fail against its "never" words.
            const QString native = QString(QChar(s->drawn().draw().listOf(m) == 2   ? 'x'
                                                 : s->drawn().draw().listOf(m) == 9 ? 'y'
                                                                                    : 'z')) +
                                   QString::number(s->drawn().draw().slotOf(m));
            QCOMPARE(shown[m - 1], line(native, "f" + native));
            fromLists.insert(native.left(1));
        }
        // Ten different pairs cannot come from a single list, since the largest of the three holds
        // 6.
        QVERIFY(fromLists.size() >= 2);  // not only the list selected in the menu

        // Yes draws anew.
        t.app.dialogs.answerConfirm(true);
        t.enter(s);
        // One reseed for the first draw, one for the draw after Yes.
        QCOMPARE(rng.reseeds, 2);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, 10));
        QCOMPARE(messColour(s), kRunning);
        VERIFY_DIALOGS(t.app.dialogs);
    }

    void tenRandomOnAShrunkenLanguage_data()
    {
        // The menu's total and the file may disagree, and the run must keep to the smaller: 12
        // counted with 4 present gives 4, and 0 counted with 30 present gives 0.
        QTest::addColumn<int>("total");  // as the menu counted it
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("n");
        QTest::newRow("fewer than counted") << 12 << 4 << 4;
        QTest::newRow("all gone") << 12 << 0 << 0;
        QTest::newRow("menu counted none") << 0 << 30 << 0;
    }
    void tenRandomOnAShrunkenLanguage()
    {
        QFETCH(int, total);
        QFETCH(int, inFile);
        QFETCH(int, n);
        Learning t;
        // Makes the language file even when no pairs follow, so the row without pairs meets lists
        // that are empty and not a file that is absent.
        word_list::create(word_list::fileName(1));
        if (inFile > 0)
            putPairs(1, 30, numbered("q", inFile));
        t.select(1, 30, total);
        t.show(t.ten);
        TenPairLearning* s = t.ten;
        QCOMPARE(s->runCount(), n);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(0, n));
        QCOMPARE(control<QLabel>(s, "lblSVE")->text().isEmpty(), n == 0);
        // For n = 4 these are 7 presses, the whole run; for n = 0 the loop does not run at all.
        for (int press = 1; press < 2 * n; ++press)
            t.enter(s);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), n);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(), shownLine(n, n));
        // Only a run that had pairs ends in the question. With n = 0 the Enter below asks nothing,
        // so no answer may be queued for it.
        if (n > 0) {
            QCOMPARE(messColour(s), kDone);
            t.app.dialogs.answerConfirm(false);
        }
        // One press beyond the end must leave the list as it is, whether it was answered No or had
        // nothing to show.
        t.enter(s);
        QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), n);
        VERIFY_DIALOGS(t.app.dialogs);
    }
};

// The moc output is included here because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestLearning)
#include "test_learning.moc"
