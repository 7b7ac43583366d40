// The parameter fit against the reference optimizer's own numbers
// (fsrs_fit_golden.tsv, made by tools/fsrs_fit_golden.mjs from simulated
// learners), its gradients against finite differences, and its behaviour on
// little, odd or cancelled input.

#include "model/fsrs_fit.h"
#include "model/schedule_fit.h"

#include <QFile>
#include <QTest>
#include <cmath>
#include <map>
#include <set>
#include <thread>

using namespace fsrs_fit;

namespace {

struct Learner {
    int split = 0;
    Parameters truth{}, reference{};
    std::vector<Card> cards;
    struct Figures {
        QByteArray params, set;
        bool none = false;
        double logLoss = 0, rmse = 0;
    };
    QList<Figures> evals;
};

Parameters parameters(const QList<QByteArray>& c, int from)
{
    Parameters w{};
    if (c.size() != from + kCount)
        qFatal("bad parameter line");
    for (int i = 0; i < kCount; ++i)
        w[i] = c[from + i].toDouble();
    return w;
}

const std::map<QByteArray, Learner>& golden()
{
    static const std::map<QByteArray, Learner> learners = [] {
        std::map<QByteArray, Learner> out;
        QFile f(QStringLiteral(FSRS_FIT_GOLDEN));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", FSRS_FIT_GOLDEN);
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> c = line.split('\t');
            Learner& l = out[c.value(1)];
            if (c[0] == "learner") {
                l.split = c[2].toInt();
            } else if (c[0] == "true") {
                l.truth = parameters(c, 2);
            } else if (c[0] == "fit") {
                l.reference = parameters(c, 2);
            } else if (c[0] == "card") {
                Card card;
                for (const QByteArray& r : c[2].split(',')) {
                    const QList<QByteArray> dr = r.split(':');
                    card.reviews.push_back({dr[0].toInt(), dr[1] == "1"});
                }
                l.cards.push_back(card);
            } else if (c[0] == "eval") {
                l.evals.append({c[2], c[3], c[4] == "none", c.value(4).toDouble(), c.value(5).toDouble()});
            } else {
                qFatal("bad golden line: %s", line.constData());
            }
        }
        return out;
    }();
    return learners;
}

bool finiteInBounds(const Parameters& w)
{
    return std::all_of(w.begin(), w.end(), [](double v) { return std::isfinite(v); }) && inBounds(w);
}

// Cards from a compact text: one card a string, "d+" a right and "d-" a wrong answer on day d.
std::vector<Card> cardsOf(std::initializer_list<const char*> texts)
{
    std::vector<Card> cards;
    for (const char* text : texts) {
        Card card;
        for (const QByteArray& r : QByteArray(text).split(' '))
            card.reviews.push_back({r.chopped(1).toInt(), r.endsWith('+')});
        cards.push_back(card);
    }
    return cards;
}

// Many cards of one pattern, each started a day later, so the fit has enough items to train on.
std::vector<Card> repeated(const std::vector<int>& gaps, const std::function<bool(int card, int k)>& right,
                           int n)
{
    std::vector<Card> cards;
    for (int c = 0; c < n; ++c) {
        Card card;
        int day = c % 40;
        for (std::size_t k = 0; k < gaps.size(); ++k) {
            day += gaps[k];
            card.reviews.push_back({day, right(c, int(k))});
        }
        cards.push_back(card);
    }
    return cards;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Card>)
Q_DECLARE_METATYPE(Outcome)

class TestFsrsFit : public QObject {
    Q_OBJECT

private slots:
    // The cards from a history file: one language only, each pair's answers
    // in time order whatever the file's order, and a second answer on the
    // same day no review.
    void cardsFromHistory()
    {
        const QByteArray file =
            "2026-12-03T09:00:00+01:00\t1\tHund\tdog\t0\tD\n"
            "2026-12-01T09:00:00+01:00\t1\tHund\tdog\t1\tD\n"
            "2026-12-01T18:00:00+01:00\t1\tHund\tdog\t0\tD\n"
            "2026-12-02T09:00:00+01:00\t2\tHund\tchien\t1\tD\n";
        const std::vector<Card> cards = schedule_fit::cards(file, 1);
        QCOMPARE(cards.size(), 1u);
        QList<std::pair<int, bool>> reviews;
        for (const Review& r : cards[0].reviews)
            reviews.append({r.day, r.right});
        const int first = int(QDate(2026, 12, 1).toJulianDay());
        QCOMPARE(reviews, (QList<std::pair<int, bool>>{{first, true}, {first + 2, false}}));
    }

