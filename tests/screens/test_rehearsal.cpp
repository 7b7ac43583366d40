// The two rehearsal screens, driven through their real widgets offscreen.

#include "model/list_line.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "model/cp1252.h"
#include "model/history_file.h"
#include "store/settings_file.h"
#include "support/scripted_random.h"
#include "support/test_app.h"
#include "support/whole_text.h"
#include "support/controls.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Pairs and answers hold cp1252 bytes while widgets hold QString, so words written in a test pass
// through here before they go into a Pair or a list line.
QByteArray w(const QString& text)
{
    return cp1252::encode(text);
}

// Builds the expected row with list_line::build, the marker included, so tests compare whole rows.
// Left at its default the marker is kRight, which also serves for a line not judged yet: "Gato"
// stands without the wrong marker until the run ends.
QString line(const QString& native, const QString& right, const char* marker = list_line::kRight)
{
    return cp1252::decode(list_line::build(w(native), w(right), marker));
}

// Takes the rows from top to bottom, so comparing two results checks their order as well as their
// text.
QStringList linesOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Goes by the selection and not by currentRow(), because in Qt a row can stay current with nothing
// selected. -1 means that no line is selected.
int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// Reads the Window role of the palette, not painted pixels, so it also works on a screen that has
// not been shown.
QColor colourOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// The three backgrounds of the message line: kRunning while questions are open, kAllRight after a
// run without mistakes or on a right line under review, kWrong for a result with mistakes or a
// wrong line.
const QColor kRunning(0xDF, 0xDF, 0xFF);
const QColor kAllRight(0xE4, 0xFF, 0xCA);
const QColor kWrong(0xFF, 0xD9, 0xD9);

// The two texts differ by the word "erst": kAskAll stands in the message line when a run is first
// shown, kAnswerFirst is the box that answers a click on a line too early.
const QString kAskAll = QStringLiteral("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.");
const QString kAnswerFirst = QStringLiteral("Bitte erst ALLE Fragen antworten. Danach kommt das Ergebnis.");

// The leading blank is part of the text. n counts the questions of the current round, so after one
// mistake out of three the re-asking round begins with askedLine(0, 1), not with a count of three.
QString askedLine(int k, int n)
{
    return QStringLiteral(" %1 von %2 Posten abgehört.").arg(k).arg(n);
}

// j counts right answers, not wrong ones: two right out of three is score(2, 3), and a single
// wrong answer in a run of one is score(0, 1).
QString score(int j, int n)
{
    return QStringLiteral(" Fertig: %1 von %2 richtig. Für Fazit, # markieren.").arg(j).arg(n);
}

// Entries are counted from 1, so the order {2, 3, 1} asks Hund, Katze, Haus. The expected rows in
// the tests rest on these places.
const QVector<Pair> kAnimals = {{"Haus", "casa"}, {"Hund", "perro"}, {"Katze", "gato"}};

// The whole program with its data files; the rehearsal screens read the
// selection, which the files agree on.
struct Rehearsal {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // constructor takes f5 and f7 out of app.
    TestApp app;
    ScriptedRandom random;
    ListRehearsal* f5;
    TenPairRehearsal* f7;
    RehearsalScreen* screen = nullptr;

    Rehearsal() : f5(app.screen<ListRehearsal>()), f7(app.screen<TenPairRehearsal>()) {}

    // Writes the settings file and the word list and sets the live selection to the same language
    // and list, so that file and memory agree. The language total is left alone; a test on the
    // ten-pair twin sets it with total().
    void data(int language, int list, const QVector<Pair>& pairs)
    {
        TSettingsRec settings;
        settings.Sprak = language;
        // The three list slots get the same number, as in the selection below, so it does not
        // matter which slot a screen reads.
        settings.Kap1 = settings.Kap2 = settings.Kap3 = list;
        writeBytes(settings_file::kFileName, settings_file::encode(settings));
        putPairs(language, list, pairs);
        app.selection().language = language;
        app.selection().lists = {list, list, list};
    }

    // The number of pairs the selection claims for the language. It is set apart from the file on
    // purpose: emptyRunChangesNothing claims ten pairs over an empty list.
    void total(int pairs) { app.selection().languageTotal = pairs; }

    // The twin a table row names: on the list (ListRehearsal) or on ten drawn pairs (TenPairRehearsal).
    RehearsalScreen* twin(bool list) const { return list ? static_cast<RehearsalScreen*>(f5) : f7; }

    // The twin's next run asks the pool's or the list's entries in this order.
    void order(bool list, const QList<int32_t>& entries)
    {
        // The list twin takes a whole order at once, the ten-pair twin draws entry after entry
        // from a queue. Call this before the run starts, that is before open() or before the
        // restart is confirmed, because the order is used up there.
        if (list)
            random.forceOrder(entries);
        else
            random.queue(entries);
    }

    void open(RehearsalScreen* s)
    {
        // Set before the hand-over, because answer(), click(), proceed(), sve() and edt() work on
        // this screen. Without an open() before them they would meet a null pointer.
        screen = s;
        app.shell->handOver(s);
    }

    // The twin on the three animals of list 5, asked in this order.
    RehearsalScreen* openAnimals(bool list, const QList<int32_t>& entries)
    {
        // The steps are in a needed order: the files and the selection first, then the scripted
        // order, and the hand-over last, since showing the screen starts the run from them.
        data(1, 5, kAnimals);
        total(3);
        order(list, entries);
        open(twin(list));
        return screen;
    }

    // Types into the answer field and presses Enter there.
    void answer(const QString& typed)
    {
        // The field is emptied first, so half-typed text does not mix with the new answer. The
        // word then goes in as key presses and not by setText(), because the screen turns some
        // keys into other letters, such as "[" into "Ç".
        control<QLineEdit>(screen, "edtFOR")->clear();
        QTest::keyClicks(control<QLineEdit>(screen, "edtFOR"), typed);
        QTest::keyClick(control<QLineEdit>(screen, "edtFOR"), Qt::Key_Return);
    }

    // A click on the line, as the user makes it.
    void click(int row)
    {
        // Item views take mouse events on their viewport, and visualItemRect() is given in
        // viewport coordinates, so both belong together. The row must exist.
        QListWidget* list = control<QListWidget>(screen, "ListBox1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // "&Fortsetzen" once the result is shown, answering its question.
    void proceed(const QString& question, bool yes)
    {
        // The reply is laid down before the click, because the question is put and answered while
        // click() is still running. Its text is compared afterwards, which tells a re-asking offer
        // from a restart offer.
        app.dialogs.answerConfirm(yes);
        control<QPushButton>(screen, "buttNEXT")->click();
        QCOMPARE(app.dialogs.boxes.last().text, question);
    }

    // While asking this is the question; at the result and in the review it is the asked word of
    // the selected line, and it is empty after a run without mistakes.
    QString sve() const { return control<QLabel>(screen, "lblSVE")->text(); }
    // While asking this is what has been typed; in the review the same field shows the right word,
    // not the given answer.
    QString edt() const { return control<QLineEdit>(screen, "edtFOR")->text(); }
    QWidget* focus() const { return QApplication::focusWidget(); }
};

}  // namespace

// Qt Test runs the slots as tests, and a slot ending in _data first fills the table for the test
// of the same name, which then runs once for each row. Every test builds its own Rehearsal, so no
// quiz position or result is carried from one to the next. Where a row has a "list" column, true
// picks the list twin and false the ten-pair twin.
class TestRehearsal : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void workedExample_data();
    void workedExample();
    void onePair_data();
    void onePair();
    void everyAnswerWrongThenReAskChain();
    void wholeResultBesideTheScrollBar_data();
    void wholeResultBesideTheScrollBar();
    void judgingIsByteExact_data();
    void judgingIsByteExact();
    void sameNativeWordReviewedSeparately();
    void selectingWhileAskingOnlyInforms_data();
    void selectingWhileAskingOnlyInforms();
    void tenRandomSevenRight();
    void emptyRunChangesNothing_data();
    void emptyRunChangesNothing();
    void failingReadLosesNothing();
    void failedRestartKeepsTheResult_data();
    void failedRestartKeepsTheResult();
    void menuMidRunStartsAfresh_data();
    void menuMidRunStartsAfresh();
    void nearMissShownAtTheReview_data();
    void nearMissShownAtTheReview();
    void wrongWordShownWhole();
    void knewItCorrectsTheMemoryOnly_data();
    void knewItCorrectsTheMemoryOnly();
    void askedTheOtherWay_data();
    void askedTheOtherWay();
    void judgedRunsGoToTheHistory_data();
    void judgedRunsGoToTheHistory();
};

