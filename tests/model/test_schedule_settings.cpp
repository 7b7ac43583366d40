// A language's own schedule: its parameters and retention kept in
// wortquell.ini, read back exactly, damaged entries counted as absent and
// reported, and the replay and the window's memory following them.

#include "fixture.h"
#include "model/folder_settings.h"
#include "model/history.h"
#include "model/history_file.h"
#include "model/learning_memory.h"

#include <QTest>

namespace {

// Unlike the defaults in every parameter the long-term schedule reads.
fsrs::Parameters fitted()
{
    // Twenty-one weights, the number a valid Parameter line holds; the last one is the decay,
    // which the damaged rows below push out of bounds on its own.
    fsrs::Parameters p;
    p.weights = {0.75, 4.6,    8.2,   29.6, 6.47,   0.757,  3.03, 0.0012, 1.79, 0.242, 0.718,
                 1.42, 0.0719, 0.187, 1.64, 0.6014, 1.8729, 0,    0,      0,    0.1};
    p.retention = 0.85;
    return p;
}

history::Answer answer(QDate day, bool right, int language = 1)
{
    // A fixed hour in UTC keeps two answers a whole number of days apart, whatever the time zone
    // of the machine.
    return history::Answer::at(QDateTime(day, QTime(10, 0), Qt::UTC), language, "Haus", "casa", right);
}

}  // namespace

class TestScheduleSettings : public QObject {
    Q_OBJECT
private slots:
    void writtenAndReadBack()
    {
        WorkDir dir;
        const fsrs::Parameters p = fitted();
        // All three settings of language 2 go through one change, so the later comparisons also
        // show that none of them overwrites another.
        FolderSettings::change(here(), [&](FolderSettings& s) {
            s.setDirection(2, Direction::ToNative);
            s.setWeights(2, p.weights);
            s.setRetention(2, p.retention);
        });
        QString problem;
        QCOMPARE(FolderSettings::read(here()).schedule(2, &problem), p);
        QVERIFY(problem.isEmpty());
        // Language 1 was never set, so it still gets the default parameters: a schedule belongs to
        // one language only.
        QCOMPARE(FolderSettings::read(here()).schedule(1), fsrs::Parameters{});
        // The value is stored as the short decimal 0.85; the line break in the pattern rules out
        // further digits after it.
        QVERIFY(fileBytes("wortquell.ini").contains("Behalten=0.85\n"));
        QCOMPARE(FolderSettings::read(here()).direction(2), Direction::ToNative);
    }