    // Right is Good and wrong is Again; the days elapsed are the differences
    // of the days (0 where a day does not come after the one before); items
    // come in the order of their days and split at a day.
    void itemsFromCountedReviews()
    {
        const Items items(cardsOf({"10- 11+ 15+", "12+ 9- 20-"}));
        QCOMPARE(items.size(), 4u);
        QCOMPARE(items.cards(), 2u);
        QList<std::pair<int, int>> order;  // (card, length)
        for (const Items::Item& it : items.items())
            order.append({int(it.card), int(it.length)});
        QCOMPARE(order, (QList<std::pair<int, int>>{{1, 2}, {0, 2}, {0, 3}, {1, 3}}));
        QList<std::pair<int, int>> steps;  // (rating, elapsed)
        for (std::uint32_t c = 0; c < 2; ++c)
            for (std::uint32_t k = 0; k < items.cardLength(c); ++k)
                steps.append({items.steps(c)[k].rating, items.steps(c)[k].elapsed});
        QCOMPARE(steps, (QList<std::pair<int, int>>{{1, 0}, {3, 1}, {3, 4}, {3, 0}, {1, 0}, {1, 11}}));
        QCOMPARE(items.until(11).size(), 2u);
        QCOMPARE(items.after(11).size(), 2u);
        QCOMPARE(items.after(11).items().front().day, 15);
    }

    // The analytic gradient of the training loss, every parameter a fit
    // moves, against central differences; the others get none.
    void gradientsMatchFiniteDifferences_data()
    {
        QTest::addColumn<QByteArray>("learner");
        QTest::newRow("defaults") << QByteArray();
        QTest::newRow("steady learner's parameters") << QByteArray("steady");
        QTest::newRow("forgetful learner's parameters") << QByteArray("forgetful");
    }
    void gradientsMatchFiniteDifferences()
    {
        QFETCH(QByteArray, learner);
        Parameters w = learner.isEmpty() ? defaults() : golden().at(learner).truth;
        w[17] = w[18] = w[19] = 0;
        const Items items(
            cardsOf({"0+ 1+ 4+ 14+ 40- 41+ 45+ 70+", "0- 1- 2+ 5+ 6- 9+ 30+", "0+ 3- 4- 5- 6- 8+ 20+",
                     "0+ 200+ 900- 901+ 3000+", "0- 3+ 8+ 20+ 60+ 180+ 500+ 1400-"}));
        Parameters gradient{};
        const double value = loss(w, items, &gradient);
        QVERIFY(std::isfinite(value) && value > 0);
        for (int i = 0; i < kCount; ++i) {
            const bool frozen = i < 4 || (i >= 17 && i <= 19);
            if (frozen) {
                QCOMPARE(gradient[i], 0.0);
                continue;
            }
            const double h = 1e-6 * std::max(1.0, std::abs(w[i]));
            Parameters up = w, down = w;
            up[i] += h;
            down[i] -= h;
            const double numeric = (loss(up, items, nullptr) - loss(down, items, nullptr)) / (2 * h);
            QVERIFY2(
                std::abs(gradient[i] - numeric) <= 1e-5 + 1e-4 * std::abs(numeric),
                qPrintable(
                    QStringLiteral("w%1: analytic %2, numeric %3").arg(i).arg(gradient[i]).arg(numeric)));
        }
    }