namespace {

// One row for each twin, named after it.
void twinRows()
{
    // QFETCH(bool, list) looks the column up by this name and type, so renaming it here means
    // renaming it in the tests that use these rows.
    QTest::addColumn<bool>("list");
    QTest::newRow("TForm5") << true;
    QTest::newRow("TForm7") << false;
}

}  // namespace

// Has its own table instead of twinRows(), since the button height differs between the twins: 60
// against 64 pixels.
void TestRehearsal::layout_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("buttonHeight");
    QTest::newRow("TForm5") << true << 60;
    QTest::newRow("TForm7") << false << 64;
}

// Looks at the screen as built, without opening it, so the geometry, colours and texts checked
// here must not depend on a run having started.
void TestRehearsal::layout()
{
    QFETCH(bool, list);
    QFETCH(int, buttonHeight);
    Rehearsal r;
    RehearsalScreen* s = r.twin(list);

    QCOMPARE(colourOf(s), QColor(0xFF, 0xFF, 0xB3));
    QCOMPARE(colourOf(control<QLabel>(s, "lblKAPITEL")), kRunning);
    QCOMPARE(colourOf(r.app.find<QWidget>(s, "Panel1")), QColor(0xFF, 0xFF, 0xE1));
    QCOMPARE(control<QLabel>(s, "lblKAPITEL")->geometry(), QRect(24, 16, 737, 24));
    QCOMPARE(control<QLabel>(s, "lblSVE")->geometry(), QRect(28, 60, 335, 24));
    QCOMPARE(control<QLineEdit>(s, "edtFOR")->geometry(), QRect(424, 56, 340, 29));
    QCOMPARE(control<QLabel>(s, "lblMESS")->geometry(), QRect(24, 96, 737, 24));
    QCOMPARE(control<QListWidget>(s, "ListBox1")->geometry(), QRect(24, 136, 737, 314));
    QCOMPARE(control<QPushButton>(s, "buttNEXT")->geometry(), QRect(40, 16, 200, buttonHeight));
    QCOMPARE(control<QPushButton>(s, "buttMENU")->geometry(), QRect(272, 16, 200, buttonHeight));
    QCOMPARE(control<QPushButton>(s, "buttEXIT")->geometry(), QRect(504, 16, 200, buttonHeight));
    // The "cut to 30" row of judgingIsByteExact and the 30 blanks of an emptied answer in
    // workedExample go with this length.
    QCOMPARE(control<QLineEdit>(s, "edtFOR")->maxLength(), 30);
    QCOMPARE(control<QListWidget>(s, "ListBox1")->font().pixelSize(), 18);
    QVERIFY(control<QListWidget>(s, "ListBox1")->font().fixedPitch());
    QCOMPARE(control<QPushButton>(s, "buttNEXT")->text(), QStringLiteral("&Fortsetzen"));
    QCOMPARE(control<QPushButton>(s, "buttMENU")->text(), QStringLiteral("&Menü"));
    QCOMPARE(control<QPushButton>(s, "buttEXIT")->text(), QStringLiteral("&Beenden"));
    QCOMPARE(s->defaultButton(), control<QPushButton>(s, "buttNEXT"));
    // Only the presence of a name is checked here, as the wording for the answer field depends on
    // the direction asked; askedTheOtherWay compares the words.
    QVERIFY(!control<QLineEdit>(s, "edtFOR")->accessibleName().isEmpty());
    QVERIFY(!control<QListWidget>(s, "ListBox1")->accessibleName().isEmpty());

    // The tab orders of the twins differ.
    const QList<QWidget*> expected =
        list ? QList<QWidget*>{control<QLineEdit>(s, "edtFOR"), control<QPushButton>(s, "buttNEXT"),
                               control<QPushButton>(s, "buttMENU"), control<QPushButton>(s, "buttEXIT"),
                               control<QListWidget>(s, "ListBox1")}
             : QList<QWidget*>{control<QPushButton>(s, "buttNEXT"), control<QPushButton>(s, "buttMENU"),
                               control<QPushButton>(s, "buttEXIT"), control<QLineEdit>(s, "edtFOR"),
                               control<QListWidget>(s, "ListBox1")};
    // Follows Qt's focus chain from the first expected widget for as many steps as there are
    // widgets expected. A further tab stop between two of them would take a place in the chain and
    // fail the comparison.
    QList<QWidget*> chain;
    QWidget* w = expected.first();
    for (int i = 0; i < expected.size(); ++i) {
        chain << w;
        // The chain is a ring that also holds labels, panels and widgets outside this screen. The
        // loop steps over them until it meets a descendant of the screen that takes the Tab key;
        // visibility is not asked.
        do {
            w = w->nextInFocusChain();
        } while (!(w->focusPolicy() & Qt::TabFocus) || !s->isAncestorOf(w));
    }
    QCOMPARE(chain, expected);
}

void TestRehearsal::workedExample_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("TForm5, list 5") << true;
    QTest::newRow("TForm7, a pool of three") << false;
}

