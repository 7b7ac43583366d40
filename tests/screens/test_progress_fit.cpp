// The progress screen's own schedule, offscreen through the real shell: the
// prediction in words, the fit asked for by "&Anpassen" running in the
// background (the screen answers while it runs, it can be cancelled, its
// result is applied only when better) and the retention re-drawing the due
// chart as it is chosen, kept in wortquell.ini.

#include "fixture.h"
#include "model/folder_settings.h"
#include "model/history_file.h"
#include "model/schedule_fit.h"
#include "review_history.h"
#include "screens/main_menu.h"
#include "screens/progress.h"
#include "screens/progress_charts.h"
#include "support/controls.h"
#include "test_app.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

// Amid the reviews writeReviews makes: due days ahead move with the retention.
const QDate kToday(2026, 1, 14);

ProgressScreen* shown(TestApp& app, QDate today = kToday)
{
    QVector<Pair> pairs;
    for (int i = 0; i < 98; ++i)
        pairs.append({"wort" + QByteArray::number(i), "word" + QByteArray::number(i)});
    putPairs(1, 1, pairs);
    here().makeSettings();
    app.shell->clock().set(QDateTime(today, QTime(12, 0)));
    ProgressScreen* p = app.screen<ProgressScreen>();
    MainMenu* m = app.screen<MainMenu>();
    app.shell->handOver(m);
    control<QPushButton>(m, "buttFORTSCHRITT")->click();
    if (app.shell->current() != p)
        qFatal("the progress screen did not show");
    return p;
}

QString dueNumbers(ProgressScreen* p)
{
    return QAccessible::queryAccessibleInterface(control<QWidget>(p, "chartFAELLIG"))
        ->text(QAccessible::Description);
}

fsrs_fit::Items itemsHere()
{
    return fsrs_fit::Items(schedule_fit::cards(history::contents(here()), 1));
}

}  // namespace

class TestProgressFit : public QObject {
    Q_OBJECT
private slots:
    void fitInTheBackground()
    {
        TestApp app;
        writeReviews(3000, 30);
        // Near the reviews' end, about 150 days after their start.
        ProgressScreen* p = shown(app, QDate(2026, 6, 1));
        const fsrs_fit::Items items = itemsHere();
        QCOMPARE(control<QLabel>(p, "lblVORHERSAGE")->text(),
                 schedule_fit::predictionLine(fsrs_fit::evaluate(fsrs_fit::defaults(), items), items.size()));
        QVERIFY(control<QLabel>(p, "lblVORHERSAGE")->text().startsWith("Vorhersage: im Mittel "));

        auto* fit = control<QPushButton>(p, "buttANPASSEN");
        QCOMPARE(fit->text(), QStringLiteral("&Anpassen"));
        QTest::keyClick(app.shell.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(p->fitting());
        QVERIFY(control<QProgressBar>(p, "progANPASSEN")->isVisible());
        QCOMPARE(fit->text(), QStringLiteral("Abbre&chen"));
        // The screen answers while the fit runs: a timer fires, a retention is chosen and drawn.
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        QTRY_VERIFY(answered);
        const QString due = dueNumbers(p);
        control<QSpinBox>(p, "spinBEHALTEN")->setValue(75);
        QVERIFY(p->fitting());
        QVERIFY(dueNumbers(p) != due);

        QTRY_VERIFY_WITH_TIMEOUT(!p->fitting(), 60000);
        const fsrs::Parameters inForce = FolderSettings::read(here()).schedule(1);
        QCOMPARE(control<QLabel>(p, "lblVORHERSAGE")->text(),
                 "Übernommen.  " +
                     schedule_fit::predictionLine(fsrs_fit::evaluate(inForce.weights, items), items.size()));
        QVERIFY(!control<QProgressBar>(p, "progANPASSEN")->isVisible());
        QCOMPARE(inForce.retention, 0.75);
        QVERIFY(inForce.weights != fsrs::kWeights);
        QCOMPARE(inForce.weights, schedule_fit::run(items, fsrs_fit::defaults()).fitted);

        // Again: the same fit is not better, and nothing is written.
        const QByteArray settings = fileBytes("wortquell.ini");
        fit->click();
        QTRY_VERIFY_WITH_TIMEOUT(!p->fitting(), 60000);
        QVERIFY(control<QLabel>(p, "lblVORHERSAGE")
                    ->text()
                    .startsWith("Die bisherigen Parameter sagen den Verlauf schon am besten voraus."));
        QCOMPARE(fileBytes("wortquell.ini"), settings);
    }

    void cancelled()
    {
        TestApp app;
        writeReviews(3000, 30);
        ProgressScreen* p = shown(app);
        auto* fit = control<QPushButton>(p, "buttANPASSEN");
        fit->click();
        QVERIFY(p->fitting());
        fit->click();
        QTRY_VERIFY_WITH_TIMEOUT(!p->fitting(), 60000);
        QVERIFY(control<QLabel>(p, "lblVORHERSAGE")
                    ->text()
                    .startsWith("Abgebrochen; es gelten weiter die bisherigen Parameter."));
        QCOMPARE(fit->text(), QStringLiteral("&Anpassen"));
        QVERIFY(!QFile::exists("wortquell.ini"));
    }

    // Each step of the retention draws the chart the schedule gives, and is kept.
    void retentionRedrawsTheDueChart()
    {
        TestApp app;
        writeReviews(2, 3);
        ProgressScreen* p = shown(app);
        auto* retention = control<QSpinBox>(p, "spinBEHALTEN");
        QCOMPARE(retention->value(), 90);
        QCOMPARE(retention->minimum(), 70);
        QCOMPARE(retention->maximum(), 97);
        QStringList drawn;
        for (const int percent : {70, 97, 90}) {
            retention->setValue(percent);
            QCOMPARE(FolderSettings::read(here()).schedule(1).retention, percent / 100.0);
            // As a fresh replay under that retention draws it.
            history::Memory memory;
            fsrs::Parameters at;
            at.retention = percent / 100.0;
            memory.setSchedule(1, at);
            memory.replayFile(history::contents(here()));
            const progress::Progress expected = progress::of(here(), 1, memory, {}, kToday);
            DueChart chart(nullptr, {0, 0, 345, 190});
            chart.setDays(expected.due, kToday);
            QCOMPARE(dueNumbers(p),
                     QAccessible::queryAccessibleInterface(&chart)->text(QAccessible::Description));
            drawn << dueNumbers(p);
        }
        QVERIFY(drawn[0] != drawn[1]);
        // Kept: the screen shown again starts from it.
        retention->setValue(80);
        app.shell->handOver(app.screen<MainMenu>());
        control<QPushButton>(app.screen<MainMenu>(), "buttFORTSCHRITT")->click();
        QCOMPARE(retention->value(), 80);
        // Too few reviews: no prediction in words.
        QVERIFY(control<QLabel>(p, "lblVORHERSAGE")->text().isEmpty());
    }

    void damagedParametersAreSaid()
    {
        TestApp app;
        writeReviews(3, 4);
        writeBytes("wortquell.ini", "[Sprache1]\nParameter=0 0 0\n");
        ProgressScreen* p = shown(app);
        QVERIFY(
            control<QLabel>(p, "lblVORHERSAGE")->text().startsWith("wortquell.ini: Parameter in [Sprache1]"));
        QCOMPARE(fileBytes("wortquell.ini"), QByteArray("[Sprache1]\nParameter=0 0 0\n"));
    }
};

QTEST_MAIN(TestProgressFit)
#include "test_progress_fit.moc"