    // Our figures are the reference's evaluate of the same parameters on the
    // same items, within 0.0005; where the reference has none, we have none.
    void evaluateMatchesReference()
    {
        int compared = 0;
        for (const auto& [name, l] : golden()) {
            const Items all(l.cards);
            for (const Learner::Figures& e : l.evals) {
                const Parameters& w = e.params == "default" ? defaults()
                                      : e.params == "true"  ? l.truth
                                                            : l.reference;
                const Items set = e.set == "until"   ? all.until(l.split)
                                  : e.set == "after" ? all.after(l.split)
                                                     : all;
                const Evaluation ours = evaluate(w, set);
                const QString what = QStringLiteral("%1 %2 %3").arg(name, e.params, e.set);
                if (e.none) {
                    QVERIFY2(ours.items == 0, qPrintable(what));
                    continue;
                }
                QVERIFY2(ours.items > 0, qPrintable(what));
                QVERIFY2(std::abs(ours.logLoss - e.logLoss) <= 0.0005,
                         qPrintable(
                             what +
                             QStringLiteral(": log loss %1, reference %2").arg(ours.logLoss).arg(e.logLoss)));
                QVERIFY2(
                    std::abs(ours.rmseBins - e.rmse) <= 0.0005,
                    qPrintable(what +
                               QStringLiteral(": RMSE %1, reference %2").arg(ours.rmseBins).arg(e.rmse)));
                ++compared;
            }
        }
        QVERIFY(compared >= 18);
    }