// List 5 holds Haus/casa, Hund/perro, Katze/gato, asked in the order 2, 3, 1.
// The ten-random screen asks the same three pairs when the language holds no
// more: the run then has as many questions as could be drawn.
void TestRehearsal::workedExample()
{
    // Goes through a whole life of a run: asking, judging, review, a refused and an accepted
    // re-asking, success and restart. The numbered steps build on one another, so one cannot be
    // moved or dropped without changing what the later ones expect.
    QFETCH(bool, list);
    Rehearsal r;
    RehearsalScreen* s = r.openAnimals(list, {2, 3, 1});
    // While asking, the list twin selects the line just added, the ten-pair twin selects none. -1
    // is what selectedRow() gives for the second case.
    const int answeredSelection0 = list ? 0 : -1;
    const int answeredSelection1 = list ? 1 : -1;

    // 0: shown.
    QCOMPARE(s->runCount(), 3);
    // Positions in a run count from 1, not from 0 as the rows of the list box do: question 1
    // becomes row 0.
    QCOMPARE(s->quiz().pos(), 1);
    QCOMPARE(s->quiz().state(), Quiz::Asking);
    QCOMPARE(r.sve(), QStringLiteral("Hund"));
    QCOMPARE(r.edt(), QString());
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), kAskAll);
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kRunning);

    // 1: perro.
    r.answer("perro");
    QCOMPARE(s->quiz().pos(), 2);
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(r.edt(), QString());
    // The line appears with the answer, but without a verdict; the marker is added when the last
    // question has been answered.
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), QStringList{line("Hund", "perro")});
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), answeredSelection0);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(1, 3));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kRunning);
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));

    // 2: Gato, wrong, but nothing is judged yet.
    r.answer("Gato");
    QCOMPARE(s->quiz().pos(), 3);
    QCOMPARE(r.sve(), QStringLiteral("Haus"));
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")),
             (QStringList{line("Hund", "perro"), line("Katze", "Gato")}));
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), answeredSelection1);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(2, 3));

    // 3: casa, and the result.
    r.answer("casa");
    // After the last answer pos() does not go on to 4 but holds this value, which stays through
    // the review until a new round sets it back to 1.
    QCOMPARE(s->quiz().pos(), -4711);
    QCOMPARE(s->quiz().state(), Quiz::Finished);
    // Already true here, though the wrong answers have not been asked again yet: at a finished run
    // it tells which question "&Fortsetzen" will put. After a round without mistakes it is false
    // and the offer is a fresh start.
    QVERIFY(s->quiz().reAsking());
    QCOMPARE(s->quiz().wrongCount(), 1);
    // The result opens on the last wrong answer: its question, the right word "gato" in place of
    // the typed "Gato", and its row 1 selected.
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(r.edt(), QStringLiteral("gato"));
    const QStringList result = {line("Hund", "perro"), line("Katze", "Gato", list_line::kWrong),
                                line("Haus", "casa")};
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), result);
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), 1);
    // The focus moves to the list, so the arrow keys can go through the lines at once.
    QCOMPARE(r.focus(), control<QListWidget>(s, "ListBox1"));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(2, 3));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kWrong);

    // 4, 5: the review.
    r.click(0);
    QCOMPARE(r.sve(), QStringLiteral("Hund"));
    QCOMPARE(r.edt(), QStringLiteral("perro"));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral("Richtig!"));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kAllRight);
    // Selecting by keyboard must review a line just as a click does, so the second line is reached
    // by the arrow key.
    QTest::keyClick(control<QListWidget>(s, "ListBox1"), Qt::Key_Down);
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(r.edt(), QStringLiteral("gato"));
    // The twins' texts differ in the closing full stop. Making them alike in the screens would
    // fail here and in the other reviews of a wrong line.
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(),
             list ? QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")
                  : QStringLiteral("Nicht richtig. Fazit ist oben gezeigt."));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kWrong);
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), result);
    // The review must not touch the quiz, or the re-asking offered next would start from a wrong
    // state.
    QCOMPARE(s->quiz().pos(), -4711);

    // No leaves everything as it is; the next press asks again.
    r.proceed("Falsche Antworten wieder abhören", false);
    QCOMPARE(s->quiz().state(), Quiz::Finished);
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), result);
    QCOMPARE(r.edt(), QStringLiteral("gato"));

    // 6: the wrong answer asked again.
    r.proceed("Falsche Antworten wieder abhören", true);
    QCOMPARE(s->quiz().pos(), 1);
    QCOMPARE(s->quiz().state(), Quiz::Asking);
    QVERIFY(s->quiz().reAsking());
    // entryOf() gives the place in the word list, not in the round before: Katze was question 2 of
    // the first round but is entry 3 of the list.
    QCOMPARE(s->quiz().entryOf(1), 3);
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(r.edt(), QString());
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
    // A re-asking round starts with the count "0 von 1" and not with kAskAll, which belongs to a
    // run just shown.
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 1));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kRunning);

    // 7: gato, all right.
    r.answer("gato");
    QCOMPARE(s->quiz().pos(), -4711);
    QVERIFY(!s->quiz().reAsking());
    // With no mistake left there is no line to review: the question, the field and the selection
    // are empty, and the focus goes to "&Fortsetzen" instead of the list.
    QCOMPARE(r.sve(), QString());
    QCOMPARE(r.edt(), QString());
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), QStringList{line("Katze", "gato")});
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), -1);
    QCOMPARE(r.focus(), control<QPushButton>(s, "buttNEXT"));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kAllRight);

    // 8: Enter on the focused "&Fortsetzen", and a new order.
    r.order(list, {3, 1, 2});
    // proceed() is not used here, because it clicks the button. This step has to show that the
    // Enter key works on the button that just received the focus.
    r.app.dialogs.answerConfirm(true);
    QTest::keyClick(control<QPushButton>(s, "buttNEXT"), Qt::Key_Return);
    QCOMPARE(r.app.dialogs.boxes.last().text, QStringLiteral("Wieder anfangen"));
    QCOMPARE(s->quiz().pos(), 1);
    QCOMPARE(s->quiz().state(), Quiz::Asking);
    QVERIFY(!s->quiz().reAsking());
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(r.edt(), QString());
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
    // A restart shows the count over the full three again, no longer over the single question of
    // the re-asking round.
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 3));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kRunning);
    // Only the list screen blanks its answers on a restart.
    QCOMPARE(s->quiz().answerOf(1), list ? QByteArray(30, ' ') : QByteArray("gato"));
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::onePair_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << "Baum" << true;
    // A German noun with a small first letter counts as wrong, so one changed letter is enough to
    // reach the other branch.
    QTest::newRow("wrong") << "baum" << false;
}

// With a single pair the first answer is also the last, so the run goes straight from its first
// question to the result. No order has to be scripted for it.
void TestRehearsal::onePair()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    Rehearsal r;
    r.data(2, 7, {{"tree", "Baum"}});
    r.open(r.f5);
    QCOMPARE(r.sve(), QStringLiteral("tree"));
    r.answer(typed);
    QCOMPARE(r.f5->quiz().pos(), -4711);
    // The two outcomes leave the user in different places: after success on the button with
    // nothing selected, after a mistake in the list on the wrong line with the right word shown
    // above.
    if (right) {
        QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
        QCOMPARE(linesOf(control<QListWidget>(r.f5, "ListBox1")), QStringList{line("tree", "Baum")});
        QCOMPARE(selectedRow(control<QListWidget>(r.f5, "ListBox1")), -1);
        QCOMPARE(r.focus(), control<QPushButton>(r.f5, "buttNEXT"));
    } else {
        QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), score(0, 1));
        // The line keeps the word as it was typed, while the field shows the stored one; comparing
        // both catches a mix-up of the two.
        QCOMPARE(linesOf(control<QListWidget>(r.f5, "ListBox1")),
                 QStringList{line("tree", typed, list_line::kWrong)});
        QCOMPARE(selectedRow(control<QListWidget>(r.f5, "ListBox1")), 0);
        QCOMPARE(r.edt(), QStringLiteral("Baum"));
        QCOMPARE(r.focus(), control<QListWidget>(r.f5, "ListBox1"));
    }
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::wholeResultBesideTheScrollBar_data()
{
    twinRows();
}

