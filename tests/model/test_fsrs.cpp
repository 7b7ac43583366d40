// The schedule against the reference package's own numbers
// (fsrs_golden.tsv, made by tools/fsrs_golden.mjs): the scheduler step by
// step, and the same answers replayed as history lines, same-day repeats
// and all.

#include "fsrs_rows.h"
#include "model/fsrs.h"
#include "model/history.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Reads the golden file into cases by name. Rows keep the file's order, which is the order of the
// answers; the map sorts the names, so the test of both directions pairs the same cases on each
// run.
QMap<QString, QList<Row>> golden()
{
    QMap<QString, QList<Row>> cases;
    QFile f(QStringLiteral(FSRS_GOLDEN));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", FSRS_GOLDEN);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> c = line.split('\t');
        if (c.size() != 8)
            qFatal("bad golden line: %s", line.constData());
        cases[QString::fromUtf8(c[0])].append(rowOf(c));
    }
    return cases;
}

}  // namespace

class TestFsrs : public QObject {
    Q_OBJECT
private slots:
    // One data row a case, also used by replayedHistory. The lower bound keeps a nearly empty
    // golden file from passing as a success.
    void scheduler_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        const auto cases = golden();
        QVERIFY(cases.size() >= 20);
        for (auto it = cases.begin(); it != cases.end(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.value();
    }
    // Feeds the counted rows straight to the scheduler, with no history between, so a failure here
    // lies in the formulas and not in how answers are stored or counted.
    void scheduler()
    {
        QFETCH(QList<Row>, rows);
        fsrs::Card card;
        int lastDay = 0;
        for (const Row& row : rows) {
            // Skipped before lastDay moves, so the next step's elapsed days run from the last
            // counted review.
            if (!row.counted)
                continue;
            card = fsrs::next(card, row.day - lastDay, row.right ? fsrs::Rating::Good : fsrs::Rating::Again);
            lastDay = row.day;
            QCOMPARE(card.interval, row.interval);
            COMPARE_4(card.stability, row.stability);
            COMPARE_4(card.difficulty, row.difficulty);
            COMPARE_4(fsrs::recall(card, card.interval), row.recallAtDue);
        }
    }

    void replayedHistory_data() { scheduler_data(); }
    void replayedHistory()
    {
        // Day 0 is 2026-01-01; answers of one day a minute apart, late in the
        // evening so that a day's first and last answer differ in UTC date.
        QFETCH(QList<Row>, rows);
        // 22:50 at five hours behind UTC is 03:50 UTC of the next day, so a review dated by UTC
        // would come out a day late in the lastReview and due checks. There is room for 70 answers
        // a day before local midnight.
        const QDateTime start(QDate(2026, 1, 1), QTime(22, 50), QTimeZone(-5 * 3600));
        QList<history::Answer> answers;
        history::Memory memory;
        int minute = 0;
        int previousDay = -1;
        for (const Row& row : rows) {
            // The minute starts again at 0 on a new day; previousDay begins at -1 so that day 0
            // counts as new.
            minute = row.day == previousDay ? minute + 1 : 0;
            previousDay = row.day;
            answers.append(history::Answer::at(start.addDays(row.day).addSecs(60 * minute), 2, "Hund", "dog",
                                               row.right));
            // Every answer goes in, counted or not. Memory itself must see that a same-day repeat
            // changes nothing, and the uncounted row holds the unchanged card to compare with.
            memory.add(answers.last());
            const history::PairState* s = memory.find(2, "Hund", "dog");
            QVERIFY(s);
            QCOMPARE(s->card.interval, row.interval);
            COMPARE_4(s->card.stability, row.stability);
            COMPARE_4(s->card.difficulty, row.difficulty);
        }
        // Read back from its lines, the whole history gives the same memory.
        const history::Read read = history::parse(history::format(answers));
        // A line that format writes and parse refuses would otherwise only show as a wrong count
        // further down.
        QVERIFY(read.badLines.isEmpty());
        history::Memory replayed;
        replayed.replay(read.answers);
        const history::PairState* s = replayed.find(2, "Hund", "dog");
        QVERIFY(s);
        int counted = 0, agains = 0, lastDay = 0;
        for (const Row& row : rows)
            if (row.counted) {
                ++counted;
                agains += row.right ? 0 : 1;
                lastDay = row.day;
            }
        QCOMPARE(s->reviews, counted);
        QCOMPARE(s->agains, agains);
        QCOMPARE(s->lastReview, QDate(2026, 1, 1).addDays(lastDay));
        // The due day runs from the last counted review, not from the last answer: counted on day
        // 4 with an interval of 3, the pair is due on day 7, 2026-01-08.
        QCOMPARE(s->due(), QDate(2026, 1, 1).addDays(lastDay + rows.last().interval));
        // Compared as a whole card, not to a tolerance: replaying the lines must end in the same
        // state as adding the answers one by one.
        QCOMPARE(s->card, memory.find(2, "Hund", "dog")->card);
    }

    void bothDirectionsEachAsTheReference_data()
    {
        QTest::addColumn<QList<Row>>("toForeign");
        QTest::addColumn<QList<Row>>("toNative");
        const auto cases = golden();
        const QStringList names = cases.keys();
        // Each case asked one way beside the next case asked the other.
        for (qsizetype i = 0; i + 1 < names.size(); i += 2)
            QTest::newRow(qPrintable(names[i] + QStringLiteral(" / ") + names[i + 1]))
                << cases[names[i]] << cases[names[i + 1]];
    }
    void bothDirectionsEachAsTheReference()
    {
        // One pair, both ways in one history: each way's card follows its own
        // case step by step, and the file's replay gives both at the end.
        QFETCH(QList<Row>, toForeign);
        QFETCH(QList<Row>, toNative);
        const QDateTime start(QDate(2026, 1, 1), QTime(22, 0), QTimeZone(-5 * 3600));
        // Keeps the expected row beside its answer, so that the two stay together through the sort
        // by time.
        struct Step {
            history::Answer answer;
            Row row;
        };
        QList<Step> steps;
        // On a day both ways share, ToNative starts at 22:00 and ToForeign at 22:30, so the two
        // ways alternate in the history instead of following one another as whole blocks.
        for (const auto& [rows, direction, first] : {std::tuple(toForeign, Direction::ToForeign, 30),
                                                     std::tuple(toNative, Direction::ToNative, 0)}) {
            int minute = first, previousDay = -1;
            for (const Row& row : rows) {
                minute = row.day == previousDay ? minute + 1 : first;
                previousDay = row.day;
                // The word is the same in both languages, so only the direction can tell the two
                // cards apart.
                steps.append({history::Answer::at(start.addDays(row.day).addSecs(60 * minute), 1, "Bus",
                                                  "Bus", row.right, direction),
                              row});
            }
        }
        // The loop above appended one way after the other; memory must get the answers in the
        // order of their time.
        std::stable_sort(steps.begin(), steps.end(), [](const Step& x, const Step& y) {
            return x.answer.utcSeconds < y.answer.utcSeconds;
        });
        history::Memory memory;
        QList<history::Answer> answers;
        for (const Step& step : steps) {
            memory.add(step.answer);
            answers.append(step.answer);
            // Only the card of the way just asked is compared. An answer that wrongly moved the
            // other way's card shows at that way's next step or in the comparison at the end.
            const history::PairState* s = memory.find(1, "Bus", "Bus", step.answer.direction);
            QVERIFY(s);
            QCOMPARE(s->card.interval, step.row.interval);
            COMPARE_4(s->card.stability, step.row.stability);
            COMPARE_4(s->card.difficulty, step.row.difficulty);
        }
        history::Memory replayed;
        replayed.replayFile(history::format(answers));
        // Two states for one pair of words, one for each direction.
        QCOMPARE(replayed.size(), 2);
        for (const auto& [rows, direction] :
             {std::pair(toForeign, Direction::ToForeign), std::pair(toNative, Direction::ToNative)}) {
            const history::PairState* s = replayed.find(1, "Bus", "Bus", direction);
            QVERIFY(s);
            QCOMPARE(s->card, memory.find(1, "Bus", "Bus", direction)->card);
            QCOMPARE(s->card.interval, rows.last().interval);
            COMPARE_4(s->card.stability, rows.last().stability);
        }
    }

    // The edges of recall: 0 for a card never reviewed, 1 on the day of the review, and falling as
    // the days pass.
    void newCardHasNoRecall()
    {
        QCOMPARE(fsrs::recall(fsrs::Card{}, 10), 0.0);
        const fsrs::Card card = fsrs::next(fsrs::Card{}, 0, fsrs::Rating::Good);
        QCOMPARE(fsrs::recall(card, 0), 1.0);
        QVERIFY(fsrs::recall(card, 10) < fsrs::recall(card, 3));
        QCOMPARE(fsrs::recall(card, -4), 1.0);  // a day before the review counts as that day
    }
};

QTEST_GUILESS_MAIN(TestFsrs)
#include "test_fsrs.moc"
