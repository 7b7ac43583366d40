// The progress screen offscreen through the real shell: reached from the main
// menu by its button and its key, its charts read as numbers, back by
// "&Menü", and nothing written to the folder it reads.

#include "fixture.h"
#include "model/history_file.h"
#include "model/word_lists.h"
#include "screens/main_menu.h"
#include "screens/progress.h"
#include "screens/progress_charts.h"
#include "common/look.h"
#include "support/controls.h"
#include "test_app.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

const QDate kToday(2026, 12, 16);  // a Wednesday, in week 51

QDateTime noon(int days)
{
    return QDateTime(kToday.addDays(days), QTime(12, 0), Qt::OffsetFromUTC, 3600);
}

// "Tiere": Hund never answered, Katze right ten days ago (overdue), Maus
// right today (due in three days). Katze stands in list 2 as well.
void folderWithHistory()
{
    putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}, {"Maus", "raton"}});
    putPairs(1, 2, {{"Katze", "gato"}});
    here().makeSettings();
    word_lists::rename(here(), 1, 1, "Tiere");
    history::append(here(), {history::Answer::at(noon(-10), 1, "Katze", "gato", true),
                             history::Answer::at(noon(-10).addSecs(60), 1, "Katze", "gato", false),
                             history::Answer::at(noon(0), 1, "Maus", "raton", true)});
}

ProgressScreen* progressScreen(TestApp& app)
{
    app.shell->clock().set(QDateTime(kToday, QTime(12, 0)));
    return app.screen<ProgressScreen>();
}

QString description(QWidget* chart)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(chart);
    return a ? a->text(QAccessible::Description) : QString();
}