// Fills the screen with the longest words, so that a change of font or width that cuts off a word
// or a line is noticed. clippedWord() and clippedRows() give an empty text when everything fits,
// and otherwise the text used as the failure message.
void TestRehearsal::wholeResultBesideTheScrollBar()
{
    QFETCH(bool, list);
    Rehearsal r;
    const QString word = widestWord();
    // Twenty copies of the same pair, so the order drawn makes no difference and none is scripted.
    r.data(1, 4, QVector<Pair>(20, {w(word), w(word)}));
    r.total(20);
    r.open(r.twin(list));
    RehearsalScreen* s = r.screen;
    QVERIFY2(clippedWord(control<QLabel>(s, "lblSVE"), word).isEmpty(),
             qPrintable(clippedWord(control<QLabel>(s, "lblSVE"), word)));
    QVERIFY2(clippedWord(control<QLineEdit>(s, "edtFOR"), word).isEmpty(),
             qPrintable(clippedWord(control<QLineEdit>(s, "edtFOR"), word)));
    // Every other answer wrong, as long as a word can be: the result lists
    // lines of both kinds at their longest.
    for (int i = 0; s->quiz().state() == Quiz::Asking; ++i)
        r.answer(i % 2 ? word : QString(30, u'M'));
    // The list twin asks its 20 entries, the ten-pair twin stops at 10 of the same 20.
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), list ? 20 : 10);
    // Answers 0, 2, 4 and so on were the wrong ones, so the first line must carry the marker. This
    // makes sure the longer kind of line is really among those measured.
    QVERIFY(control<QListWidget>(s, "ListBox1")->item(0)->text().contains(list_line::kWrong));
    // Only the list twin's 20 lines are expected to overflow the box. The wait is needed because
    // item views lay out their rows later, through the event loop. The rows are measured after it,
    // when the bar has already taken its width.
    if (list)
        QTRY_VERIFY(control<QListWidget>(s, "ListBox1")->verticalScrollBar()->isVisible());
    QVERIFY2(clippedRows(control<QListWidget>(s, "ListBox1")).isEmpty(),
             qPrintable(clippedRows(control<QListWidget>(s, "ListBox1"))));
}

// Asks in the order 4, 2, 1, 3, answers everything with an empty field and then follows the chain
// of re-asking rounds as it shrinks: 4 questions, 4 again, then 2, then 1. Each round takes the
// wrong answers of the round before, in the order they were asked.
void TestRehearsal::everyAnswerWrongThenReAskChain()
{
    Rehearsal r;
    const QVector<Pair> pairs = {{"eins", "one"}, {"zwei", "two"}, {"drei", "three"}, {"vier", "four"}};
    r.data(1, 2, pairs);
    r.random.forceOrder({4, 2, 1, 3});
    r.open(r.f5);
    ListRehearsal* s = r.f5;
    const QStringList asked = {"vier", "zwei", "eins", "drei"};
    for (const QString& native : asked) {
        QCOMPARE(r.sve(), native);
        r.answer(QString());
    }
    QStringList wrongLines;
    for (const QString& native : asked)
        wrongLines << line(native, QString(), list_line::kWrong);
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), wrongLines);
    // An empty answer still yields a full line with the marker at its end, so it can be told from
    // a right one.
    QVERIFY(wrongLines.first().endsWith(" # "));
    // The last of the four questions, drei, was wrong too, so it is the one selected and its right
    // word "three" is shown.
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), 3);
    QCOMPARE(r.edt(), QStringLiteral("three"));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(0, 4));
    QCOMPARE(s->quiz().wrongCount(), 4);

    // All four again, in the order asked; two of them wrong once more.
    r.proceed("Falsche Antworten wieder abhören", true);
    // Two right answers, and twice the asked word itself, which is wrong: zwei and drei remain,
    // hence score(2, 4).
    const QStringList answers = {"four", "zwei", "one", "drei"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(r.sve(), asked[i]);
        r.answer(answers[i]);
    }
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(2, 4));
    QCOMPARE(s->quiz().wrongCount(), 2);
    QVERIFY(s->quiz().reAsking());

    // Only those two now, in their order; then one of them wrong again.
    r.proceed("Falsche Antworten wieder abhören", true);
    // The total follows the round: two wrong answers left give "0 von 2", not "0 von 4". No order
    // is scripted for a re-asking round, since it keeps the order of the round before.
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 2));
    QCOMPARE(r.sve(), QStringLiteral("zwei"));
    r.answer("two");
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(1, 2));
    QCOMPARE(r.sve(), QStringLiteral("drei"));
    r.answer("tree");
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")),
             (QStringList{line("zwei", "two"), line("drei", "tree", list_line::kWrong)}));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(1, 2));
    QCOMPARE(s->quiz().wrongCount(), 1);

    r.proceed("Falsche Antworten wieder abhören", true);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 1));
    QCOMPARE(r.sve(), QStringLiteral("drei"));
    r.answer("three");
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));

    // Only a run without wrong answers offers the whole list again.
    r.random.forceOrder({1, 2, 3, 4});
    // proceed() also checks the question, so this line proves that the offer has changed from
    // re-asking to starting again.
    r.proceed("Wieder anfangen", true);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 4));
    QCOMPARE(r.sve(), QStringLiteral("eins"));
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::judgingIsByteExact_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");  // as keys
    QTest::addColumn<bool>("right");
    // Adds each case twice, once for each twin, under names such as "TForm5, capital", so that a
    // failure tells the screen as well as the case.
    const auto row = [](const char* name, const QString& stored, const QString& typed, bool right) {
        for (const auto& [twin, list] : {std::pair{"TForm5", true}, std::pair{"TForm7", false}})
            QTest::addRow("%s, %s", twin, name) << list << stored << typed << right;
    };
    row("same", "gato", "gato", true);
    row("capital", "gato", "Gato", false);
    row("trailing space", "gato", "gato ", false);
    row("leading space", "gato", " gato", false);
    row("empty", "gato", "", false);
    row("accent", "café", "cafe", false);
    // Shows what the bracket keys type: "[" gives "Ç", "]" gives "¿", "{" gives "ç" and "}" gives
    // "¡". The typed "[a va] {a}" therefore arrives as the stored "Ça va¿ ça¡" and is right.
    row("bracket keys", "Ça va¿ ça¡", "[a va] {a}", true);
    // The reverse of the row above: the keys "[a]" arrive as "Ça¿", so a stored word with real
    // brackets is not matched by typing them.
    row("brackets are not the letters", "[a]", "[a]", false);
    // The stored word has exactly 30 characters, 26 letters and 4 digits. The 34 typed keys lose
    // their last four at the field's limit, so what is judged equals the stored word.
    row("cut to 30", "abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz12345678", true);
}

void TestRehearsal::judgingIsByteExact()
{
    QFETCH(bool, list);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    Rehearsal r;
    // One pair and a total of one, so both twins ask the same single question and the first answer
    // is judged at once.
    r.data(3, 1, {{"Wort", w(stored)}});
    r.total(1);
    r.open(r.twin(list));
    r.answer(typed);
    QCOMPARE(control<QLabel>(r.screen, "lblMESS")->text(),
             right ? QStringLiteral(" Prima! Alles richtig!") : score(0, 1));
    // The expected line is built from the answer the quiz holds and not from the typed keys,
    // because the field may have changed them: "[a]" is held as "Ça¿".
    if (!right) {
        const QString given =
            r.screen->quiz().answerOf(1).isEmpty() ? QString() : cp1252::decode(r.screen->quiz().answerOf(1));
        QCOMPARE(control<QListWidget>(r.screen, "ListBox1")->item(0)->text(),
                 line("Wort", given, list_line::kWrong));
        QCOMPARE(r.edt(), stored);
    }
}

