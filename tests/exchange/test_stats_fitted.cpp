// The schedule under fitted parameters and other retentions against the
// reference package's own numbers (model/fsrs_golden_fitted.tsv, made by
// tools/fsrs_golden.mjs fitted): the scheduler step by step, and `stats`
// on a folder whose wortquell.ini holds the set, as after an accepted fit.

#include "exchange/stats.h"
#include "fixture.h"
#include "model/folder_settings.h"
#include "fsrs_rows.h"
#include "model/fsrs.h"
#include "model/history_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cmath>

namespace {

using Cases = QMap<QString, QList<Row>>;  // "case" → its rows

// One parameter set of the golden file with the cases computed under it. In the tests below it
// becomes one data row, so a set's cases all run under that set's retention and weights.
struct Set {
    fsrs::Parameters parameters;
    Cases cases;
};

// Reads the golden file into sets by name. A "# set " line fills in a set's parameters; a data
// line adds its row to one case of the set named before the slash. Rows keep the file's order,
// which the tests take as the order of the answers.
QMap<QString, Set> golden()
{
    const QString path =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../model/fsrs_golden_fitted.tsv");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QMap<QString, Set> sets;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> c = line.split('\t');
        // Tested before the skip below, which would drop a set line as a comment because it starts
        // with '#' too.
        if (line.startsWith("# set ")) {
            // The name, the retention and 21 weights make 23 columns.
            if (c.size() != 23)
                qFatal("bad set line: %s", line.constData());
            Set& s = sets[QString::fromUtf8(c[0].mid(6))];
            s.parameters.retention = c[1].toDouble();
            for (int i = 0; i < 21; ++i)
                s.parameters.weights[size_t(i)] = c[2 + i].toDouble();
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (c.size() != 8 || !c[0].contains('/'))
            qFatal("bad golden line: %s", line.constData());
        const QString name = QString::fromUtf8(c[0]);
        // Only the first slash divides: "a/b/c" is case "b/c" of set "a".
        sets[name.section('/', 0, 0)].cases[name.section('/', 1)].append(rowOf(c));
    }
    return sets;
}

}  // namespace

class TestStatsFitted : public QObject {
    Q_OBJECT
private slots:
    // One data row a set. The size checks stop a cut or wrongly parsed golden file from passing
    // with little or nothing compared.
    void sets_data()
    {
        QTest::addColumn<fsrs::Parameters>("parameters");
        QTest::addColumn<Cases>("cases");
        const auto sets = golden();
        QCOMPARE(sets.size(), 3);
        for (auto it = sets.begin(); it != sets.end(); ++it) {
            QVERIFY(it->cases.size() >= 20);
            QTest::newRow(qPrintable(it.key())) << it->parameters << it->cases;
        }
    }

    void scheduler_data() { sets_data(); }
    void scheduler()
    {
        QFETCH(fsrs::Parameters, parameters);
        QFETCH(Cases, cases);
        const fsrs::Scheduler schedule(parameters);
        for (auto it = cases.begin(); it != cases.end(); ++it) {
            // Each case is a learner of its own: a new card, with days counted from 0.
            fsrs::Card card;
            int lastDay = 0;
            for (const Row& row : it.value()) {
                // An uncounted row leaves lastDay alone too. With counted rows on days 0 and 3 and
                // an uncounted one between them, the second step still gets 3 elapsed days.
                if (!row.counted)
                    continue;
                card = schedule.next(card, row.day - lastDay,
                                     row.right ? fsrs::Rating::Good : fsrs::Rating::Again);
                lastDay = row.day;
                // A data row covers a whole set, so the message has to name the failing case.
                QVERIFY2(card.interval == row.interval, qPrintable(it.key()));
                COMPARE_4(card.stability, row.stability);
                COMPARE_4(card.difficulty, row.difficulty);
                COMPARE_4(schedule.recall(card, card.interval), row.recallAtDue);
            }
        }
    }

    // Each case one pair of list 1, its answers in the history, the set in
    // wortquell.ini: stats gives each pair's last row.
    void stats_data() { sets_data(); }
    void stats()
    {
        QFETCH(fsrs::Parameters, parameters);
        QFETCH(Cases, cases);
        WorkDir dir;
        const QDateTime start(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        QVector<Pair> pairs;
        QList<history::Answer> answers;
        for (auto it = cases.begin(); it != cases.end(); ++it) {
            // Words are numbered in the map's key order, "case0" first; the checking loop below
            // walks the same order, so its k finds the same pair.
            const QByteArray word = "case" + QByteArray::number(pairs.size());
            pairs.append({word, word});
            int second = 0;
            // Uncounted rows go into the history as well, so stats has to leave them out of its
            // figures itself. The seconds keep answers of one day apart and in order.
            for (const Row& row : it.value())
                answers << history::Answer::at(start.addDays(row.day).addSecs(second++), 1, word, word,
                                               row.right);
        }
        // The loop above wrote case after case; a history runs by time, so the cases are
        // interleaved here.
        std::stable_sort(answers.begin(), answers.end(),
                         [](const auto& x, const auto& y) { return x.utcSeconds < y.utcSeconds; });
        putPairs(1, 1, pairs);
        here().makeSettings();
        history::append(here(), answers);
        FolderSettings::change(here(), [&](FolderSettings& s) {
            s.setWeights(1, parameters.weights);
            s.setRetention(1, parameters.retention);
        });
        const exchange::StatsResult result = exchange::pairStats(here(), 1, 1, Direction::ToForeign);
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(result.report.isEmpty());
        const QList<QByteArray> lines = result.bytes.split('\n');
        int k = 0;
        for (auto it = cases.begin(); it != cases.end(); ++it, ++k) {
            const QList<QByteArray> c = lines.value(1 + k).split('\t');
            QCOMPARE(c.size(), 9);
            int reviews = 0, agains = 0, lastDay = 0;
            for (const Row& row : it.value())
                if (row.counted) {
                    ++reviews;
                    agains += row.right ? 0 : 1;
                    lastDay = row.day;
                }
            // The last row may be an uncounted one, which repeats the card's state; the due date
            // therefore starts from lastDay, the last counted day, and not from last.day.
            const Row& last = it.value().last();
            QCOMPARE(c[4].toInt(), reviews);
            QCOMPARE(c[5].toInt(), agains);
            COMPARE_4(c[6].toDouble(), last.stability);
            COMPARE_4(c[7].toDouble(), last.difficulty);
            // With a last counted day 10 and an interval of 5, the column must read 2026-01-16.
            QCOMPARE(c[8], start.date().addDays(lastDay + last.interval).toString(Qt::ISODate).toLatin1());
        }
    }
};

QTEST_GUILESS_MAIN(TestStatsFitted)
#include "test_stats_fitted.moc"
