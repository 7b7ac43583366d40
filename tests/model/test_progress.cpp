// The progress counts from a real data folder and a written history: each
// list's pairs by standing, the due pairs of the coming days, and the
// answers of the last twelve weeks; for either direction, a correction
// counted once.

#include "fixture.h"
#include "model/due_pairs.h"
#include "model/history_file.h"
#include "model/learning_memory.h"
#include "model/progress.h"
#include "model/selection.h"
#include "model/word_lists.h"

#include <QTest>

namespace {

const QDate kToday(2026, 12, 16);  // a Wednesday

// Noon of a day relative to today, written an hour east of UTC.
QDateTime noon(int days)
{
    return QDateTime(kToday.addDays(days), QTime(12, 0), Qt::OffsetFromUTC, 3600);
}

QDateTime at(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

history::Answer answer(const QDateTime& time, const QByteArray& native, const QByteArray& foreign, bool right,
                       int language = 1, Direction direction = Direction::ToForeign)
{
    return history::Answer::at(time, language, native, foreign, right, direction);
}

history::Answer back(const QDateTime& time, const QByteArray& native, const QByteArray& foreign, bool right)
{
    return answer(time, native, foreign, right, 1, Direction::ToNative);
}

progress::Progress progressHere(LearningMemory& memory, int language = 1,
                                Direction direction = Direction::ToForeign)
{
    return progress::of(here(), language, memory.of(here()), memory.answerDays(here()), kToday, direction);
}

}  // namespace

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void standingsAndDueDays()
    {
        WorkDir dir;
        putPairs(1, 1,
                 {{"Hund", "perro"},
                  {"Katze", "gato"},
                  {"Maus", "raton"},
                  {"B\xE4r", "oso"},
                  {"Kuh", "vaca"},
                  {"Fisch", "pez"}});
        putPairs(1, 2, {{"Katze", "gato"}, {"rot", "rojo"}});
        putPairs(1, 5, {{"eins", "uno"}});
        word_lists::rename(here(), 1, 1, "Tiere");
        QList<history::Answer> answers;
        // Right once: three days to the next review, still in progress.
        answers << answer(noon(-10), "Katze", "gato", true)  // overdue since a week
                << answer(noon(0), "Maus", "raton", true)    // due in three days
                << answer(noon(-1), "rot", "rojo", true);    // due in two days
        // Wrong once: due the next day, which is today.
        answers << answer(noon(-1), "Fisch", "pez", false);
        // Right on days 0, 3 and 17: 57 days to the next, secure; one due on
        // the last day of the chart, one the day after it.
        for (int first : {-45, -44})
            for (int step : {0, 3, 17})
                answers << answer(noon(first + step), first == -45 ? "B\xE4r" : "Kuh",
                                  first == -45 ? "oso" : "vaca", true);
        // The same words in another language are another pair.
        answers << answer(noon(-10), "Hund", "perro", true, 2);
        history::append(here(), answers);

        LearningMemory memory;
        QCOMPARE(memory.of(here()).standing(1, "B\xE4r", "oso"), history::Standing::Secure);
        const progress::Progress p = progressHere(memory);
        // The empty lists are left out; Katze counts in both of its lists.
        const QList<progress::ListBar> lists = {
            {1, "Tiere", 1, 3, 2}, {2, "Liste: 2", 0, 2, 0}, {5, "Liste: 5", 1, 0, 0}};
        QCOMPARE(p.lists, lists);
        std::array<int, progress::kDays> due{};
        due[0] = 2;  // Katze once, overdue, and Fisch
        due[2] = 1;
        due[3] = 1;
        due[29] = 1;
        QCOMPARE(p.due, due);
        // What the main menu counts as due today is today's bar.
        QCOMPARE(memory.dueCount(here(), 1, kToday, Direction::ToForeign), p.due[0]);

        const progress::Progress other = progressHere(memory, 2);
        QVERIFY(other.lists.isEmpty());
        QCOMPARE(other.due, (std::array<int, progress::kDays>{}));
    }