// Two entries share the asked word, so a review that looked the pair up by that word would show
// "banco" for both lines. The review has to go by the line's place in the run.
void TestRehearsal::sameNativeWordReviewedSeparately()
{
    Rehearsal r;
    r.data(1, 9, {{"Bank", "banco"}, {"Bank", "banca"}});
    r.random.forceOrder({1, 2});
    r.open(r.f5);
    r.answer("banco");
    // The same answer twice is right for the first entry and wrong for the second, whose word is
    // "banca".
    r.answer("banco");
    QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), score(1, 2));
    r.click(0);
    QCOMPARE(r.edt(), QStringLiteral("banco"));
    QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), QStringLiteral("Richtig!"));
    r.click(1);
    QCOMPARE(r.edt(), QStringLiteral("banca"));
    QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(),
             QStringLiteral("Nicht richtig. Fazit ist oben gezeigt"));
    // A press on the line already selected reviews it again.
    r.click(0);
    // Emptied so that the text can come back only through the second press. A press on a selected
    // row changes no selection in Qt, so a review hanging on the selection change alone would
    // leave the label empty.
    control<QLabel>(r.f5, "lblMESS")->clear();
    r.click(0);
    QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), QStringLiteral("Richtig!"));
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::selectingWhileAskingOnlyInforms_data()
{
    twinRows();
}

// A line selected before the end must not give away the right word or disturb the quiz: a box
// appears, and question, typed text, position and count stay as they were.
void TestRehearsal::selectingWhileAskingOnlyInforms()
{
    QFETCH(bool, list);
    Rehearsal r;
    RehearsalScreen* s = r.openAnimals(list, {1, 2, 3});
    r.answer("casa");
    r.answer("perro");
    // Half a word is left in the field on purpose, to see that the interruption does not lose it.
    QTest::keyClicks(control<QLineEdit>(s, "edtFOR"), "ga");

    // Announced before the click, since the box comes up while the click is being handled.
    r.app.dialogs.expectBox("information");
    r.click(0);
    QCOMPARE(r.app.dialogs.boxes.last().text, kAnswerFirst);
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), 0);
    // The focus must come back to the answer field, so that typing can go on without a further
    // click.
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));
    QCOMPARE(r.edt(), QStringLiteral("ga"));
    QCOMPARE(r.sve(), QStringLiteral("Katze"));
    QCOMPARE(s->quiz().pos(), 3);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(2, 3));

    r.app.dialogs.expectBox("information");
    // The arrow key reaches the list by another way than the mouse and must bring the same box,
    // the second one counted below.
    QTest::keyClick(control<QListWidget>(s, "ListBox1"), Qt::Key_Down);
    QCOMPARE(r.app.dialogs.boxes.size(), 2);

    // The quiz goes on where it was.
    QTest::keyClicks(control<QLineEdit>(s, "edtFOR"), "to");
    // The field still held "ga", and "to" completes it to "gato". answer() would not do here, as
    // it empties the field first and would hide a lost beginning.
    QTest::keyClick(control<QLineEdit>(s, "edtFOR"), Qt::Key_Return);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
    VERIFY_DIALOGS(r.app.dialogs);
}

// Draws ten of twelve pairs spread over two lists, with three mistakes, then the re-asking round
// and a new draw. It covers the numbering of the pool across lists and the limit of ten.
void TestRehearsal::tenRandomSevenRight()
{
    Rehearsal r;
    // Twelve pairs over lists 1 and 3; each native word names its list and slot.
    QVector<Pair> first, third;
    for (int slot = 1; slot <= 5; ++slot)
        first.append({"eins" + QByteArray::number(slot), "one" + QByteArray::number(slot)});
    for (int slot = 1; slot <= 7; ++slot)
        third.append({"drei" + QByteArray::number(slot), "three" + QByteArray::number(slot)});
    r.data(2, 1, first);
    // data() has written list 1 and set the selection; this adds list 3 to the same language. Pool
    // entries 1 to 5 are then the slots of list 1, and 6 to 12 are slots 1 to 7 of list 3.
    putPairs(2, 3, third);
    r.total(12);
    // Pool entry 8 is slot 3 of list 3.
    r.random.queue({8, 1, 12, 5, 6, 2, 9, 11, 3, 7});
    r.open(r.f7);
    TenPairRehearsal* s = r.f7;
    // The pool counts all twelve pairs, while the run is cut to ten questions.
    QCOMPARE(s->drawn().total(), 12);
    QCOMPARE(s->runCount(), 10);
    QCOMPARE(r.sve(), QStringLiteral("drei3"));

    // Questions 2, 5 and 9 wrong.
    QStringList asked;
    QStringList wrongNatives;
    for (int p = 1; p <= 10; ++p) {
        const QString native = r.sve();
        asked << native;
        // The right word follows from the question, for example "drei3" gives "three3", so the
        // loop needs no second table. The wrong answers are the same words in capitals, such as
        // "THREE1".
        const QString expected = QString(native).replace("eins", "one").replace("drei", "three");
        const bool wrong = p == 2 || p == 5 || p == 9;
        if (wrong)
            wrongNatives << native;
        r.answer(wrong ? expected.toUpper() : expected);
        // After the tenth answer the message line holds the result instead of the count, so the
        // running state is checked for the first nine.
        if (p < 10) {
            QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(p, 10));
            QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), -1);
        }
    }
    QCOMPARE(asked, (QStringList{"drei3", "eins1", "drei7", "eins5", "drei1", "eins2", "drei4", "drei6",
                                 "eins3", "drei2"}));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(7, 10));
    QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kWrong);
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 10);
    // Row 4 is question 5, one of the three wrong ones. It shows the answer as given, in capitals,
    // with the marker.
    QCOMPARE(control<QListWidget>(s, "ListBox1")->item(4)->text(),
             line("drei1", "THREE1", list_line::kWrong));
    QCOMPARE(control<QListWidget>(s, "ListBox1")->item(5)->text(), line("eins2", "one2"));
    // Question 9 was the last wrong one, so row 8 is selected, and its question eins3 gives the
    // "one3" shown in the field.
    QCOMPARE(selectedRow(control<QListWidget>(s, "ListBox1")), 8);
    QCOMPARE(r.edt(), QStringLiteral("one3"));
    r.click(4);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral("Nicht richtig. Fazit ist oben gezeigt."));

    r.proceed("Falsche Antworten wieder abhören", true);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 3));
    for (int p = 1; p <= 3; ++p) {
        // The three wrong questions come back as eins1, drei1, eins3, in the order they were first
        // asked.
        QCOMPARE(r.sve(), wrongNatives[p - 1]);
        r.answer(QString(wrongNatives[p - 1]).replace("eins", "one").replace("drei", "three"));
    }
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));

    // Ten newly drawn pairs.
    r.random.queue({12, 11, 10, 9, 8, 7, 6, 5, 4, 3});
    // The restart takes a new draw from the queue: entry 12 comes first, which is slot 7 of list
    // 3, so the first question is drei7.
    r.proceed("Wieder anfangen", true);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(0, 10));
    QCOMPARE(r.sve(), QStringLiteral("drei7"));
    // The round is back to ten questions after the one of three.
    QCOMPARE(s->quiz().n(), 10);
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::emptyRunChangesNothing_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("TForm5, empty list") << true;
    QTest::newRow("TForm7, empty language") << false;
}

