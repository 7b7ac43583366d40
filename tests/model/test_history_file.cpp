// The learning history in a real data folder: appended whole, never
// rewritten, a torn end skipped, and a whole quiz leaving exactly its lines.

#include "fixture.h"
#include "model/history_file.h"
#include "model/quiz.h"
#include "model/random_order.h"
#include "pair_table.h"

#include <QTest>
#include <array>
#include <sys/stat.h>

namespace {

const QDateTime kNoon(QDate(2026, 12, 16), QTime(12, 0, 5), Qt::OffsetFromUTC, 3600);

QList<QuizShow::Judged> judged(int n, const QByteArray& tag)
{
    QList<QuizShow::Judged> out;
    for (int i = 1; i <= n; ++i)
        out.append({tag + QByteArray::number(i), "w\t" + QByteArray::number(i), i % 2 == 0});
    return out;
}

// The first n slots asked in list order.
std::array<int32_t, 101> inListOrder(int n)
{
    std::array<int32_t, 101> order{};
    order.fill(random_order::kFree);
    for (int i = 1; i <= n; ++i)
        order[size_t(i)] = i;
    return order;
}

QByteArray historyBytes()
{
    return fileBytes(here().historyPath());
}

}  // namespace

class TestHistoryFile : public QObject {
    Q_OBJECT
private slots:
    void appendsAndNeverRewrites()
    {
        WorkDir dir;
        QCOMPARE(history::load(here()).answers.size(), 0);  // no file, no history
        history::record(here(), 2, judged(3, "a"), kNoon);
        QCOMPARE(historyBytes(), QByteArray("2026-12-16T12:00:05+01:00\t2\ta1\tw\\t1\t0\tD\n"
                                            "2026-12-16T12:00:05+01:00\t2\ta2\tw\\t2\t1\tD\n"
                                            "2026-12-16T12:00:05+01:00\t2\ta3\tw\\t3\t0\tD\n"));
        // Someone else's comment and a torn line: kept, and the next append
        // starts on a line of its own.
        writeBytes(here().historyPath(), historyBytes() + "# mine\n2026-12-16T12:00");
        const QByteArray before = historyBytes();
        history::record(here(), 1, judged(1, "b"), kNoon);
        QVERIFY(historyBytes().startsWith(before + "\n"));
        const history::Read read = history::load(here());
        QCOMPARE(read.answers.size(), 4);
        QCOMPARE(read.badLines, QList<int>{5});  // the torn line, now whole as a bad line
        QCOMPARE(read.answers.last().native, QByteArray("b1"));
    }

    // A judging of each direction: every line names its own, and reads back so.
    void eachLineCarriesItsDirection()
    {
        WorkDir dir;
        const QList<QuizShow::Judged> back = {{"Hund", "perro", true, Direction::ToNative},
                                              {"Katze", "gato", false, Direction::ToNative}};
        history::record(here(), 1, back, kNoon);
        history::record(here(), 1, {{"Hund", "perro", false, Direction::ToForeign}}, kNoon.addSecs(60));
        QCOMPARE(historyBytes(), QByteArray("2026-12-16T12:00:05+01:00\t1\tHund\tperro\t1\tF\n"
                                            "2026-12-16T12:00:05+01:00\t1\tKatze\tgato\t0\tF\n"
                                            "2026-12-16T12:01:05+01:00\t1\tHund\tperro\t0\tD\n"));
        const history::Read read = history::load(here());
        QCOMPARE(read.answers.size(), 3);
        QCOMPARE(read.answers[1].direction, Direction::ToNative);
        QCOMPARE(read.answers[2].direction, Direction::ToForeign);
    }

    // Cut at every byte of its one write and as a full medium: the history
    // reads as before or with every line of the judging.
    void cutAnywhere()
    {
        WorkDir dir;
        history::record(here(), 1, judged(2, "a"), kNoon);
        const QByteArray before = historyBytes();
        const QByteArray lines = history::format({history::Answer::at(kNoon, 1, "c1", "w\t1", false),
                                                  history::Answer::at(kNoon, 1, "c2", "w\t2", true)});
        for (qint64 cut = 0; cut <= lines.size(); ++cut) {
            writeBytes(here().historyPath(), before);
            RecordFile::setWriteSeam([cut](qint64, qint64) { return cut; });
            bool failed = false;
            try {
                history::record(here(), 1, judged(2, "c"), kNoon);
            } catch (const InOutError& e) {
                failed = true;
                QCOMPARE(e.kind(), InOutError::Kind::DiskFull);
            }
            RecordFile::setWriteSeam({});
            QCOMPARE(failed, cut < lines.size());
            QVERIFY(historyBytes() == before || historyBytes() == before + lines);
        }
        // Killed part-way: the torn line is skipped and the next append is whole.
        writeBytes(here().historyPath(), before + lines.left(lines.size() / 2));
        QCOMPARE(history::load(here()).answers.size(), 2 + 0 + (lines.left(lines.size() / 2).count('\n')));
        history::record(here(), 1, judged(1, "d"), kNoon);
        QCOMPARE(history::load(here()).answers.last().native, QByteArray("d1"));
    }