    // Weeks run Monday to Sunday by the date the answer was written with,
    // the current week last.
    void weeksOfTheLastTwelve()
    {
        WorkDir dir;
        QList<history::Answer> answers;
        answers << answer(at("2026-09-27T23:59:59+01:00"), "a", "b", true)  // before the first week
                << answer(at("2026-09-28T00:00:00+01:00"), "a", "b", false)
                << answer(at("2026-11-02T08:00:00+01:00"), "a", "b", true)
                << answer(at("2026-11-05T08:00:00+01:00"), "c", "d", true)
                << answer(at("2026-11-08T23:00:00+01:00"), "c", "d", false)
                // The same instant, written on either side of midnight.
                << answer(at("2026-12-13T23:30:00-01:00"), "a", "b", true)
                << answer(at("2026-12-14T01:30:00+02:00"), "e", "f", true)
                << answer(at("2026-12-21T09:00:00+01:00"), "a", "b", true)  // next week
                << answer(at("2026-12-15T09:00:00+01:00"), "a", "b", false, 3);
        history::append(here(), answers);

        LearningMemory memory;
        progress::Progress p = progressHere(memory);
        QCOMPARE(p.firstWeek, QDate(2026, 9, 28));
        QCOMPARE(p.firstWeek.dayOfWeek(), 1);
        std::array<progress::Tally, progress::kWeeks> weeks{};
        weeks[0] = {0, 1};
        weeks[5] = {2, 1};
        weeks[10] = {1, 0};
        weeks[11] = {1, 0};
        QCOMPARE(p.weeks, weeks);
        QCOMPARE(progressHere(memory, 3).weeks[11], (progress::Tally{0, 1}));

        // An answer this process appends counts at once.
        const QList<history::Answer> more = {answer(noon(0), "a", "b", false)};
        history::append(here(), more);
        memory.add(here(), more);
        p = progressHere(memory);
        QCOMPARE(p.weeks[11], (progress::Tally{1, 1}));
        QCOMPARE(p.weeks[10], (progress::Tally{1, 0}));
    }

    // Each direction its own numbers: the standings, the due days, the weeks
    // and the due count all of the memory asked that way.
    void eachDirectionCountsItsOwn()
    {
        WorkDir dir;
        putPairs(1, 1, {{"Hund", "perro"}, {"Katze", "gato"}, {"Bus", "Bus"}});
        QList<history::Answer> answers;
        answers << answer(noon(-10), "Katze", "gato", true)  // overdue one way
                << back(noon(0), "Katze", "gato", true)      // due in three days the other
                << back(noon(-1), "Hund", "perro", false)    // due today, asked back only
                << answer(noon(0), "Bus", "Bus", true) << back(noon(-2), "Bus", "Bus", false);
        history::append(here(), answers);
        LearningMemory memory;
        const progress::Progress there = progressHere(memory);
        const progress::Progress backP = progressHere(memory, 1, Direction::ToNative);
        QCOMPARE(there.lists, (QList<progress::ListBar>{{1, "Liste: 1", 1, 2, 0}}));
        QCOMPARE(backP.lists, (QList<progress::ListBar>{{1, "Liste: 1", 0, 3, 0}}));
        std::array<int, progress::kDays> due{};
        due[0] = 1;  // Katze
        due[3] = 1;  // Bus
        QCOMPARE(there.due, due);
        due = {};
        due[0] = 2;  // Hund, and Bus wrong two days ago
        due[3] = 1;  // Katze
        QCOMPARE(backP.due, due);
        QCOMPARE(there.weeks[11], (progress::Tally{1, 0}));
        QCOMPARE(backP.weeks[11], (progress::Tally{1, 2}));
        QCOMPARE(there.weeks[9], (progress::Tally{1, 0}));  // Katze, the Sunday before last
        QCOMPARE(memory.dueCount(here(), 1, kToday, Direction::ToForeign), 1);
        QCOMPARE(memory.dueCount(here(), 1, kToday, Direction::ToNative), 2);

        // A due run asks the pairs due in the direction it is given at its start.
        Direction way = Direction::ToNative;
        due_pairs::DuePairs run([&]() -> const history::Memory& { return memory.of(here()); },
                                [] { return kToday; }, [&] { return way; });
        WordReader reader(here(), 1, Access::ReadOnly);
        run.take(Selection{}, reader);
        way = Direction::ToForeign;
        run.newOrder(reader);
        QCOMPARE(run.count(), 2);
        QSet<QByteArray> asked;
        for (int step = 1; step <= run.count(); ++step)
            asked << run.pairAt(reader, step).Sve;
        QCOMPARE(asked, (QSet<QByteArray>{"Hund", "Bus"}));
        run.take(Selection{}, reader);
        run.newOrder(reader);
        QCOMPARE(run.count(), 1);
        QCOMPARE(run.pairAt(reader, 1).Sve, QByteArray("Katze"));
        reader.close();

        // Flipping the direction counts from the replay in memory: a file of
        // the same size that says otherwise is not read again.
        QByteArray bytes = fileBytes(here().historyPath());
        bytes.replace("\tF\n", "\tD\n");
        writeBytes(here().historyPath(), bytes);
        QVERIFY(!memory.behind(here()));
        QCOMPARE(memory.dueCount(here(), 1, kToday, Direction::ToNative), 2);
        QCOMPARE(memory.dueCount(here(), 1, kToday, Direction::ToForeign), 1);
    }