    void damagedCountsAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        // Twenty numbers and a trailing space: one short of a full set, so each row below decides
        // by what it appends as the twenty-first.
        const QByteArray good =
            "0.212 1.2931 2.3065 8.2956 6.4133 0.8334 3.0194 0.001 1.8722 0.1666 0.796 "
            "1.4835 0.0614 0.2629 1.6483 0.6014 1.8729 0.5425 0.0912 0.0658 ";
        QTest::newRow("twenty numbers") << "Parameter=" + good << "Parameter";
        QTest::newRow("twenty-two") << "Parameter=" + good + "0.1542 1"
                                    << "Parameter";
        QTest::newRow("not a number") << "Parameter=" + good + "x"
                                      << "Parameter";
        QTest::newRow("nan") << "Parameter=" + good + "nan"
                             << "Parameter";
        QTest::newRow("infinity") << "Parameter=" + good + "inf"
                                  << "Parameter";
        // Count and syntax are right here; only the value in the last place is refused.
        QTest::newRow("decay out of bounds") << "Parameter=" + good + "0.9"
                                             << "Parameter";
        // Split at the spaces this is still twenty-one entries, but the last is written with a
        // decimal comma.
        QTest::newRow("a comma") << "Parameter=" + good + "0,1542"
                                 << "Parameter";
        // Both values are well-formed numbers, so the range alone refuses them; 0.85 in the first
        // test lies inside it.
        QTest::newRow("retention too low") << QByteArray("Behalten=0.5") << "Behalten";
        QTest::newRow("retention too high") << QByteArray("Behalten=0.98") << "Behalten";
        QTest::newRow("retention a word") << QByteArray("Behalten=hoch") << "Behalten";
    }
    void damagedCountsAsAbsent()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        WorkDir dir;
        const QByteArray bytes = "[Sprache3]\n" + line + "\n";
        writeBytes("wortquell.ini", bytes);
        QString problem;
        // One bad entry must not leave a half-filled schedule: the result equals the defaults as a
        // whole.
        QCOMPARE(FolderSettings::read(here()).schedule(3, &problem), fsrs::Parameters{});
        QVERIFY2(problem.startsWith("wortquell.ini: " + key) && problem.contains("[Sprache3]"),
                 qPrintable(problem));
        // Read, never rewritten.
        QCOMPARE(fileBytes("wortquell.ini"), bytes);
        // Language 1 has no section in this file. A missing entry gives no message, and damage in
        // section 3 is not reported for another language.
        QString none;
        FolderSettings::read(here()).schedule(1, &none);
        QVERIFY(none.isEmpty());
    }

    // Stability and difficulty follow the weights, the interval the retention too.
    void replayFollowsTheLanguagesSchedule()
    {
        const QDate d(2026, 3, 2);
        // Both languages get the same words, days and results, so their cards differ only through
        // the schedule and can be compared across languages.
        const QList<history::Answer> answers = {answer(d, true), answer(d.addDays(4), true),
                                                answer(d, true, 2), answer(d.addDays(4), true, 2)};
        history::Memory standard;
        standard.replay(answers);
        history::Memory own;
        // Set before the replay, so that both answers are computed with it; language 2 is left on
        // the defaults.
        own.setSchedule(1, fitted());
        own.replay(answers);
        const history::PairState* a = standard.find(1, "Haus", "casa");
        const history::PairState* b = own.find(1, "Haus", "casa");
        QCOMPARE(a->card, own.find(2, "Haus", "casa")->card);  // the other language as before
        QVERIFY(a->card.stability != b->card.stability);
        QVERIFY(a->card.interval != b->card.interval);
        // The expected card is worked out by hand: a first Good on an empty card with 0 days
        // elapsed, then a second Good 4 days later.
        QCOMPARE(b->card,
                 fsrs::Scheduler(fitted()).next(fsrs::Scheduler(fitted()).next({}, 0, fsrs::Rating::Good), 4,
                                                fsrs::Rating::Good));
        // A lower retention alone: the same memory, a longer interval.
        fsrs::Parameters lower = fitted();
        lower.retention = 0.7;
        history::Memory relaxed;
        relaxed.setSchedule(1, lower);
        relaxed.replay(answers);
        QCOMPARE(relaxed.find(1, "Haus", "casa")->card.stability, b->card.stability);
        QVERIFY(relaxed.find(1, "Haus", "casa")->card.interval > b->card.interval);
    }

    // The window replays again when another process changed the schedule.
    void memoryFollowsTheSettingsFile()
    {
        WorkDir dir;
        const QDate d(2026, 3, 2);
        history::append(here(), {answer(d, true), answer(d.addDays(4), true)});
        LearningMemory memory;
        // Copied by value, because later calls to of() may replay and change the state behind the
        // pointer.
        const fsrs::Card before = memory.of(here()).find(1, "Haus", "casa")->card;
        FolderSettings::change(here(), [](FolderSettings& s) {
            s.setWeights(1, fitted().weights);
            s.setRetention(1, fitted().retention);
        });
        // Nobody tells the memory object about the change; this call to of() has to notice the new
        // settings itself.
        QCOMPARE(memory.of(here()).find(1, "Haus", "casa")->card.interval,
                 fsrs::Scheduler(fitted())
                     .next(fsrs::Scheduler(fitted()).next({}, 0, fsrs::Rating::Good), 4, fsrs::Rating::Good)
                     .interval);
        QVERIFY(memory.of(here()).find(1, "Haus", "casa")->card != before);
        QVERIFY(memory.scheduleProblem(1).isEmpty());
        // This replaces the whole file, so the retention is gone as well, and three numbers are no
        // valid set of weights. Language 1 falls back to the defaults and its card must equal the
        // first one again.
        writeBytes("wortquell.ini", "[Sprache1]\nParameter=1 2 3\n");
        QCOMPARE(memory.of(here()).find(1, "Haus", "casa")->card, before);
        QVERIFY(memory.scheduleProblem(1).contains("Parameter"));
    }
};

QTEST_GUILESS_MAIN(TestScheduleSettings)
#include "test_schedule_settings.moc"
