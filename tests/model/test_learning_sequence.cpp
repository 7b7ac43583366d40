// The learning run played without widgets, on pairs held in memory.

#include "model/learning_sequence.h"
#include "model/list_line.h"
#include "model/random_order.h"
#include "pair_table.h"
#include "scripted_random.h"

#include <QSet>
#include <QTest>

using Stage = LearningSequence::Stage;

namespace {

QString progress(int count, int n)
{
    return QStringLiteral(" %1 von %2 Posten gezeigt.").arg(count).arg(n);
}

}  // namespace

class TestLearningSequence : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyItsOwnSteps_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {-1, 0, 1, 2, 10, 98, 99})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void readsOnlyItsOwnSteps()
    {
        // 2n - 1 presses show every step, nothing outside 1..n is ever read,
        // and a finished run stays put.
        QFETCH(int, n);
        QList<int> reads;
        const LearningSequence::ReadPair read = [&](int step) {
            reads << step;
            return TWordRec{0, "s" + QByteArray::number(step), "f" + QByteArray::number(step)};
        };
        LearningSequence seq;
        seq.start(n, read);
        int presses = 0;
        while (!seq.finished() && presses < 300) {
            seq.press(n, read);
            ++presses;
        }
        for (int step : reads)
            QVERIFY(step >= 1 && step <= n);
        if (n <= 0) {
            QVERIFY(reads.isEmpty());
            QCOMPARE(seq.native(), QByteArray());
            QCOMPARE(seq.progress(), progress(0, n));
            return;
        }
        QCOMPARE(presses, 2 * n - 1);
        QCOMPARE(seq.lines().size(), n);
        QCOMPARE(seq.lines().last(),
                 list_line::build("s" + QByteArray::number(n), "f" + QByteArray::number(n)));
        const int readsBefore = int(reads.size());
        seq.press(n, read);
        QCOMPARE(int(reads.size()), readsBefore);
        QCOMPARE(seq.pos(), random_order::kEnd);
        QCOMPARE(seq.tone(), Tone::Done);
    }

    // A whole run as each learning screen plays it: the list screen on a
    // shuffled list, the ten-random screen on ten pairs drawn from every list.
    void wholeRun_data()
    {
        QTest::addColumn<bool>("tenRandom");
        QTest::addColumn<QList<int>>("counts");  // pairs of lists 1, 2, ...
        QTest::addColumn<int>("n");
        QTest::newRow("list of 3") << false << QList<int>{0, 3} << 3;
        QTest::newRow("list of 98") << false << QList<int>{5, 98, 7} << 98;
        QTest::newRow("ten of 25") << true << QList<int>{4, 0, 12, 9} << 10;
        QTest::newRow("ten of exactly 10") << true << QList<int>{10} << 10;
        // The menu offers no fewer than ten; a file that holds fewer gives a shorter run.
        QTest::newRow("seven in all") << true << QList<int>{3, 4} << 7;
    }
    void wholeRun()
    {
        QFETCH(bool, tenRandom);
        QFETCH(QList<int>, counts);
        QFETCH(int, n);
        PairTable language;
        for (int list = 1; list <= counts.size(); ++list)
            language.put(list, taggedPairs(list, counts[list - 1]));
        ScriptedRandom rng{uint32_t(n)};
        ListOrder order;
        TenRandomDraw draw;
        const int list = 2;
        // prSLUMPAORDNING of each screen: a new order or a new draw, and the run's n.
        const auto newOrder = [&] {
            if (!tenRandom) {
                order.shuffle(language.count(list));
                return int(language.count(list));
            }
            draw.draw([&](int l) { return language.count(l); }, language.total());
            return draw.drawn;
        };
        const auto recordOf = [&](int step) {
            return tenRandom ? draw.recordOf(step) : word_list::slotRecord(list, order.Order[step]);
        };
        const LearningSequence::ReadPair read = [&](int step) { return language.at(recordOf(step)); };

        LearningSequence seq;
        for (int run = 1; run <= 2; ++run) {
            // The second run is the Yes to "Wieder anfangen": new order, fresh state.
            QCOMPARE(newOrder(), n);
            seq.start(n, read);
            QCOMPARE(seq.pos(), 1);
            QCOMPARE(seq.state(), Stage::WordShown);
            QCOMPARE(seq.native(), read(1).Sve);
            QCOMPARE(seq.foreign(), QByteArray());
            QVERIFY(seq.lines().isEmpty());
            QCOMPARE(seq.selected(), -1);
            QCOMPARE(seq.progress(), progress(0, n));
            QCOMPARE(seq.tone(), Tone::UnderWay);

            QSet<int> records;
            for (int step = 1; step <= n; ++step) {
                const TWordRec pair = read(step);
                QVERIFY(!pair.Sve.isEmpty());  // a pair that exists
                records.insert(recordOf(step));
                seq.press(n, read);  // the foreign word beside it, and its line
                QCOMPARE(seq.native(), pair.Sve);
                QCOMPARE(seq.foreign(), pair.For);
                QCOMPARE(seq.lines().size(), step);
                QCOMPARE(seq.lines().last(), list_line::build(pair.Sve, pair.For));
                QCOMPARE(seq.selected(), step - 1);
                QCOMPARE(seq.progress(), progress(step, n));
                if (step == n)
                    break;
                QCOMPARE(seq.state(), Stage::PairShown);
                QCOMPARE(seq.pos(), step);
                QCOMPARE(seq.tone(), Tone::UnderWay);
                seq.press(n, read);  // the next native word alone
                QCOMPARE(seq.state(), Stage::WordShown);
                QCOMPARE(seq.pos(), step + 1);
                QCOMPARE(seq.native(), read(step + 1).Sve);
                QCOMPARE(seq.foreign(), QByteArray());
                QCOMPARE(seq.progress(), progress(step, n));
            }
            QCOMPARE(seq.state(), Stage::Finished);
            QCOMPARE(seq.pos(), random_order::kEnd);
            QCOMPARE(seq.tone(), Tone::Done);
            // Every pair of the run once: the whole list, or n distinct draws.
            QCOMPARE(records.size(), n);
            if (!tenRandom) {
                for (int k = 1; k <= n; ++k)
                    QVERIFY(records.contains(word_list::slotRecord(list, k)));
            }

            // Presses after the end change nothing.
            const QList<QByteArray> lines = seq.lines();
            seq.press(n, [](int) -> TWordRec { throw std::logic_error("read after the end"); });
            QCOMPARE(seq.lines(), lines);
            QCOMPARE(seq.progress(), progress(n, n));
            QCOMPARE(seq.pos(), random_order::kEnd);
        }
    }

    // Asked the other way: the foreign word alone, then the pair, the list
    // lines foreign word first; the next start asks the usual way again.
    void foreignWordFirst()
    {
        const LearningSequence::ReadPair read = [](int step) {
            return TWordRec{0, "s" + QByteArray::number(step), "f" + QByteArray::number(step)};
        };
        LearningSequence seq;
        seq.start(2, read, Direction::ToNative);
        QCOMPARE(seq.direction(), Direction::ToNative);
        QCOMPARE(seq.foreign(), QByteArray("f1"));
        QCOMPARE(seq.native(), QByteArray());
        seq.press(2, read);
        QCOMPARE(seq.foreign(), QByteArray("f1"));
        QCOMPARE(seq.native(), QByteArray("s1"));
        QCOMPARE(seq.lines(), QList<QByteArray>{list_line::build("f1", "s1")});
        QCOMPARE(seq.progress(), progress(1, 2));
        seq.press(2, read);
        QCOMPARE(seq.foreign(), QByteArray("f2"));
        QCOMPARE(seq.native(), QByteArray());
        seq.press(2, read);
        QVERIFY(seq.finished());
        QCOMPARE(seq.lines(),
                 (QList<QByteArray>{list_line::build("f1", "s1"), list_line::build("f2", "s2")}));
        seq.start(2, read);
        QCOMPARE(seq.direction(), Direction::ToForeign);
        QCOMPARE(seq.native(), QByteArray("s1"));
        QCOMPARE(seq.foreign(), QByteArray());
    }

    void failingReadLeavesTheRunAsItWas()
    {
        const LearningSequence::ReadPair read = [](int step) {
            return TWordRec{0, "s" + QByteArray::number(step), "f" + QByteArray::number(step)};
        };
        const LearningSequence::ReadPair failing = [](int) -> TWordRec { throw std::runtime_error("read"); };
        LearningSequence seq;
        seq.start(3, read);
        seq.press(3, read);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, seq.press(3, failing));
        QCOMPARE(seq.state(), Stage::PairShown);
        QCOMPARE(seq.pos(), 1);
        QCOMPARE(seq.native(), QByteArray("s1"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, seq.start(3, failing));
        QCOMPARE(seq.lines().size(), 1);
        QCOMPARE(seq.foreign(), QByteArray("f1"));
    }
};

QTEST_GUILESS_MAIN(TestLearningSequence)
#include "test_learning_sequence.moc"
