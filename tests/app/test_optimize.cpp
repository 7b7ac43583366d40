// `wortquell optimize` on real files in a temporary folder: its pinned
// lines for too few reviews, an accepted fit, one that is not better and a
// damaged entry, and what it writes to wortquell.ini (only when something
// changes, and only the language's parameters and retention).

#include "app/cli_commands.h"
#include "fixture.h"
#include "model/folder_settings.h"
#include "model/history_file.h"
#include "model/schedule_fit.h"
#include "review_history.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Runs the command in this process for language 1, so a test reads the exit code, output and error
// text from the returned outcome. With no argument the retention stays unset.
cli::Outcome optimize(std::optional<double> retention = {})
{
    cli::Invocation inv;
    inv.command = cli::Command::Optimize;
    inv.language = 1;
    inv.retention = retention;
    return cli::optimize(here(), inv);
}

// Empty parts are dropped, so a final newline adds no empty entry and lines.back() is the last
// line printed.
QStringList linesOf(const cli::Outcome& o)
{
    return QString::fromUtf8(o.out).split('\n', Qt::SkipEmptyParts);
}

// Four decimals, joined by tabs: it is compared whole with the printed line, so digits and
// separator must match exactly.
QString weightsLine(const std::array<double, 21>& w)
{
    QStringList parts;
    for (const double x : w)
        parts << QString::number(x, 'f', 4);
    return parts.join('\t');
}

// Used both as a row's verdict and in the test body, where equality with it decides that the
// settings file must be unchanged.
const QString kNotBetter =
    QStringLiteral("Die bisherigen Parameter sagen den Verlauf schon am besten voraus.");

}  // namespace

class TestOptimize : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("written");
        QTest::newRow("too few") << 3 << 3 << 1 << "Zu wenige Wiederholungen" << false;
        QTest::newRow("accepted") << 60 << 10 << 1 << "Übernommen." << true;
        // The second run starts from the weights the first one wrote. The file exists afterwards
        // because of that first run.
        QTest::newRow("not better the second time") << 60 << 10 << 2 << kNotBetter << true;
    }
    void outcomes()
    {
        QFETCH(int, pairs);
        QFETCH(int, answers);
        QFETCH(int, runs);
        QFETCH(QString, verdict);
        QFETCH(bool, written);
        WorkDir dir;
        writeReviews(pairs, answers);
        // Built from the same history as the command reads, so the printed count and losses can be
        // worked out here independently.
        const fsrs_fit::Items items(schedule_fit::cards(history::contents(here()), 1));
        cli::Outcome o;
        QByteArray settingsBefore;
        for (int i = 0; i < runs; ++i) {
            // Taken again before each run, so after the loop it holds the file as it was before
            // the last one. With two runs that is what the first run wrote.
            settingsBefore = QFile::exists("wortquell.ini") ? fileBytes("wortquell.ini") : QByteArray();
            o = optimize();
        }
        QCOMPARE(o.code, cli::kDone);
        QVERIFY2(o.err.isEmpty(), qPrintable(o.err));
        const QStringList lines = linesOf(o);
        QCOMPARE(lines.front(), QStringLiteral("Einträge: %1").arg(items.size()));
        // value(0) gives an empty string when no line matches, so a lost verdict fails the check
        // instead of reading past the list.
        QVERIFY2(lines.filter(QRegularExpression("^(Übernommen\\.|Zu wenige|Die bisherigen)"))
                     .value(0)
                     .startsWith(verdict),
                 qPrintable(lines.join('\n')));
        // Read after the run: the last line printed must be the weights the folder now yields,
        // whether or not a fit was taken.
        const fsrs::Parameters inForce = FolderSettings::read(here()).schedule(1);
        QCOMPARE(lines.back(), weightsLine(inForce.weights));
        QCOMPARE(QFile::exists("wortquell.ini"), written);
        if (verdict == kNotBetter)
            QCOMPARE(fileBytes("wortquell.ini"), settingsBefore);
        if (verdict.startsWith("Zu wenige")) {
            QVERIFY(lines.filter("Log-Loss").isEmpty());
            // Without a fit there are no before and after figures to compare.
            return;
        }
        // Before: the weights in force at the start; after: the fitted ones.
        const fsrs_fit::Evaluation before =
            fsrs_fit::evaluate(runs == 1 ? fsrs_fit::defaults() : inForce.weights, items);
        // With two runs nothing was taken the second time, so both sides use the weights in force
        // and the line shows the same number twice.
        const fsrs_fit::Evaluation after = fsrs_fit::evaluate(inForce.weights, items);
        QCOMPARE(
            lines.filter(QRegularExpression("^Log-Loss: ")).value(0),
            QStringLiteral("Log-Loss: %1 → %2").arg(before.logLoss, 0, 'f', 4).arg(after.logLoss, 0, 'f', 4));
        QCOMPARE(
            lines.filter(QRegularExpression("^RMSE: ")).value(0),
            QStringLiteral("RMSE: %1 → %2").arg(before.rmseBins, 0, 'f', 4).arg(after.rmseBins, 0, 'f', 4));
        if (verdict == "Übernommen.")
            QVERIFY(after.logLoss < fsrs_fit::evaluate(fsrs_fit::defaults(), items).logLoss);
    }

    // The retention is kept even when the weights are not taken; other
    // languages' lines and unknown ones stay as they were.
    void retentionWrittenAlone()
    {
        WorkDir dir;
        // The same amount as the "too few" row, so no weights are written and only the retention
        // can change the file.
        writeReviews(3, 3);
        writeBytes("wortquell.ini", "[Sprache2]\nRichtung=F\nStimme=x\n");
        const cli::Outcome o = optimize(0.8);
        QCOMPARE(o.code, cli::kDone);
        // The new section goes after the existing one. The file holds 0.8, while the output shows
        // two decimals, 0.80.
        QCOMPARE(fileBytes("wortquell.ini"),
                 QByteArray("[Sprache2]\nRichtung=F\nStimme=x\n[Sprache1]\nBehalten=0.8\n"));
        QVERIFY(linesOf(o).contains("Behalten: 0.80"));
        QCOMPARE(FolderSettings::read(here()).schedule(1).retention, 0.8);
    }

    // A damaged entry: reported, the defaults in force before, and the line
    // replaced only by a fit that is taken.
    void damagedEntry()
    {
        WorkDir dir;
        writeReviews(60, 10);
        // Three entries where 21 weights belong, the last of them not a number.
        const QByteArray damaged = "[Sprache1]\nParameter=1 2 x\n";
        writeBytes("wortquell.ini", damaged);
        const fsrs_fit::Items items(schedule_fit::cards(history::contents(here()), 1));
        const cli::Outcome o = optimize();
        QVERIFY2(o.err.startsWith("wortquell.ini: Parameter in [Sprache1]"), qPrintable(o.err));
        // The left figure comes from the defaults, since the damaged line yields no weights. The
        // right one comes from the file as the run left it.
        QVERIFY(linesOf(o).contains(
            QStringLiteral("Log-Loss: %1 → ")
                .arg(fsrs_fit::evaluate(fsrs_fit::defaults(), items).logLoss, 0, 'f', 4) +
            QString::number(
                fsrs_fit::evaluate(FolderSettings::read(here()).schedule(1).weights, items).logLoss, 'f',
                4)));
        QVERIFY(linesOf(o).contains("Übernommen."));
        QVERIFY(fileBytes("wortquell.ini") != damaged);
    }
};

QTEST_GUILESS_MAIN(TestOptimize)
#include "test_optimize.moc"
