// The third run, offscreen through the real screens: a history with past
// dates makes pairs due, the main menu counts them, and the runs over them
// ask exactly those, each pair once, and count down as they are answered.

#include "fixture.h"
#include "model/history_file.h"
#include "screens/learning.h"
#include "screens/info.h"
#include "screens/main_menu.h"
#include "screens/rehearsal.h"
#include "support/controls.h"
#include "test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QMap<QByteArray, QByteArray> kWords = {
    {"Hund", "perro"}, {"Katze", "gato"}, {"Haus", "casa"}, {"Maus", "raton"}, {"Fisch", "pez"}};

// The moment the screens' clock stands at.
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0));

// Hund, Katze and Haus were answered right ten days ago: due (the first
// interval is 3 days). Maus was answered today: not due. Fisch never: new.
// Katze stands in list 2 as well, and is one pair.
void folderWithHistory()
{
    putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}, {"Maus", "raton"}});
    putPairs(1, 2, {{"Haus", "casa"}, {"Katze", "gato"}, {"Fisch", "pez"}});
    here().makeSettings();
    const QDateTime past = kNow.addDays(-10);
    QList<history::Answer> answers;
    for (const char* w : {"Hund", "Katze", "Haus"})
        answers << history::Answer::at(past, 1, w, kWords.value(w), true);
    answers << history::Answer::at(kNow, 1, "Maus", "raton", true);
    history::append(here(), answers);
}

// The whole program with its clock at kNow.
struct DueApp : TestApp {
    DueApp() { shell->clock().set(kNow); }
};

// A click on the button's mark, as the user makes it.
void chooseDue(MainMenu* m)
{
    QRadioButton* due = control<QRadioButton>(m, "optFAELLIG");
    QTest::mouseClick(due, Qt::LeftButton, {}, QPoint(8, due->height() / 2));
    QVERIFY(due->isChecked());
}

// Shows the main menu and waits until "Fällige: N" is counted: a history not
// yet replayed is counted right after the menu's first frame.
[[nodiscard]] bool showMenu(TestApp& app)
{
    MainMenu* m = app.screen<MainMenu>();
    app.shell->handOver(m);
    return QTest::qWaitFor([m] { return !m->countingDue(); });
}

const char kNoCount[] = "the due count did not come";

// Whether a control was painted while the menu still waited for its count.
class PaintedBeforeCount : public QObject {
public:
    PaintedBeforeCount(QWidget* control, const MainMenu* menu) : menu_(menu)
    {
        control->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && menu_->countingDue())
            painted = true;
        return false;
    }

private:
    const MainMenu* menu_;
};

}  // namespace

class TestDue : public QObject {
    Q_OBJECT
private slots:
    void menuCountsTheDuePairs()
    {
        DueApp app;
        QVERIFY2(showMenu(app), kNoCount);
        MainMenu* m = app.screen<MainMenu>();
        QRadioButton* due = control<QRadioButton>(m, "optFAELLIG");
        QCOMPARE(due->text(), QStringLiteral("Fällige: 0"));
        QVERIFY(!due->isEnabled());

        // A history written meanwhile (by another window, say) counts at the next showing.
        folderWithHistory();
        app.shell->handOver(app.screen<InfoScreen>());
        QVERIFY2(showMenu(app), kNoCount);
        QCOMPARE(due->text(), QStringLiteral("Fällige: 3"));
        QVERIFY(due->isEnabled());
        QVERIFY(!due->isChecked());  // only the user selects it
    }