// The main menu never opens these runs; should it happen all the same, nothing
// is asked and nothing is read.
void TestRehearsal::emptyRunChangesNothing()
{
    QFETCH(bool, list);
    Rehearsal r;
    r.data(1, 4, {});
    r.total(10);  // the menu's count no longer matches the file
    r.open(r.twin(list));
    RehearsalScreen* s = r.screen;
    // The run follows what the file holds, nothing, and not the ten pairs the selection claims.
    QCOMPARE(s->runCount(), 0);
    QCOMPARE(r.sve(), QString());
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), kAskAll);
    // Without the file a read would fail with an error box.
    QVERIFY(QFile::remove(word_list::fileName(1)));
    // Two answers, so that a step forward at either press would show in the position or as a line
    // in the list.
    r.answer("x");
    r.answer("y");
    QCOMPARE(s->quiz().pos(), 1);
    QCOMPARE(s->quiz().state(), Quiz::Asking);
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), kAskAll);
    VERIFY_DIALOGS(r.app.dialogs);
}

// A word-list file that goes away during a run is reported, and the answer
// can be given again once it is back.
void TestRehearsal::failingReadLosesNothing()
{
    // The file is there for the first two answers and taken away before the last one, which has to
    // be judged. The failure must leave the run at that question with nothing lost.
    Rehearsal r;
    r.data(1, 5, kAnimals);
    r.random.forceOrder({2, 3, 1});
    r.open(r.f5);
    r.answer("perro");
    r.answer("gato");
    // The content is kept in memory so that exactly the same file can be put back and the run
    // finished against it.
    const QByteArray bytes = fileBytes(word_list::fileName(1));
    QVERIFY(QFile::remove(word_list::fileName(1)));

    r.app.dialogs.expectBox("error");
    r.answer("casa");
    QCOMPARE(r.app.dialogs.boxes.last().text, QStringLiteral("File not found."));
    // Still at question 3, with two lines in the list: the failed answer is neither counted nor
    // added, or giving it again would enter it twice.
    QCOMPARE(r.f5->quiz().pos(), 3);
    QCOMPARE(control<QListWidget>(r.f5, "ListBox1")->count(), 2);
    QCOMPARE(r.edt(), QStringLiteral("casa"));

    writeBytes(word_list::fileName(1), bytes);
    // Enter alone, without typing: the word kept in the field must be enough to finish the run.
    QTest::keyClick(control<QLineEdit>(r.f5, "edtFOR"), Qt::Key_Return);
    QCOMPARE(control<QLabel>(r.f5, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
    QCOMPARE(linesOf(control<QListWidget>(r.f5, "ListBox1")),
             (QStringList{line("Hund", "perro"), line("Katze", "gato"), line("Haus", "casa")}));
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::failedRestartKeepsTheResult_data()
{
    workedExample_data();
}

// The lines shown are still reviewed against the pairs they were judged by.
void TestRehearsal::failedRestartKeepsTheResult()
{
    // A restart that cannot read the pairs must leave the old run whole, meaning its lines, its
    // state and the pairs behind the lines, so that the review goes on as before.
    QFETCH(bool, list);
    Rehearsal r;
    r.openAnimals(list, {2, 3, 1});
    r.answer("perro");
    r.answer("gato");
    r.answer("casa");
    QCOMPARE(control<QLabel>(r.screen, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
    const QStringList result = linesOf(control<QListWidget>(r.screen, "ListBox1"));

    const QByteArray bytes = fileBytes(word_list::fileName(1));
    QVERIFY(QFile::remove(word_list::fileName(1)));
    // This order differs from the {2, 3, 1} on show. Had the failed restart already taken it over,
    // row 0 would be reviewed as Haus and not as Hund.
    if (list)
        r.random.forceOrder({1, 2, 3});
    r.app.dialogs.answerConfirm(true);
    r.app.dialogs.expectBox("error");
    control<QPushButton>(r.screen, "buttNEXT")->click();
    // Both boxes in their order: the question is confirmed first, and the read fails after that.
    QCOMPARE(r.app.dialogs.texts(), (QStringList{"Wieder anfangen", "File not found."}));
    QCOMPARE(r.screen->quiz().state(), Quiz::Finished);
    QCOMPARE(linesOf(control<QListWidget>(r.screen, "ListBox1")), result);

    writeBytes(word_list::fileName(1), bytes);
    r.click(0);
    QCOMPARE(r.sve(), QStringLiteral("Hund"));
    QCOMPARE(r.edt(), QStringLiteral("perro"));
    r.click(2);
    QCOMPARE(r.sve(), QStringLiteral("Haus"));
    QCOMPARE(control<QLabel>(r.screen, "lblMESS")->text(), QStringLiteral("Richtig!"));
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::menuMidRunStartsAfresh_data()
{
    twinRows();
}

// Leaves by the menu after two answers and half a word, then shows the screen again. Nothing of
// the broken-off run may remain, neither lines nor count nor typed text.
void TestRehearsal::menuMidRunStartsAfresh()
{
    QFETCH(bool, list);
    Rehearsal r;
    RehearsalScreen* s = r.openAnimals(list, {2, 3, 1});
    r.answer("perro");
    r.answer("gato");
    QTest::keyClicks(control<QLineEdit>(s, "edtFOR"), "ca");

    const int reseeds = r.random.reseeds;
    control<QPushButton>(s, "buttMENU")->click();
    QCOMPARE(r.app.shell->current(), static_cast<Screen*>(r.app.screen<MainMenu>()));
    r.order(list, {1, 3, 2});
    r.open(s);
    // Showing the screen reseeds the random source exactly once, so a later show does not repeat
    // the order of the earlier one by its seed.
    QCOMPARE(r.random.reseeds, reseeds + 1);
    QCOMPARE(s->quiz().pos(), 1);
    QCOMPARE(s->quiz().entryOf(1), 1);
    QCOMPARE(r.sve(), QStringLiteral("Haus"));
    QCOMPARE(r.edt(), QString());
    QCOMPARE(control<QListWidget>(s, "ListBox1")->count(), 0);
    // A run opened from the menu greets with kAskAll, unlike a restart on the screen, which shows
    // the count from zero.
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), kAskAll);
    QCOMPARE(r.focus(), control<QLineEdit>(s, "edtFOR"));
    r.answer("casa");
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), askedLine(1, 3));
    VERIFY_DIALOGS(r.app.dialogs);
}

// Judged exactly as ever; the result and the review of a wrong line show the
// answer above the right word, the differences marked, under the message line
// in the words' size, and say it to a screen reader.
void TestRehearsal::nearMissShownAtTheReview_data()
{
    twinRows();
}

// Covers the comparison of a nearly right answer with the right word: its wording, its place on
// the screen and when it goes away. Of the three answers one is right, one has a wrong capital and
// one a blank too many.
void TestRehearsal::nearMissShownAtTheReview()
{
    QFETCH(bool, list);
    Rehearsal r;
    r.openAnimals(list, {1, 2, 3});  // casa, perro, gato
    QLabel* difference = control<QLabel>(r.screen, "lblUNTERSCHIED");
    QPushButton* knew = control<QPushButton>(r.screen, "buttGEWUSST");
    // Hidden while asking, as it would give away the right word.
    QVERIFY(difference->isHidden());
    r.answer("casa");
    r.answer("Perro");
    r.answer("gato ");
    QCOMPARE(control<QLabel>(r.screen, "lblMESS")->text(), score(1, 3));
    // At once for the last wrong answer, where the eye already is: in the
    // words' font, under the message line, above the list's first line.
    QVERIFY(difference->isVisibleTo(r.screen));
    QCOMPARE(difference->accessibleDescription(), QStringLiteral("gato mit einem Leerzeichen am Ende"));
    QCOMPARE(difference->toolTip(), QStringLiteral("Fast richtig: Leerzeichen am Ende"));
    // A blank at the end of a word cannot be seen, so the label draws the sign U+2423 in its
    // place.
    QVERIFY2(difference->text().contains(QStringLiteral("\u2423")), qPrintable(difference->text()));
    QCOMPARE(difference->font().pixelSize(), control<QLabel>(r.screen, "lblSVE")->font().pixelSize());
    QListWidget* lines = control<QListWidget>(r.screen, "ListBox1");
    // visualItemRect() is given in the viewport's coordinates. The corner is mapped to the screen,
    // so that the rectangle can be compared with the geometry of the label and the button.
    const QRect firstLine(lines->viewport()->mapTo(r.screen, lines->visualItemRect(lines->item(0)).topLeft()),
                          lines->visualItemRect(lines->item(0)).size());
    for (QWidget* w : {static_cast<QWidget*>(difference), static_cast<QWidget*>(knew)}) {
        // Both widgets must lie below the message line and inside the list's own frame, yet clear
        // of its first line. This holds because the list's viewport starts lower while they are
        // shown.
        QVERIFY(w->geometry().top() >= control<QLabel>(r.screen, "lblMESS")->geometry().bottom());
        QVERIFY(lines->geometry().contains(w->geometry()));
        QVERIFY2(!w->geometry().intersects(firstLine), qPrintable(w->objectName()));
    }
    QVERIFY(knew->isVisibleTo(r.screen));

    r.click(1);
    QCOMPARE(r.edt(), QStringLiteral("perro"));
    QCOMPARE(difference->accessibleDescription(), QStringLiteral("Perro statt perro: P groß statt klein"));
    QCOMPARE(difference->toolTip(), QStringLiteral("Fast richtig: Groß-/Kleinschreibung"));
    // The label holds markup, and ">P<" means that the letter stands alone between two tags: just
    // the differing letter is marked, not the whole word.
    QVERIFY2(difference->text().contains(QStringLiteral(">P<")), qPrintable(difference->text()));
    // A right line has nothing to compare; the room stays, so no line moves.
    const QRect room = lines->viewport()->geometry();
    r.click(0);
    QVERIFY(difference->isHidden());
    QVERIFY(knew->isHidden());
    // The viewport keeps its place between a wrong and a right line, so a line does not move away
    // under the mouse during the review.
    QCOMPARE(lines->viewport()->geometry(), room);
    // The re-asking run asks both again, as before, with the list's whole height.
    r.proceed(Quiz::kAskAgain, true);
    QVERIFY(difference->isHidden());
    // runCount() remains the size of the run as drawn, 3, while n() is the size of the current
    // round, 2.
    QCOMPARE(r.screen->runCount(), 3);
    QCOMPARE(r.screen->quiz().n(), 2);
    // The top of the viewport moves up again, which shows that the room for the comparison is
    // given back once asking goes on.
    QVERIFY(lines->viewport()->geometry().top() < room.top());
}

// A wrong word is no near miss: shown whole against the right one, and
// never counted as known.
void TestRehearsal::wrongWordShownWhole()
{
    Rehearsal r;
    r.data(1, 5, {{"Hund", "perro"}});
    r.open(r.f5);
    r.answer("gato");
    QLabel* difference = control<QLabel>(r.screen, "lblUNTERSCHIED");
    QVERIFY(difference->isVisibleTo(r.screen));
    QCOMPARE(difference->accessibleDescription(), QStringLiteral("gato statt perro"));
    // The tool tip names the kind of near miss. A different word has none, so the tip is empty,
    // and the button to count it as known is not offered either.
    QVERIFY(difference->toolTip().isEmpty());
    QVERIFY(control<QPushButton>(r.screen, "buttGEWUSST")->isHidden());
    // The judging itself has written one answer, and showing the comparison has added nothing to
    // it.
    QCOMPARE(history::load(here()).answers.size(), 1);
    VERIFY_DIALOGS(r.app.dialogs);
}

void TestRehearsal::knewItCorrectsTheMemoryOnly_data()
{
    twinRows();
}

// "Doch gewusst" appends the answer as the judging wrote it, right this
// time; pressed again it appends it wrong again. The result stays as judged.
void TestRehearsal::knewItCorrectsTheMemoryOnly()
{
    QFETCH(bool, list);
    Rehearsal r;
    RehearsalScreen* s = r.openAnimals(list, {1, 2, 3});  // casa, perro, gato
    r.answer("casa");
    r.answer("Perro");
    r.answer("pez");
    // The answers as the judging wrote them, read back from the file. The corrections are compared
    // against this state further down.
    const QList<history::Answer> judged = history::load(here()).answers;
    QCOMPARE(judged.size(), 3);
    QPushButton* knew = control<QPushButton>(s, "buttGEWUSST");
    QVERIFY(knew->isHidden());  // the last wrong answer is another word

    r.click(1);
    QVERIFY(knew->isVisibleTo(s));
    QCOMPARE(knew->text(), RehearsalScreen::kKnewIt);
    const QStringList lines = linesOf(control<QListWidget>(s, "ListBox1"));
    // Run again after a correction to show that it reaches the history and not the result: the
    // lines, the message, the count of two wrong answers and the offer stay as judged.
    const auto unchanged = [&] {
        QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")), lines);
        QCOMPARE(control<QLabel>(s, "lblMESS")->text(),
                 list ? QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")
                      : QStringLiteral("Nicht richtig. Fazit ist oben gezeigt."));
        QCOMPARE(colourOf(control<QLabel>(s, "lblMESS")), kWrong);
        QCOMPARE(s->quiz().wrongCount(), 2);
        QCOMPARE(s->quiz().offer(), Quiz::kAskAgain);
    };
    // Alt+G, then the button, then Alt+G: known, taken back, known again.
    QTest::keyClick(r.app.shell.get(), Qt::Key_G, Qt::AltModifier);
    // Has to wait: the Alt key clicks a Qt button with an animation, and its click arrives a
    // moment later. knew->click() below acts at once and needs no waiting.
    QTRY_COMPARE(knew->text(), RehearsalScreen::kKnewItBack);
    unchanged();
    knew->click();
    QCOMPARE(knew->text(), RehearsalScreen::kKnewIt);
    QTest::keyClick(r.app.shell.get(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(knew->text(), RehearsalScreen::kKnewItBack);
    unchanged();
    // Both start as copies of the second judged answer, Hund, and differ from each other only in
    // the verdict, so a correction must repeat the other fields unchanged.
    history::Answer right = judged[1], wrong = judged[1];
    right.right = true;
    QCOMPARE(wrong.native, QByteArray("Hund"));
    QVERIFY(!wrong.right);
    // One record for each press: known, taken back, known again. They are appended behind the
    // three judged answers, which stay as they were written.
    const QList<history::Answer> corrections{right, wrong, right};
    QCOMPARE(history::load(here()).answers, judged + corrections);

    // Another line, and back: the button says what the line's next press does.
    r.click(0);
    // Row 0 was answered right, so there is nothing to correct. Coming back to row 1 must still
    // find the last state of its correction.
    QVERIFY(knew->isHidden());
    r.click(1);
    QCOMPARE(knew->text(), RehearsalScreen::kKnewItBack);
    // The wrong answers are asked again, the corrected one too; the new run
    // has nothing to correct.
    r.proceed(Quiz::kAskAgain, true);
    // Hund is asked again although it was marked as known, since the round follows the judging and
    // not the correction.
    QCOMPARE(s->quiz().n(), 2);
    QVERIFY(knew->isHidden());
    // Three judged answers and three corrections; starting the new round writes nothing.
    QCOMPARE(history::load(here()).answers.size(), 6);

    // A correction that cannot be written says so and offers itself again.
    r.answer("Perro");
    r.answer("gato");
    // The round of two adds its two answers to the six. "Perro" is wrong a second time and is the
    // last wrong answer, so the button is offered at once.
    QCOMPARE(history::load(here()).answers.size(), 8);
    QVERIFY(knew->isVisibleTo(s));
    QVERIFY(QFile::remove(QString::fromLatin1(history::kFileName)));
    // A folder with the file's name makes opening the file for writing fail.
    QVERIFY(QDir().mkdir(QString::fromLatin1(history::kFileName)));
    r.app.dialogs.expectBox("error");
    knew->click();
    VERIFY_DIALOGS(r.app.dialogs);
    // The text must not change to the taking back, because nothing was written that could be taken
    // back.
    QCOMPARE(knew->text(), RehearsalScreen::kKnewIt);
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(1, 2));
}

void TestRehearsal::askedTheOtherWay_data()
{
    twinRows();
}

// "<language> → Deutsch": the foreign word asked where the German one
// stood, the German word typed and judged exactly, the lines foreign word
// first, the wrong answers asked again; the history has the pairs as they are.
void TestRehearsal::askedTheOtherWay()
{
    QFETCH(bool, list);
    Rehearsal r;
    // Set before openAnimals(), as showing the screen reads the selection. data() inside it
    // touches neither the name nor the direction, so both survive.
    r.app.selection().languageName = "Spanisch";
    r.app.selection().directions[0] = Direction::ToNative;
    RehearsalScreen* s = r.openAnimals(list, {2, 3, 1});
    QCOMPARE(control<QLabel>(s, "lblKAPITEL")->text(),
             list ? QStringLiteral(" Spanisch → Deutsch: ") + cp1252::decode(r.app.selection().listName)
                  : QStringLiteral(" Spanisch → Deutsch: 10 zufällige."));
    QCOMPARE(control<QLineEdit>(s, "edtFOR")->accessibleName(), QStringLiteral("Antwort auf Deutsch"));
    QCOMPARE(r.sve(), QStringLiteral("perro"));
    r.answer("Hund");
    QCOMPARE(r.sve(), QStringLiteral("gato"));
    // The blank at the end makes this one wrong: the German word is judged as exactly as the
    // foreign one.
    r.answer("Katze ");
    QCOMPARE(r.sve(), QStringLiteral("casa"));
    // The bracket keys work in this direction too.
    QTest::keyClicks(control<QLineEdit>(s, "edtFOR"), "[");
    QCOMPARE(r.edt(), QStringLiteral("Ç"));
    // answer() empties the field first, so the "Ç" typed for the check above does not get into
    // this word.
    r.answer("Haus");
    // In line() the asked word comes first, so in this direction the foreign word takes the first
    // place and the typed German word the second.
    QCOMPARE(linesOf(control<QListWidget>(s, "ListBox1")),
             (QStringList{line("perro", "Hund"), line("gato", "Katze ", list_line::kWrong),
                          line("casa", "Haus")}));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), score(2, 3));
    QCOMPARE(r.sve(), QStringLiteral("gato"));
    QCOMPARE(r.edt(), QStringLiteral("Katze"));
    QCOMPARE(control<QLabel>(s, "lblUNTERSCHIED")->accessibleDescription(),
             QStringLiteral("Katze mit einem Leerzeichen am Ende"));
    r.click(0);
    QCOMPARE(r.sve(), QStringLiteral("perro"));
    QCOMPARE(r.edt(), QStringLiteral("Hund"));
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral("Richtig!"));

    // The history keeps the German word first in either direction, and for the wrong answer it has
    // the stored "Katze", not the typed word with its blank. The verdict prints as 1 or 0.
    QStringList written;
    for (const history::Answer& a : history::load(here()).answers)
        written << QStringLiteral("%1 %2 %3").arg(QString(a.native), QString(a.foreign)).arg(a.right);
    QCOMPARE(written, (QStringList{"Hund perro 1", "Katze gato 0", "Haus casa 1"}));

    r.proceed(Quiz::kAskAgain, true);
    // The re-asking round keeps the direction: the foreign word is the question once more.
    QCOMPARE(r.sve(), QStringLiteral("gato"));
    r.answer("Katze");
    QCOMPARE(control<QLabel>(s, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));

    // Asked the usual way again, the next show is as ever.
    control<QPushButton>(s, "buttMENU")->click();
    // Changed between two shows of the same screen, to see that the heading and the field's
    // accessible name are set anew at each show.
    r.app.selection().directions[0] = Direction::ToForeign;
    r.order(list, {2, 3, 1});
    r.open(s);
    QCOMPARE(r.sve(), QStringLiteral("Hund"));
    QVERIFY(!control<QLabel>(s, "lblKAPITEL")->text().contains(QStringLiteral("→")));
    QCOMPARE(control<QLineEdit>(s, "edtFOR")->accessibleName(),
             QStringLiteral("Antwort in der Fremdsprache"));
}