    // A correction is a later line for the same instant: it takes the place
    // of the answer it corrects in the weeks too, appended by this process or
    // read from the file, and taking it back leaves the first answer's count.
    void aCorrectionCountsOnce()
    {
        WorkDir dir;
        putPairs(1, 1, {{"Maus", "raton"}});
        const QList<history::Answer> judged = {answer(noon(0), "Maus", "raton", false),
                                               back(noon(0), "Maus", "raton", false)};
        history::append(here(), judged);
        LearningMemory memory;
        QCOMPARE(progressHere(memory).weeks[11], (progress::Tally{0, 1}));
        const QList<history::Answer> corrected = {answer(noon(0), "Maus", "raton", true)};
        history::append(here(), corrected);
        memory.add(here(), corrected);
        QCOMPARE(progressHere(memory).weeks[11], (progress::Tally{1, 0}));
        QCOMPARE(progressHere(memory, 1, Direction::ToNative).weeks[11], (progress::Tally{0, 1}));
        QCOMPARE(memory.of(here()).find(1, "Maus", "raton")->agains, 0);
        LearningMemory fresh;
        QCOMPARE(progressHere(fresh).weeks[11], (progress::Tally{1, 0}));

        const QList<history::Answer> takenBack = {answer(noon(0), "Maus", "raton", false)};
        history::append(here(), takenBack);
        memory.add(here(), takenBack);
        QCOMPARE(progressHere(memory).weeks[11], (progress::Tally{0, 1}));
        QCOMPARE(memory.of(here()).find(1, "Maus", "raton")->agains, 1);
        QCOMPARE(memory.dueCount(here(), 1, kToday.addDays(1), Direction::ToForeign), 1);
    }

    void weekStartIsMonday_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("monday");
        QTest::newRow("Monday") << QDate(2026, 12, 14) << QDate(2026, 12, 14);
        QTest::newRow("Sunday") << QDate(2026, 12, 20) << QDate(2026, 12, 14);
        QTest::newRow("across a year") << QDate(2027, 1, 2) << QDate(2026, 12, 28);
    }

    void weekStartIsMonday()
    {
        QFETCH(QDate, day);
        QFETCH(QDate, monday);
        QCOMPARE(progress::weekStart(day), monday);
    }

    // A folder without its files is a language without lists and a history
    // without answers, and stays as it is.
    void nothingThereAndNothingMade()
    {
        WorkDir dir;
        LearningMemory memory;
        const progress::Progress p = progressHere(memory);
        QVERIFY(p.lists.isEmpty());
        QCOMPARE(p.due, (std::array<int, progress::kDays>{}));
        QCOMPARE(p.weeks, (std::array<progress::Tally, progress::kWeeks>{}));
        QVERIFY(folderBytes().isEmpty());

        // A word-list file with only empty lists: none to show.
        putPairs(2, 1, {});
        const QMap<QString, QByteArray> before = folderBytes();
        QVERIFY(progressHere(memory, 2).lists.isEmpty());
        QCOMPARE(folderBytes(), before);
    }
};

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