    void countedAfterTheFirstFrame()
    {
        // The menu shows before the history is replayed: the due choice waits,
        // disabled, and counts the language selected when the count runs.
        DueApp app;
        folderWithHistory();
        putPairs(2, 1, {{"Hund", "perro"}});
        MainMenu* m = app.screen<MainMenu>();
        QRadioButton* due = control<QRadioButton>(m, "optFAELLIG");
        const PaintedBeforeCount frame(due, m);
        app.shell->handOver(m);
        QVERIFY(m->countingDue());
        QVERIFY(!due->isEnabled());
        QTRY_COMPARE(due->text(), QStringLiteral("Fällige: 3"));
        QVERIFY(due->isEnabled());
        QVERIFY(!m->countingDue());
        QVERIFY(frame.painted);

        // Another window appends: the next showing waits again. Language 2 is
        // chosen before the count runs, and its count (none due) is the one shown.
        history::append(here(), {history::Answer::at(kNow.addDays(-10), 1, "Fisch", "pez", true)});
        app.shell->handOver(app.screen<InfoScreen>());
        app.shell->handOver(m);
        QVERIFY(m->countingDue());
        control<QRadioButton>(m, "opt2")->click();
        QTRY_VERIFY(!m->countingDue());
        QCOMPARE(due->text(), QStringLiteral("Fällige: 0"));
        QVERIFY(!due->isEnabled());

        // Left before its first frame, the menu counts at its next showing.
        history::append(here(), {history::Answer::at(kNow, 1, "Hund", "perro", true)});
        control<QRadioButton>(m, "opt1")->click();
        app.shell->handOver(app.screen<InfoScreen>());
        QTest::qWait(50);
        QVERIFY(m->countingDue());
        QVERIFY2(showMenu(app), kNoCount);
        QCOMPARE(due->text(), QStringLiteral("Fällige: 3"));  // Katze, Haus, Fisch: Hund was answered now
    }

    void rehearsalAsksExactlyTheDuePairs()
    {
        DueApp app;
        folderWithHistory();
        QVERIFY2(showMenu(app), kNoCount);
        MainMenu* m = app.screen<MainMenu>();
        chooseDue(m);
        control<QPushButton>(m, "buttREHEARSE")->click();
        auto* r = app.screen<DueRehearsal>();
        QCOMPARE(app.shell->current(), r);
        QCOMPARE(control<QLabel>(r, "lblKAPITEL")->text(), QStringLiteral(" Sprache A: 3 fällige."));
        QCOMPARE(r->runCount(), 3);
        QSet<QString> asked;
        for (int i = 0; i < 3; ++i) {
            const QString native = control<QLabel>(r, "lblSVE")->text();
            asked << native;
            QLineEdit* edit = control<QLineEdit>(r, "edtFOR");
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(kWords.value(native.toLatin1())));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QCOMPARE(asked, (QSet<QString>{"Hund", "Katze", "Haus"}));
        QCOMPARE(control<QLabel>(r, "lblMESS")->text(), QStringLiteral(" Prima! Alles richtig!"));
        // Answered today, none is due any more.
        control<QPushButton>(r, "buttMENU")->click();
        QCOMPARE(control<QRadioButton>(m, "optFAELLIG")->text(), QStringLiteral("Fällige: 0"));
        QCOMPARE(history::load(here()).answers.size(), 4 + 3);
    }

    void theChosenDirectionIsCountedAndAsked()
    {
        // Fisch was asked the other way ten days ago: due that way only.
        DueApp app;
        folderWithHistory();
        history::append(
            here(), {history::Answer::at(kNow.addDays(-10), 1, "Fisch", "pez", true, Direction::ToNative)});
        QVERIFY2(showMenu(app), kNoCount);
        MainMenu* m = app.screen<MainMenu>();
        QRadioButton* due = control<QRadioButton>(m, "optFAELLIG");
        QCOMPARE(due->text(), QStringLiteral("Fällige: 3"));
        control<QPushButton>(m, "buttRICHTUNG")->click();
        QTRY_COMPARE(due->text(), QStringLiteral("Fällige: 1"));
        chooseDue(m);
        control<QPushButton>(m, "buttREHEARSE")->click();
        auto* r = app.screen<DueRehearsal>();
        QCOMPARE(r->runCount(), 1);
        QCOMPARE(control<QLabel>(r, "lblSVE")->text(), QStringLiteral("pez"));
        control<QPushButton>(r, "buttMENU")->click();
        control<QPushButton>(m, "buttRICHTUNG")->click();
        QTRY_COMPARE(due->text(), QStringLiteral("Fällige: 3"));
    }

    void learningShowsTheDuePairsAndWritesNothing()
    {
        DueApp app;
        folderWithHistory();
        const QByteArray before = fileBytes(here().historyPath());
        QVERIFY2(showMenu(app), kNoCount);
        MainMenu* m = app.screen<MainMenu>();
        chooseDue(m);
        control<QPushButton>(m, "buttLEARN")->click();
        auto* l = app.screen<DueLearning>();
        QCOMPARE(app.shell->current(), l);
        QCOMPARE(l->runCount(), 3);
        QCOMPARE(fileBytes(here().historyPath()), before);
    }
};

QTEST_MAIN(TestDue)
#include "test_due.moc"