void TestRehearsal::judgedRunsGoToTheHistory_data()
{
    twinRows();
}

// Every judging appends its answers, the re-asking run's too; a history that
// cannot be written leaves the result on show and says why.
void TestRehearsal::judgedRunsGoToTheHistory()
{
    QFETCH(bool, list);
    Rehearsal r;
    r.openAnimals(list, {1, 2, 3});
    r.answer("casa");
    r.answer("perro");
    // One letter too many, so that a re-asking round follows and its judging can be seen in the
    // history as well.
    r.answer("gatto");
    r.proceed(Quiz::kAskAgain, true);
    r.answer("gato");
    const history::Read read = history::load(here());
    QCOMPARE(read.badLines, QList<int>{});
    QStringList lines;
    for (const history::Answer& a : read.answers)
        lines << QStringLiteral("%1 %2 %3").arg(a.language).arg(QString(a.native)).arg(a.right);
    // Katze appears twice, wrong from the first round and right from the second: the later answer
    // is added and does not replace the earlier one.
    QCOMPARE(lines, (QStringList{"1 Haus 1", "1 Hund 1", "1 Katze 0", "1 Katze 1"}));

    // A folder where the file should be: the result first, then the box.
    QFile::remove(here().historyPath());
    QVERIFY(QDir().mkdir(here().historyPath()));
    // The order 3, 2, 1 asks Katze, Hund, Haus, which the answers gato, perro, casa below follow.
    r.order(list, {3, 2, 1});
    r.proceed(Quiz::kRestart, true);
    // The box is expected once, for the whole run: the history is written at the judging after the
    // third answer, not after the first two.
    r.app.dialogs.expectBox("error");
    r.answer("gato");
    r.answer("perro");
    r.answer("casa");
    VERIFY_DIALOGS(r.app.dialogs);
    // The failed writing must not spoil the outcome: the run still counts as finished and right on
    // the screen.
    QCOMPARE(control<QLabel>(r.screen, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
    QCOMPARE(r.app.dialogs.boxes.last().text,
             QStringLiteral(
                 "Der Lernverlauf konnte nicht geschrieben werden: lernverlauf.tsv: Zugriff verweigert"));
}

QTEST_MAIN(TestRehearsal)
#include "test_rehearsal.moc"
