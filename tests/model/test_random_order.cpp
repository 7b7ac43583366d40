// The list ordering and the ten-random draw, on real word-list files with a
// seeded or scripted random source.

#include "model/random_order.h"
#include "fixture.h"
#include "scripted_random.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

using random_order::kFree;

namespace {

// Numbers the words like the slots, from 1: w1 with f1, w2 with f2. The tag tells the words of
// different lists apart.
QVector<Pair> pairs(int count, const QByteArray& tag = "w")
{
    QVector<Pair> out;
    for (int i = 1; i <= count; ++i)
        out.append({tag + QByteArray::number(i), "f" + QByteArray::number(i)});
    return out;
}

// Entries 1..n of the table are each of 1..n exactly once.
template <class Table>
bool isPermutation(const Table& t, int n)
{
    std::vector<int> seen(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        // The range is tested first, so a stray value never indexes seen. The increment yields the
        // old count, so a number fails when it is met a second time.
        if (t[p] < 1 || t[p] > n || seen[t[p]]++)
            return false;
    }
    // n different numbers within 1..n leave none out. With n = 0 nothing is looked at and the
    // answer is true.
    return true;
}

}  // namespace

// ScriptedRandom is never passed to ListOrder or TenRandomDraw: declaring one is enough for their
// draws to come from it. It must therefore be declared before the draw and stay in scope during
// it.
class TestRandomOrder : public QObject {
    Q_OBJECT
private slots:
    void listOrderIsAPermutation_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {-5, 0, 1, 2, 3, 50, 98, 99, 100})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void listOrderIsAPermutation()
    {
        QFETCH(int, n);
        // Adding 7 keeps the seed positive for the smallest row: -5 gives 2.
        ScriptedRandom rng(uint32_t(n + 7));
        ListOrder o;
        o.Order.fill(123);  // whatever an earlier run left
        o.shuffle(n);
        // A negative count has to behave like 0 and leave all entries free.
        const int used = std::max(n, 0);
        QVERIFY(isPermutation(o.Order, used));
        for (int p = used + 1; p <= ListOrder::kEntries; ++p)
            QCOMPARE(o.Order[p], kFree);
        QCOMPARE(rng.reseeds, 1);  // re-seeded at every call
    }

    void listOrderFollowsTheDraws()
    {
        // Draws of 0 and of taken positions are drawn again.
        ScriptedRandom rng;
        // Each entry in turn draws its position. Entry 1 skips the 0 and takes 2; entry 2 finds 2
        // taken, skips 0 and takes 3; entry 3 takes 1. That makes 3, 1, 2, and the last three
        // draws are not needed.
        rng.queue({0, 2, 2, 0, 3, 1, 3, 2, 1});
        ListOrder o;
        o.shuffle(3);
        QCOMPARE((std::vector<int32_t>{o.Order[1], o.Order[2], o.Order[3]}), (std::vector<int32_t>{3, 1, 2}));

        ScriptedRandom forced;
        // Here the wanted order is given instead of single draws. This source was declared after
        // rng, and it is the one that the next shuffle uses.
        forced.forceOrder({2, 3, 1});
        o.shuffle(3);
        QCOMPARE((std::vector<int32_t>{o.Order[1], o.Order[2], o.Order[3]}), (std::vector<int32_t>{2, 3, 1}));
    }

    // No ScriptedRandom is declared, so the outcome cannot be foreseen and the test checks only
    // what must hold for any ordering.
    void clockSourceGivesAPermutation()
    {
        ListOrder o;
        for (int run = 0; run < 20; ++run) {
            o.shuffle(98);
            QVERIFY(isPermutation(o.Order, 98));
            QCOMPARE(o.Order[99], kFree);
            QCOMPARE(o.Order[100], kFree);
        }
    }

    void listOrderIsUniform()
    {
        // All 6 orders of three slots, 6000 runs: chi-square with 5 degrees of
        // freedom stays below 20.5 (p = 0.001) for a uniform ordering.
        ScriptedRandom rng(20261215);
        std::map<std::vector<int32_t>, int> seen;
        const int runs = 6000;
        ListOrder o;
        for (int i = 0; i < runs; ++i) {
            o.shuffle(3);
            ++seen[{o.Order[1], o.Order[2], o.Order[3]}];
        }
        // An order that never came up has no entry in the map and would be missing from the sum
        // below, so all six must be there first.
        QCOMPARE(int(seen.size()), 6);
        double chi2 = 0;
        // This is 1000 for each order; one seen 1050 times adds 2.5 to the sum.
        const double expected = runs / 6.0;
        for (const auto& [order, count] : seen)
            chi2 += (count - expected) * (count - expected) / expected;
        QVERIFY2(chi2 < 20.5, qPrintable(QString::number(chi2)));
    }

    void tenRandomIsUniformOverThePool()
    {
        // 20 entries, ten picked per run: each entry half of the time, and
        // each entry equally often first.
        ScriptedRandom rng(4711);
        TenRandomDraw d;
        const int runs = 4000;
        std::vector<int> picked(21, 0), first(21, 0);
        for (int i = 0; i < runs; ++i) {
            // The callback gives the number of pairs in a list. All twenty are in list 4, so pool
            // entry and slot are the same number here.
            d.draw([](int list) { return list == 4 ? 20 : 0; }, 20);
            for (int m = 1; m <= 10; ++m)
                ++picked[d.Picks[m]];
            ++first[d.Picks[1]];
        }
        double chiPicked = 0, chiFirst = 0;
        for (int e = 1; e <= 20; ++e) {
            // Each entry is in the picks with probability 1/2; the count is binomial.
            const double mean = runs / 2.0, var = runs / 4.0;
            // The mean is 2000 and the variance 1000, so an entry picked 2050 times adds 2.5.
            chiPicked += (picked[e] - mean) * (picked[e] - mean) / var;
            // Each run has one first pick, shared among twenty entries: 200 apiece.
            const double e1 = runs / 20.0;
            chiFirst += (first[e] - e1) * (first[e] - e1) / e1;
        }
        // Below the 0.001 bounds of chi-square with 20 and 19 degrees of freedom.
        QVERIFY2(chiPicked < 45.3, qPrintable(QString::number(chiPicked)));
        QVERIFY2(chiFirst < 43.8, qPrintable(QString::number(chiFirst)));
    }

    void poolIsNumberedByListThenSlot()
    {
        WorkDir dir;
        putPairs(1, 1, pairs(2));
        // List 2 stays empty, so the numbering has to pass over a gap: entries 1 and 2 belong to
        // list 1, entries 3 to 5 to list 3.
        putPairs(1, 3, pairs(3));
        ScriptedRandom rng(3);
        TenRandomDraw d;
        // Leftovers in all picks show that the draw also resets those it does not fill.
        d.Picks.fill(99);
        d.drawFrom(here().headers(1), 5);
        QCOMPARE(d.poolSize, 5);
        const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}};
        for (int e = 1; e <= 5; ++e) {
            QCOMPARE(d.PoolList[e], expected[e - 1].first);
            QCOMPARE(d.PoolSlot[e], expected[e - 1].second);
        }
        for (int e = 6; e <= TenRandomDraw::kPoolEntries; ++e) {
            QCOMPARE(d.PoolList[e], 0);
            QCOMPARE(d.PoolSlot[e], 0);
            QCOMPARE(d.PoolFree[e], 0);
        }
        // Fewer than ten exist: all five are drawn, the rest stay free markers.
        QCOMPARE(d.drawn, 5);
        QVERIFY(isPermutation(d.Picks, 5));
        for (int m = 6; m <= 10; ++m)
            QCOMPARE(d.Picks[m], kFree);
        QCOMPARE(rng.reseeds, 1);
    }

    void exactlyTenPairsAreAllDrawn()
    {
        WorkDir dir;
        putPairs(2, 7, pairs(4));
        putPairs(2, 98, pairs(6));
        ScriptedRandom rng(10);
        TenRandomDraw d;
        d.drawFrom(here().headers(2), 10);
        QCOMPARE(d.drawn, 10);
        QVERIFY(isPermutation(d.Picks, 10));
        // PoolFree drops to 0 when its entry is picked, so a pool drawn to the end has none left
        // at 1.
        for (int e = 1; e <= 10; ++e)
            QCOMPARE(d.PoolFree[e], 0);
        for (int m = 1; m <= 10; ++m)
            QVERIFY(d.listOf(m) == 7 ? d.slotOf(m) <= 4 : d.listOf(m) == 98 && d.slotOf(m) <= 6);
    }

    void picksAreDistinctAndFreeMarksTheRest()
    {
        WorkDir dir;
        putPairs(1, 2, pairs(30));
        putPairs(1, 5, pairs(1));
        putPairs(1, 60, pairs(98));
        // The sum of the three lists: 30 + 1 + 98.
        const int total = 129;
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            ScriptedRandom rng(seed);
            TenRandomDraw d;
            d.drawFrom(here().headers(1), total);
            QCOMPARE(d.poolSize, total);
            QCOMPARE(d.drawn, 10);
            // A set drops repeated values, so a size of ten at the end means ten different picks.
            QSet<int> picks;
            for (int m = 1; m <= 10; ++m) {
                QVERIFY(d.Picks[m] >= 1 && d.Picks[m] <= total);
                picks.insert(d.Picks[m]);
                const int list = d.listOf(m), slot = d.slotOf(m);
                QVERIFY(list == 2 || list == 5 || list == 60);
                QVERIFY(slot >= 1 && slot <= (list == 2 ? 30 : list == 5 ? 1 : 98));
            }
            QCOMPARE(picks.size(), 10);
            for (int e = 1; e <= total; ++e)
                QCOMPARE(d.PoolFree[e], picks.contains(e) ? 0 : 1);
        }
    }

    void listsZeroAndNinetyNineAreNeverDrawn()
    {
        WorkDir dir;
        putPairs(1, 0, pairs(98, "zero"));
        putPairs(1, 99, pairs(98, "last"));
        putPairs(1, 4, pairs(12));
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            ScriptedRandom rng(seed);
            TenRandomDraw d;
            // Even a total that would reach into them does not.
            d.drawFrom(here().headers(1), 208);
            // The total passed, 208, is 98 + 98 + 12 and covers all three lists, yet only the 12
            // pairs of list 4 enter the pool.
            QCOMPARE(d.poolSize, 12);
            QCOMPARE(d.drawn, 10);
            for (int m = 1; m <= 10; ++m)
                QCOMPARE(d.listOf(m), 4);
        }
    }

    void shortPoolEnds_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("highest");  // largest entry that may be picked
        // The number drawn is the smallest of the total, the pairs in the file and ten, with a
        // negative total taken as 0: 40 and 3 give 3, 4 and 30 give 4.
        QTest::newRow("menu counted more than the file holds") << 40 << 3 << 3 << 3;
        QTest::newRow("total below ten") << 4 << 30 << 4 << 4;
        QTest::newRow("empty language") << 12 << 0 << 0 << 0;
        QTest::newRow("total zero") << 0 << 30 << 0 << 0;
        QTest::newRow("negative total") << -3 << 30 << 0 << 0;
        QTest::newRow("nine") << 9 << 9 << 9 << 9;
    }
    void shortPoolEnds()
    {
        QFETCH(int, total);
        QFETCH(int, inFile);
        QFETCH(int, drawn);
        QFETCH(int, highest);
        WorkDir dir;
        // With no pairs to put, the file must still exist; otherwise drawFrom would throw, as
        // missingFileIsReported shows, instead of drawing nothing.
        word_list::create(word_list::fileName(3));
        if (inFile > 0)
            putPairs(3, 17, pairs(inFile));
        ScriptedRandom rng(99);
        TenRandomDraw d;
        d.drawFrom(here().headers(3), total);
        QCOMPARE(d.drawn, drawn);
        QVERIFY(isPermutation(d.Picks, drawn));
        for (int m = 1; m <= drawn; ++m)
            QVERIFY(d.Picks[m] <= highest);
        for (int m = drawn + 1; m <= 10; ++m)
            QCOMPARE(d.Picks[m], kFree);
    }

    void damagedCountsStayInsideTheirList()
    {
        // A header count above 99 is read as 99: every pool entry names a slot
        // of its own list's block.
        WorkDir dir;
        word_list::create(word_list::fileName(1));
        setHeaderCount(1, 1, 5000);
        setHeaderCount(1, 2, -8);
        setHeaderCount(1, 3, 2);
        ScriptedRandom rng(5);
        TenRandomDraw d;
        d.drawFrom(here().headers(1), 10000);
        // List 1 gives 99, the negative count of list 2 nothing and list 3 two, together 101.
        // Entry 100 is thus the first slot of list 3, and the total of 10000 adds nothing.
        QCOMPARE(d.poolSize, 101);
        QCOMPARE(d.PoolList[99], 1);
        QCOMPARE(d.PoolSlot[99], 99);
        QCOMPARE(d.PoolList[100], 3);
        QCOMPARE(d.PoolSlot[100], 1);
        for (int m = 1; m <= 10; ++m)
            QVERIFY(d.slotOf(m) >= 1 && d.slotOf(m) <= 99);
    }

    void missingFileIsReported()
    {
        WorkDir dir;
        TenRandomDraw d;
        try {
            d.drawFrom(here().headers(2), 10);
            // Reached only if drawFrom returns without throwing.
            QFAIL("no failure");
        } catch (const InOutError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("File not found"));
        }
    }
};

QTEST_GUILESS_MAIN(TestRandomOrder)
#include "test_random_order.moc"