    void aFolderThatCannotBeWrittenSaysWhy()
    {
        WorkDir dir;
        QVERIFY(QDir().mkdir(here().historyPath()));  // a folder in its place
        try {
            history::record(here(), 1, judged(1, "a"), kNoon);
            QFAIL("no failure");
        } catch (const InOutError& e) {
            QCOMPARE(e.kind(), InOutError::Kind::AccessDenied);
        }
    }

    // A whole quiz without widgets: a run with two wrong answers, then the
    // re-asking run, each judging leaving its lines.
    void aWholeQuizLeavesItsLines()
    {
        WorkDir dir;
        PairTable language;
        const QVector<Pair> pairs = {{"Hund", "perro"}, {"Katze", "gato"}, {"Haus", "casa"}};
        language.put(1, pairs);
        std::array<int32_t, 101> order = inListOrder(3);
        const Quiz::PairOf pairOf = [&](int32_t entry) {
            return language.at(word_list::slotRecord(1, entry));
        };
        Quiz quiz({100, true, true, QStringLiteral("Nicht richtig.")}, order);
        quiz.start(3, pairOf);
        quiz.answer("perro", pairOf);
        quiz.answer("gatto", pairOf);
        QuizShow judgedRun = quiz.answer("casa ", pairOf);
        history::record(here(), 3, judgedRun.judged, kNoon);
        quiz.reAsk(pairOf);
        quiz.answer("gato", pairOf);
        judgedRun = quiz.answer("casa", pairOf);
        history::record(here(), 3, judgedRun.judged, kNoon.addSecs(60));
        const history::Read read = history::load(here());
        QCOMPARE(read.badLines, QList<int>{});
        QList<std::pair<QByteArray, bool>> lines;
        for (const history::Answer& a : read.answers)
            lines.append({a.native, a.right});
        QCOMPARE(lines,
                 (QList<std::pair<QByteArray, bool>>{
                     {"Hund", true}, {"Katze", false}, {"Haus", false}, {"Katze", true}, {"Haus", true}}));
        QCOMPARE(read.answers.front().language, 3);
    }

    // The same quiz each way: the lines keep the pair as stored, German
    // first, and name the direction it was asked in, the re-ask's too.
    void aWholeQuizEachWayLeavesExactlyItsLines_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QByteArray>("lines");
        const QByteArray first = "2026-12-16T12:00:05+01:00\t2\t";
        const QByteArray again = "2026-12-16T12:01:05+01:00\t2\t";
        QTest::newRow("German asked")
            << Direction::ToForeign << QList<QByteArray>{"perro", "gatto", "casa ", "gato", "casa"}
            << first + "Hund\tperro\t1\tD\n" + first + "Katze\tgato\t0\tD\n" + first + "Haus\tcasa\t0\tD\n" +
                   again + "Katze\tgato\t1\tD\n" + again + "Haus\tcasa\t1\tD\n";
        QTest::newRow("foreign asked")
            << Direction::ToNative << QList<QByteArray>{"Hund", "Kater", "Haus ", "Katze", "Haus"}
            << first + "Hund\tperro\t1\tF\n" + first + "Katze\tgato\t0\tF\n" + first + "Haus\tcasa\t0\tF\n" +
                   again + "Katze\tgato\t1\tF\n" + again + "Haus\tcasa\t1\tF\n";
    }
    void aWholeQuizEachWayLeavesExactlyItsLines()
    {
        QFETCH(Direction, direction);
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QByteArray, lines);
        WorkDir dir;
        PairTable language;
        language.put(1, {{"Hund", "perro"}, {"Katze", "gato"}, {"Haus", "casa"}});
        std::array<int32_t, 101> order = inListOrder(3);
        const Quiz::PairOf pairOf = [&](int32_t entry) {
            return language.at(word_list::slotRecord(1, entry));
        };
        Quiz quiz({100, true, true, QString()}, order);
        quiz.start(3, pairOf, direction);
        for (int i = 0; i < 2; ++i)
            quiz.answer(answers[i], pairOf);
        history::record(here(), 2, quiz.answer(answers[2], pairOf).judged, kNoon);
        quiz.reAsk(pairOf);
        quiz.answer(answers[3], pairOf);
        history::record(here(), 2, quiz.answer(answers[4], pairOf).judged, kNoon.addSecs(60));
        QCOMPARE(historyBytes(), lines);
    }
};

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "test_history_file.moc"