// The pixels of the colour in the widget, painted.
int pixels(QWidget* w, const QColor& colour)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void wayInAndBack_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button") << false;
        QTest::newRow("Alt+F") << true;
    }

    void wayInAndBack()
    {
        QFETCH(bool, byKey);
        TestApp app;
        folderWithHistory();
        ProgressScreen* p = progressScreen(app);
        MainMenu* m = app.screen<MainMenu>();
        app.shell->handOver(m);
        QPushButton* way = control<QPushButton>(m, "buttFORTSCHRITT");
        if (byKey)
            QTest::keyClick(app.shell.get(), Qt::Key_F, Qt::AltModifier);
        else
            QTest::mouseClick(way, Qt::LeftButton);
        QTRY_COMPARE(app.shell->current(), p);  // an accelerator clicks after its animation
        QCOMPARE(control<QLabel>(p, "lblKAPITEL")->text(), QStringLiteral(" Fortschritt: Sprache A"));
        QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>(p, "buttMENU"));

        // Each chart reads as a chart: its title, then the numbers it draws.
        const struct {
            const char* name;
            QString title;
            QString numbers;
        } charts[] = {
            {"chartLISTEN", "Stand der Listen",
             "Tiere: 1 neu, 2 in Arbeit, 0 sicher. Liste: 2: 0 neu, 1 in Arbeit, 0 sicher."},
            {"chartFAELLIG", "Fällig in den nächsten 30 Tagen",
             "Fällig: heute 1 Paar (mit überfälligen), Sa 19.12. 1 Paar; an den übrigen Tagen keins."},
            {"chartWOCHEN", "Antworten je Woche",
             "KW 40 (28.09.–04.10.): keine Antworten. KW 41 (05.10.–11.10.): keine Antworten. "
             "KW 42 (12.10.–18.10.): keine Antworten. KW 43 (19.10.–25.10.): keine Antworten. "
             "KW 44 (26.10.–01.11.): keine Antworten. KW 45 (02.11.–08.11.): keine Antworten. "
             "KW 46 (09.11.–15.11.): keine Antworten. KW 47 (16.11.–22.11.): keine Antworten. "
             "KW 48 (23.11.–29.11.): keine Antworten. KW 49 (30.11.–06.12.): 1 richtig, 1 falsch. "
             "KW 50 (07.12.–13.12.): keine Antworten. KW 51 (14.12.–20.12.): 1 richtig, 0 falsch."},
        };
        for (const auto& c : charts) {
            QWidget* chart = control<QWidget>(p, c.name);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(chart);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Chart);
            QCOMPARE(a->text(QAccessible::Name), c.title);
            QCOMPARE(a->text(QAccessible::Description), c.numbers);
        }

        // The first Enter leads back, to the menu as it was left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(app.shell->current(), m);
        if (!byKey)
            QTRY_COMPARE(QApplication::focusWidget(), way);

        // Each showing reads again: another language, its own bars.
        app.dialogs.expectBox("message");  // the menu makes bu2.dat and says so
        QTest::mouseClick(control<QRadioButton>(m, "opt2"), Qt::LeftButton, {}, QPoint(8, 16));
        QVERIFY(control<QRadioButton>(m, "opt2")->isChecked());
        QTest::mouseClick(way, Qt::LeftButton);
        QCOMPARE(control<QLabel>(p, "lblKAPITEL")->text(), QStringLiteral(" Fortschritt: Sprache B"));
        QCOMPARE(description(control<QWidget>(p, "chartLISTEN")),
                 QStringLiteral("Keine Liste dieser Sprache enthält Wörter."));
        QCOMPARE(description(control<QWidget>(p, "chartFAELLIG")),
                 QStringLiteral("In den nächsten 30 Tagen ist kein Paar fällig."));
        QVERIFY(description(control<QWidget>(p, "chartWOCHEN"))
                    .endsWith("KW 51 (14.12.–20.12.): keine Antworten."));
        control<QPushButton>(p, "buttMENU")->click();
        QCOMPARE(app.shell->current(), m);
        VERIFY_DIALOGS(app.dialogs);
    }

    // Asked foreign → German, the title and every chart's name say so, and
    // the numbers are that way's; back the other way, as before.
    void theOtherDirectionSaysSo()
    {
        TestApp app;
        folderWithHistory();
        history::append(here(),
                        {history::Answer::at(noon(-1), 1, "Hund", "perro", false, Direction::ToNative)});
        ProgressScreen* p = progressScreen(app);
        MainMenu* m = app.screen<MainMenu>();
        app.shell->handOver(m);
        control<QPushButton>(m, "buttRICHTUNG")->click();
        control<QPushButton>(m, "buttFORTSCHRITT")->click();
        QCOMPARE(app.shell->current(), p);
        QCOMPARE(control<QLabel>(p, "lblKAPITEL")->text(),
                 QStringLiteral(" Fortschritt: Sprache A → Deutsch"));
        const std::pair<const char*, const char*> names[] = {
            {"chartLISTEN", "Stand der Listen"},
            {"chartFAELLIG", "Fällig in den nächsten 30 Tagen"},
            {"chartWOCHEN", "Antworten je Woche"},
        };
        for (const auto& [name, title] : names)
            QCOMPARE(
                QAccessible::queryAccessibleInterface(control<QWidget>(p, name))->text(QAccessible::Name),
                QString::fromUtf8(title) + QStringLiteral(" (Sprache A → Deutsch)"));
        QCOMPARE(
            description(control<QWidget>(p, "chartLISTEN")),
            QStringLiteral("Tiere: 2 neu, 1 in Arbeit, 0 sicher. Liste: 2: 1 neu, 0 in Arbeit, 0 sicher."));
        QCOMPARE(description(control<QWidget>(p, "chartFAELLIG")),
                 QStringLiteral("Fällig: heute 1 Paar (mit überfälligen); an den übrigen Tagen keins."));
        QVERIFY(description(control<QWidget>(p, "chartWOCHEN"))
                    .endsWith(QStringLiteral("KW 51 (14.12.–20.12.): 0 richtig, 1 falsch.")));

        control<QPushButton>(p, "buttMENU")->click();
        control<QPushButton>(m, "buttRICHTUNG")->click();
        control<QPushButton>(m, "buttFORTSCHRITT")->click();
        QCOMPARE(control<QLabel>(p, "lblKAPITEL")->text(), QStringLiteral(" Fortschritt: Sprache A"));
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>(p, "chartLISTEN"))
                     ->text(QAccessible::Name),
                 QStringLiteral("Stand der Listen"));
        QCOMPARE(
            description(control<QWidget>(p, "chartLISTEN")),
            QStringLiteral("Tiere: 1 neu, 2 in Arbeit, 0 sicher. Liste: 2: 0 neu, 1 in Arbeit, 0 sicher."));
    }

    // Another window judges a run and appends a pair while this one shows the progress.
    void followsTheFiles()
    {
        TestApp app;
        folderWithHistory();
        ProgressScreen* p = progressScreen(app);
        app.shell->handOver(app.screen<MainMenu>());
        control<QPushButton>(app.screen<MainMenu>(), "buttFORTSCHRITT")->click();
        QCOMPARE(app.shell->current(), p);
        history::append(here(), {history::Answer::at(noon(0), 1, "Hund", "perro", false)});
        word_lists::append(here(), 1, 1, {"Pferd", "caballo"});
        QTRY_COMPARE(
            description(control<QWidget>(p, "chartLISTEN")),
            QStringLiteral("Tiere: 1 neu, 3 in Arbeit, 0 sicher. Liste: 2: 0 neu, 1 in Arbeit, 0 sicher."));
        QVERIFY(description(control<QWidget>(p, "chartWOCHEN"))
                    .endsWith(QStringLiteral("KW 51 (14.12.–20.12.): 1 richtig, 1 falsch.")));
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(p, "buttMENU"));
    }

    // Opened straight away, before the main menu made anything.
    void writesNothing_data()
    {
        QTest::addColumn<bool>("lists");
        QTest::newRow("empty folder") << false;
        QTest::newRow("lists without a history") << true;
    }

    void writesNothing()
    {
        QFETCH(bool, lists);
        TestApp app;
        if (lists)
            putPairs(1, 1, {{"Hund", "perro"}});
        const QMap<QString, QByteArray> before = folderBytes();
        ProgressScreen* p = progressScreen(app);
        app.shell->handOver(p);
        QCOMPARE(app.shell->current(), p);
        QVERIFY(app.dialogs.boxes.isEmpty());
        QCOMPARE(folderBytes(), before);
        QCOMPARE(description(control<QWidget>(p, "chartLISTEN")),
                 lists ? QStringLiteral("Liste: 1: 1 neu, 0 in Arbeit, 0 sicher.")
                       : QStringLiteral("Keine Liste dieser Sprache enthält Wörter."));
    }

    // Each bar is painted in its colour: the chart with the history holds
    // more of it than the same chart emptied, whose legend alone is left.
    void chartsDrawTheirBars()
    {
        TestApp app;
        folderWithHistory();
        ProgressScreen* p = progressScreen(app);
        app.shell->handOver(p);
        auto* lists = control<ListsChart>(p, "chartLISTEN");
        auto* due = control<DueChart>(p, "chartFAELLIG");
        auto* weeks = control<WeeksChart>(p, "chartWOCHEN");
        const struct {
            QWidget* chart;
            QColor colour;
            bool drawn;
        } bars[] = {
            {lists, look::colour::standingNew, true},     {lists, look::colour::standingInProgress, true},
            {lists, look::colour::standingSecure, false}, {due, look::colour::dueBar, true},
            {weeks, look::colour::answeredRight, true},   {weeks, look::colour::answeredWrong, true},
        };
        QList<int> full;
        for (const auto& b : bars)
            full << pixels(b.chart, b.colour);
        lists->setBars({});
        due->setDays({}, kToday);
        weeks->setWeeks({}, QDate(2026, 9, 28));
        for (int i = 0; i < int(std::size(bars)); ++i) {
            const int empty = pixels(bars[i].chart, bars[i].colour);
            QVERIFY2(bars[i].drawn ? full[i] > empty : full[i] == empty, qPrintable(QString::number(i)));
        }
    }

    // A full language's 98 lists scroll under the legend, by keys too.
    void manyListsScroll()
    {
        TestApp app;
        for (int list = 1; list <= 98; ++list)
            putPairs(1, list, {{"Wort", QByteArray::number(list)}});
        ProgressScreen* p = progressScreen(app);
        app.shell->handOver(p);
        auto* chart = control<ListsChart>(p, "chartLISTEN");
        QScrollBar* bar = chart->scrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);
        // The last row ends at the bottom once scrolled to the end.
        QCOMPARE(bar->maximum() + bar->pageStep(), 98 * chart->rowHeight());
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(chart, Qt::Key_Up);
        QCOMPARE(bar->value(), bar->maximum() - chart->rowHeight());
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(description(chart).count(QStringLiteral(" neu,")), 98);
        QVERIFY(description(chart).endsWith(QStringLiteral("Liste: 98: 1 neu, 0 in Arbeit, 0 sicher.")));

        // Enter that the chart does not take leads back to the menu.
        app.dialogs.expectBox("message");  // the menu makes agen.dat and says so
        QTest::keyClick(chart, Qt::Key_Return);
        QCOMPARE(app.shell->current(), app.screen<MainMenu>());
        VERIFY_DIALOGS(app.dialogs);
    }

    // The new button sits in the room left of "Än&dern...", overlaps no
    // other control, and its key is no other control's.
    void menuButtonFitsIn()
    {
        TestApp app;
        MainMenu* m = app.screen<MainMenu>();
        app.shell->handOver(m);
        QPushButton* way = control<QPushButton>(m, "buttFORTSCHRITT");
        QCOMPARE(way->geometry(), QRect(344, 376, 128, 40));
        QCOMPARE(way->text(), QStringLiteral("&Fortschritt"));
        QVERIFY(way->isEnabled());
        QVERIFY(way->sizeHint().width() <= way->width());
        const QRect place(way->mapTo(m, QPoint(0, 0)), way->size());
        QSet<QChar> keys;
        for (QWidget* w : m->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<QLabel*>(w))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                const QString text = QString(b->text()).remove(QStringLiteral("&&"));
                const qsizetype at = text.indexOf(u'&');
                if (at >= 0) {
                    const QChar key = text.at(at + 1).toLower();
                    QVERIFY2(!keys.contains(key), qPrintable(b->text()));
                    keys.insert(key);
                }
            }
            if (w != way && w->isVisible())
                QVERIFY2(!QRect(w->mapTo(m, QPoint(0, 0)), w->size()).intersects(place),
                         qPrintable(w->objectName()));
        }
        QVERIFY(keys.contains(u'f'));
    }

    // A week of only wrong answers had answers: its text says how many, as
    // its column shows them; only a week with none says so.
    void weeksTellWrongAnswersFromNone()
    {
        WeeksChart chart(nullptr, QRect(0, 0, 300, 200));
        std::array<progress::Tally, progress::kWeeks> weeks{};
        weeks[0] = {0, 3};
        weeks[1] = {2, 0};
        chart.setWeeks(weeks, QDate(2026, 9, 28));
        QVERIFY2(
            chart.accessibleDescription().startsWith(
                "KW 40 (28.09.–04.10.): 0 richtig, 3 falsch. KW 41 (05.10.–11.10.): 2 richtig, 0 falsch. "
                "KW 42 (12.10.–18.10.): keine Antworten. "),
            qPrintable(chart.accessibleDescription()));
    }
};

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