    // Fitted on the history up to a day, our parameters predict the later
    // reviews at least as well as the reference's (log loss at most 0.002
    // more), and the whole history nearly as well as the parameters the
    // answers were drawn with.
    void fitPredictsLaterReviewsAsWellAsReference_data()
    {
        QTest::addColumn<QByteArray>("learner");
        QTest::newRow("steady") << QByteArray("steady");
        QTest::newRow("forgetful") << QByteArray("forgetful");
    }
    void fitPredictsLaterReviewsAsWellAsReference()
    {
        QFETCH(QByteArray, learner);
        const Learner& l = golden().at(learner);
        const Items all(l.cards);
        const Fit ours = fit(all.until(l.split), defaults());
        QCOMPARE(ours.outcome, Outcome::Fitted);
        QVERIFY(finiteInBounds(ours.parameters));
        const double later = evaluate(ours.parameters, all.after(l.split)).logLoss;
        const double referenceLater = evaluate(l.reference, all.after(l.split)).logLoss;
        QVERIFY2(later <= referenceLater + 0.002,
                 qPrintable(
                     QStringLiteral("later reviews: ours %1, reference %2").arg(later).arg(referenceLater)));
        const double whole = evaluate(ours.parameters, all).logLoss;
        const double truth = evaluate(l.truth, all).logLoss;
        QVERIFY2(whole <= truth + 0.005,
                 qPrintable(QStringLiteral("whole: ours %1, truth %2").arg(whole).arg(truth)));
        // the first four stabilities are the reference's pretrain, to the digit
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::abs(ours.parameters[i] - l.reference[i]) <= 1e-4 * l.reference[i]);
    }

    // Under 64 items only the first four stabilities move, as the reference
    // has them; under 8 (after its outlier filter) the defaults stay.
    void fewItems_data()
    {
        QTest::addColumn<QByteArray>("learner");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("60 cards of two reviews") << QByteArray("short") << Outcome::FirstFourOnly;
        QTest::newRow("30 cards, all taken by the outlier filter") << QByteArray("few") << Outcome::TooFew;
        QTest::newRow("3 cards") << QByteArray("tiny") << Outcome::TooFew;
    }
    void fewItems()
    {
        QFETCH(QByteArray, learner);
        QFETCH(Outcome, outcome);
        const Learner& l = golden().at(learner);
        const Fit ours = fit(Items(l.cards).until(l.split), l.truth);
        QCOMPARE(ours.outcome, outcome);
        QVERIFY(ours.items < kMinItemsForAll);
        for (int i = 0; i < kCount; ++i)
            QVERIFY2(std::abs(ours.parameters[i] - l.reference[i]) <= 1e-4 * std::max(1.0, l.reference[i]),
                     qPrintable(QStringLiteral("w%1: ours %2, reference %3")
                                    .arg(i)
                                    .arg(ours.parameters[i])
                                    .arg(l.reference[i])));
        QCOMPARE(fit(Items(), l.truth).outcome, Outcome::TooFew);
    }

    // Progress climbs to the whole fit; a cancel, before the start or from
    // another thread on the way, stops it and gives back the parameters in force.
    void progressAndCancel()
    {
        const Learner& l = golden().at("forgetful");
        const Items items(l.cards);
        std::vector<std::size_t> seen;
        std::set<std::size_t> totals;
        const Fit whole = fit(items, l.truth, {[&](std::size_t done, std::size_t total) {
                                  totals.insert(total);
                                  seen.push_back(done);
                              }});
        QCOMPARE(whole.outcome, Outcome::Fitted);
        QCOMPARE(totals, std::set<std::size_t>{whole.items * kEpochs});
        QVERIFY(seen.size() > 2 * kEpochs);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.back(), whole.items * kEpochs);

        std::atomic<bool> cancel = true;
        Fit cancelled = fit(items, l.truth, {{}, &cancel});
        QCOMPARE(cancelled.outcome, Outcome::Cancelled);
        QCOMPARE(cancelled.parameters, l.truth);

        cancel = false;
        std::atomic<std::size_t> batches = 0;
        std::thread canceller([&] {
            while (batches.load() < 3)
                std::this_thread::yield();
            cancel = true;
        });
        cancelled = fit(items, l.truth,
                        {[&](std::size_t, std::size_t) {
                             ++batches;
                             while (batches.load() >= 3 && !cancel.load())
                                 std::this_thread::yield();
                         },
                         &cancel});
        canceller.join();
        QCOMPARE(cancelled.outcome, Outcome::Cancelled);
        QCOMPARE(cancelled.parameters, l.truth);
        QVERIFY(batches.load() < seen.size());
    }

    // Whatever the history, no NaN or infinity comes out of a fit or a figure.
    void degenerateHistories_data()
    {
        QTest::addColumn<std::vector<Card>>("cards");
        const std::vector<int> steady = {0, 1, 3, 8, 20, 50};
        QTest::newRow("all right") << repeated(
            steady, [](int, int) { return true; }, 120);
        QTest::newRow("all wrong") << repeated(
            steady, [](int, int) { return false; }, 120);
        QTest::newRow("wrong after the first") << repeated(
            steady, [](int, int k) { return k == 0; }, 120);
        QTest::newRow("huge gaps") << repeated(
            {0, 1, 5000, 20000, 36000, 90000}, [](int c, int k) { return (c + k) % 3 != 0; }, 120);
        QTest::newRow("clock going backwards") << repeated(
            {0, 2, -1, 5, -3, 10}, [](int c, int k) { return (c + k) % 4 != 0; }, 120);
        std::vector<Card> one(1);
        for (int d = 0; d < 800; ++d)
            one[0].reviews.push_back({d * 3, d % 5 != 0});
        QTest::newRow("one card, 800 reviews") << one;
    }
    void degenerateHistories()
    {
        QFETCH(std::vector<Card>, cards);
        const Items items(cards);
        const Fit f = fit(items, defaults());
        QVERIFY(f.outcome != Outcome::Diverged);
        QVERIFY(finiteInBounds(f.parameters));
        for (const Parameters& w : {defaults(), f.parameters}) {
            const Evaluation e = evaluate(w, items);
            QVERIFY(std::isfinite(e.logLoss) && std::isfinite(e.rmseBins));
            QVERIFY(e.logLoss >= 0 && e.rmseBins >= 0 && e.rmseBins <= 1);
        }
        Parameters gradient{};
        QVERIFY(std::isfinite(loss(f.parameters, items, &gradient)));
        QVERIFY(std::all_of(gradient.begin(), gradient.end(), [](double g) { return std::isfinite(g); }));
    }
};

QTEST_GUILESS_MAIN(TestFsrsFit)
#include "test_fsrs_fit.moc"
