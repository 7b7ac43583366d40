// The typed quiz played without widgets, with the parameters of both
// rehearsal screens, on pairs held in memory.

#include "model/list_line.h"
#include "model/quiz.h"
#include "model/random_order.h"
#include "pair_table.h"

#include <QTest>
#include <array>

using Focus = QuizShow::Focus;
using Phase = Quiz::Phase;

namespace {

// The count is of answers already given, so a run that has just been asked again or restarted
// shows 0 of n. QCOMPARE matches the whole text, leading space and full stop included.
QString progress(int k, int n)
{
    return QStringLiteral(" %1 von %2 Posten abgehört.").arg(k).arg(n);
}

// The first number is the right answers, not the wrong ones: three wrong of five is score(2, 5).
QString score(int right, int n)
{
    return QStringLiteral(" Fertig: %1 von %2 richtig. Für Fazit, # markieren.").arg(right).arg(n);
}

// What answerOf gives for a position whose answer was blanked: thirty spaces, which differs from
// the empty array of an answer that was never stored.
const QByteArray kBlank(30, ' ');

// List 1 in slot order; the run asks slots 3, 1, 5, 2, 4.
const QVector<Pair> kPairs = {
    {"Hund", "perro"}, {"Katze", "gato"}, {"Haus", "casa"}, {"Maus", "raton"}, {"Fisch", "pez"}};

// Builds the expected line with list_line::build, so the tests pin the words and the marker of a
// line but not its layout. The default marker also fits the lines listed during a run, before
// anything is judged.
QByteArray line(const QByteArray& native, const QByteArray& right, const char* marker = list_line::kRight)
{
    return list_line::build(native, right, marker);
}

}  // namespace

// Plays Quiz through its calls alone and checks the QuizShow each one returns. Pairs come through
// a PairOf callback and the order through an array the test owns, so a test can count reads, make
// them fail or change the order between runs.
class TestQuiz : public QObject {
    Q_OBJECT
private slots:
    // The two rows differ in the size of the order, in whether an answered line is selected, in
    // blanking at the start and in the final full stop of the text for a wrong line.
    void wholeQuiz_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("selectAnsweredLine");
        QTest::addColumn<bool>("blankAnswersOnStart");
        QTest::addColumn<QString>("wrongLineText");
        QTest::newRow("list") << 100 << true << true
                              << QStringLiteral("Nicht richtig. Fazit ist oben gezeigt");
        QTest::newRow("ten random") << 10 << false << false
                                    << QStringLiteral("Nicht richtig. Fazit ist oben gezeigt.");
    }
    void wholeQuiz()
    {
        QFETCH(int, entries);
        QFETCH(bool, selectAnsweredLine);
        QFETCH(bool, blankAnswersOnStart);
        QFETCH(QString, wrongLineText);
        PairTable language;
        language.put(1, kPairs);
        // One place more than the largest number of entries, because positions count from 1 and
        // place 0 is not asked.
        std::array<int32_t, 101> order{};
        order.fill(random_order::kFree);
        // The leading 0 fills the unused place, so asked[1] = 3 makes Haus the first question.
        const std::array<int32_t, 6> asked = {0, 3, 1, 5, 2, 4};
        std::copy(asked.begin(), asked.end(), order.begin());
        int reads = 0;
        // An entry is a slot number within list 1; slotRecord turns it into the record the table
        // is read by.
        const Quiz::PairOf pairOf = [&](int32_t entry) {
            ++reads;
            return language.at(word_list::slotRecord(1, entry));
        };
        // The quiz gets a view of the array, cut to 11 or 101 places. The array has to outlive the
        // quiz, and what the test writes into it later is what the restart asks.
        Quiz quiz({entries, selectAnsweredLine, blankAnswersOnStart, wrongLineText},
                  std::span(order).first(size_t(entries) + 1));
        QCOMPARE(quiz.phase(), Phase::NotStarted);
        QCOMPARE(quiz.pos(), 0);

        // The show.
        QuizShow show = quiz.start(5, pairOf);
        QVERIFY(show.clearList);
        QCOMPARE(show.native, QByteArray("Haus"));
        QCOMPARE(show.answer, QByteArray());
        QCOMPARE(show.message, Quiz::kAskAll);
        QCOMPARE(show.messageTone, Tone::UnderWay);
        QCOMPARE(show.focus, Focus::Answer);
        QCOMPARE(quiz.phase(), Phase::Asking);
        QCOMPARE(quiz.state(), Quiz::Asking);
        QCOMPARE(quiz.n(), 5);

        // Every answer: listed as typed, nothing judged yet. Case, a trailing
        // space and an empty answer all count.
        const QList<QByteArray> typed = {"casa", "Perro", "pez", "raton ", ""};
        const char* natives[] = {"Haus", "Hund", "Fisch", "Katze", "Maus"};
        // Stops at the fourth answer, since the fifth ends the run. Each step answers question p
        // and already shows question p + 1: after "casa" for Haus, Hund is asked.
        for (int p = 1; p <= 4; ++p) {
            show = quiz.answer(typed[p - 1], pairOf);
            QVERIFY(!show.clearList);
            // "Perro" is wrong, yet its line carries the same marker as a right one here; the
            // wrong marker first appears in the result.
            QCOMPARE(show.append, QList<QByteArray>{line(natives[p - 1], typed[p - 1])});
            QCOMPARE(show.select, selectAnsweredLine ? std::optional<int>(p - 1) : std::nullopt);
            QCOMPARE(show.native, QByteArray(natives[p]));
            QCOMPARE(show.answer, QByteArray());
            QCOMPARE(show.message, progress(p, 5));
            // No tone is given with these steps; the one set by the start was UnderWay.
            QCOMPARE(show.messageTone, std::nullopt);
            QCOMPARE(show.focus, Focus::Answer);
            QCOMPARE(quiz.pos(), p + 1);
            QCOMPARE(quiz.answerOf(p), typed[p - 1]);
        }
        // A line selected before the last answer: only the hint.
        show = quiz.select(0, pairOf);
        // The hint must not touch the question on show, so the word, the message and the list stay
        // unset.
        QVERIFY(show.information);
        QCOMPARE(show.focus, Focus::Answer);
        QVERIFY(!show.native && !show.message && !show.messageTone && show.append.isEmpty());

        // The result: three wrong, the last wrong one shown with its right answer.
        show = quiz.answer(typed[4], pairOf);
        // The list is cleared and all five lines come again, because only now are the markers
        // known.
        QVERIFY(show.clearList);
        QCOMPARE(show.append,
                 (QList<QByteArray>{line("Haus", "casa"), line("Hund", "Perro", list_line::kWrong),
                                    line("Fisch", "pez"), line("Katze", "raton ", list_line::kWrong),
                                    line("Maus", "", list_line::kWrong)}));
        QCOMPARE(show.message, score(2, 5));
        QCOMPARE(show.messageTone, Tone::Wrong);
        QCOMPARE(show.native, QByteArray("Maus"));
        QCOMPARE(show.answer, QByteArray("raton"));
        // Rows count from 0 and positions from 1: Maus was question 5, so its row is 4.
        QCOMPARE(show.select, 4);
        QCOMPARE(show.focus, Focus::List);
        QCOMPARE(quiz.phase(), Phase::SomeWrong);
        QCOMPARE(quiz.state(), Quiz::Finished);
        QCOMPARE(quiz.pos(), random_order::kEnd);
        // True as soon as wrong answers are there to ask again, before reAsk is called; it turns
        // false once a run ends all right.
        QVERIFY(quiz.reAsking());
        QCOMPARE(quiz.wrongCount(), 3);
        QCOMPARE(quiz.offer(), Quiz::kAskAgain);
        // Answering after the result changes nothing.
        show = quiz.answer("casa", pairOf);
        QVERIFY(!show.native && show.append.isEmpty());
        // The late answer was "casa" too, so what shows it was ignored is the empty QuizShow
        // above.
        QCOMPARE(quiz.answerOf(1), QByteArray("casa"));

        // The review: the right answer of any line, and whether it was given.
        show = quiz.select(0, pairOf);
        QCOMPARE(show.native, QByteArray("Haus"));
        QCOMPARE(show.answer, QByteArray("casa"));
        QCOMPARE(show.message, Quiz::kRight);
        QCOMPARE(show.messageTone, Tone::Right);
        // Row 3 is position 4, which holds slot 2: Katze with gato.
        show = quiz.select(3, pairOf);
        QCOMPARE(show.native, QByteArray("Katze"));
        QCOMPARE(show.answer, QByteArray("gato"));
        QCOMPARE(show.message, wrongLineText);
        QCOMPARE(show.messageTone, Tone::Wrong);
        // One past the last row: neither a review nor the hint.
        show = quiz.select(5, pairOf);
        QVERIFY(!show.native && !show.message && !show.information);

        // A re-ask run: the three wrong ones in the order asked.
        show = quiz.reAsk(pairOf);
        QCOMPARE(quiz.phase(), Phase::ReAsking);
        QCOMPARE(quiz.n(), 3);
        QCOMPARE(quiz.pos(), 1);
        // The wrong answers stood at positions 2, 4 and 5 of the order 3, 1, 5, 2, 4, which leaves
        // slots 1, 2 and 4.
        QCOMPARE(quiz.entryOf(1), 1);
        QCOMPARE(quiz.entryOf(2), 2);
        QCOMPARE(quiz.entryOf(3), 4);
        // Blanked in both data rows, so a re-ask clears the answers even where the start does not.
        QCOMPARE(quiz.answerOf(1), kBlank);
        QVERIFY(show.clearList);
        QCOMPARE(show.native, QByteArray("Hund"));
        QCOMPARE(show.answer, QByteArray());
        QCOMPARE(show.message, progress(0, 3));
        QCOMPARE(show.messageTone, Tone::UnderWay);
        QCOMPARE(show.focus, Focus::Answer);
        quiz.answer("perro", pairOf);
        quiz.answer("Gato", pairOf);
        show = quiz.answer("raton", pairOf);
        QCOMPARE(show.append,
                 (QList<QByteArray>{line("Hund", "perro"), line("Katze", "Gato", list_line::kWrong),
                                    line("Maus", "raton")}));
        QCOMPARE(show.message, score(2, 3));
        // Only Katze is still wrong. Its row is counted in the list of this shorter run, not in
        // the first one.
        QCOMPARE(show.select, 1);
        QCOMPARE(quiz.phase(), Phase::SomeWrong);
        QCOMPARE(quiz.wrongCount(), 1);

        // Down to the one still wrong, then all right.
        show = quiz.reAsk(pairOf);
        QCOMPARE(quiz.n(), 1);
        QCOMPARE(quiz.entryOf(1), 2);
        QCOMPARE(show.native, QByteArray("Katze"));
        QCOMPARE(show.message, progress(0, 1));
        show = quiz.answer("gato", pairOf);
        QCOMPARE(show.append, QList<QByteArray>{line("Katze", "gato")});
        QCOMPARE(show.message, Quiz::kAllRight);
        QCOMPARE(show.messageTone, Tone::Right);
        QCOMPARE(show.native, QByteArray());
        QCOMPARE(show.answer, QByteArray());
        QCOMPARE(show.select, std::nullopt);
        QCOMPARE(show.focus, Focus::Next);
        QCOMPARE(quiz.phase(), Phase::AllRight);
        QVERIFY(!quiz.reAsking());
        QCOMPARE(quiz.offer(), Quiz::kRestart);
        // The last run asked a single pair, but once all is right the count is that of the full
        // run again.
        QCOMPARE(quiz.n(), 5);
        // Nothing to ask again after a run without wrong answers.
        reads = 0;
        show = quiz.reAsk(pairOf);
        // The call has to return before it reads a pair.
        QCOMPARE(reads, 0);
        QCOMPARE(quiz.phase(), Phase::AllRight);
        QVERIFY(!show.native && !show.clearList);

        // The restart: a full run on a new order; only the list screen blanks its answers.
        std::copy(asked.rbegin(), asked.rend() - 1, order.begin() + 1);
        // The order is now 4, 2, 5, 1, 3, the first one backwards, so Maus comes first.
        show = quiz.restart(5, pairOf);
        QCOMPARE(quiz.phase(), Phase::Asking);
        QCOMPARE(quiz.n(), 5);
        QCOMPARE(quiz.pos(), 1);
        QCOMPARE(show.native, QByteArray("Maus"));
        QCOMPARE(show.message, progress(0, 5));
        QCOMPARE(show.messageTone, Tone::UnderWay);
        QVERIFY(show.clearList);
        // Without blanking, position 1 still holds "gato" from the last re-ask until it is
        // answered anew.
        QCOMPARE(quiz.answerOf(1), blankAnswersOnStart ? kBlank : QByteArray("gato"));
        for (const char* right : {"raton", "gato", "pez", "perro", "casa"})
            show = quiz.answer(right, pairOf);
        QCOMPARE(show.message, Quiz::kAllRight);
        QCOMPARE(show.append.size(), 5);
        QCOMPARE(quiz.phase(), Phase::AllRight);
    }

    // A whole quiz each way on the same pairs: what is asked, what is
    // judged against, the lines, the review and the re-ask follow the
    // direction; the judged pairs are the pairs as stored, with the direction.
    void bothWays_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::newRow("German asked") << Direction::ToForeign;
        QTest::newRow("foreign asked") << Direction::ToNative;
    }
    void bothWays()
    {
        QFETCH(Direction, direction);
        const bool toNative = direction == Direction::ToNative;
        PairTable language;
        language.put(1, kPairs);
        // The places after the third are 0 and are not reached, since the run starts with three
        // questions.
        std::array<int32_t, 101> order{0, 3, 1, 2};  // Haus, Hund, Katze
        const Quiz::PairOf pairOf = [&](int32_t entry) {
            return language.at(word_list::slotRecord(1, entry));
        };
        // Gives the first argument when the foreign word is wanted and the second when the native
        // one is. For a question the arguments stand as German, foreign; for an answer they are
        // swapped, as in way("casa", "Haus").
        const auto way = [&](const char* german, const char* foreign) {
            return QByteArray(toNative ? foreign : german);
        };
        Quiz quiz({100, true, true, QString()}, order);
        QuizShow show = quiz.start(3, pairOf, direction);
        QCOMPARE(quiz.direction(), direction);
        QCOMPARE(show.native, way("Haus", "casa"));
        show = quiz.answer(way("casa", "Haus"), pairOf);
        QCOMPARE(show.append, QList<QByteArray>{line(way("Haus", "casa"), way("casa", "Haus"))});
        QCOMPARE(show.native, way("Hund", "perro"));
        // A near miss in either language: judged exactly, wrong.
        quiz.answer(way("perro ", "Hund "), pairOf);
        // The third answer differs by direction: "gato" is right for Katze, "Kater" is wrong for
        // gato. That gives 2 of 3 right one way and 1 of 3 the other.
        show = quiz.answer(way("gato", "Kater"), pairOf);
        QCOMPARE(show.append,
                 (QList<QByteArray>{line(way("Haus", "casa"), way("casa", "Haus")),
                                    line(way("Hund", "perro"), way("perro ", "Hund "), list_line::kWrong),
                                    line(way("Katze", "gato"), way("gato", "Kater"),
                                         toNative ? list_line::kWrong : list_line::kRight)}));
        QCOMPARE(show.message, score(toNative ? 1 : 2, 3));
        // Position, from 1, of the last wrong answer: Katze at 3 when asked back, otherwise Hund
        // at 2.
        const int last = toNative ? 3 : 2;
        QCOMPARE(show.native, toNative ? QByteArray("gato") : QByteArray("Hund"));
        QCOMPARE(show.answer, toNative ? QByteArray("Katze") : QByteArray("perro"));
        QCOMPARE(show.miss, (QuizShow::Miss{last, toNative ? QByteArray("Kater") : QByteArray("perro "),
                                            toNative ? QByteArray("Katze") : QByteArray("perro")}));
        QCOMPARE(show.judged.size(), 3);
        for (const QuizShow::Judged& j : show.judged)
            QCOMPARE(j.direction, direction);
        // The judged pair keeps its stored sides in both directions, although the question and the
        // answer were swapped on show.
        QCOMPARE(show.judged[1].native, QByteArray("Hund"));
        QCOMPARE(show.judged[1].foreign, QByteArray("perro"));
        QVERIFY(!show.judged[1].right);
        QCOMPARE(show.judged[2].right, !toNative);

        // The review of the near miss says what it missed by.
        show = quiz.select(1, pairOf);
        QCOMPARE(show.native, way("Hund", "perro"));
        QCOMPARE(show.answer, way("perro", "Hund"));
        QCOMPARE(show.note, QStringLiteral("Fast richtig: Leerzeichen am Ende"));
        // Row 1 is position 2; the miss holds the typed text with its trailing space beside the
        // right answer.
        QCOMPARE(show.miss, (QuizShow::Miss{2, way("perro ", "Hund "), way("perro", "Hund")}));
        QVERIFY(!quiz.select(0, pairOf).miss);

        // The re-ask asks the wrong ones the same way; the direction stays
        // until the next start.
        show = quiz.reAsk(pairOf);
        QCOMPARE(quiz.n(), toNative ? 2 : 1);
        QCOMPARE(show.native, way("Hund", "perro"));
        show = quiz.answer(way("perro", "Hund"), pairOf);
        // Only the run asked back has a second wrong pair, so only there is another answer needed
        // to finish.
        if (toNative)
            show = quiz.answer("Katze", pairOf);
        QCOMPARE(show.message, Quiz::kAllRight);
        QCOMPARE(show.judged.last().direction, direction);
        order = {0, 3, 1, 2};  // the screen's new order
        // The restart is given no direction and keeps that of the run before.
        show = quiz.restart(3, pairOf);
        QCOMPARE(show.native, way("Haus", "casa"));
        // A start without a direction asks to the foreign language, even after a run asked back.
        show = quiz.start(3, pairOf);
        QCOMPARE(show.native, QByteArray("Haus"));
        QCOMPARE(quiz.direction(), Direction::ToForeign);
    }

    // A read that throws must leave the quiz as it was before the call, so that the same answer
    // can be given again.
    void failingReadLosesNoAnswer()
    {
        PairTable language;
        language.put(1, kPairs);
        std::array<int32_t, 11> picks = {0, 1, 2};
        const Quiz::PairOf pairOf = [&](int32_t entry) {
            return language.at(word_list::slotRecord(1, entry));
        };
        const Quiz::PairOf failing = [](int32_t) -> TWordRec { throw std::runtime_error("read"); };
        Quiz quiz({10, false, false, QString()}, picks);
        quiz.start(2, pairOf);
        // The pair is read before the answer is stored or the position moves on, so position 1 is
        // still open afterwards.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, quiz.answer("perro", failing));
        QCOMPARE(quiz.pos(), 1);
        QCOMPARE(quiz.answerOf(1), QByteArray());
        quiz.answer("perro", pairOf);
        // This is the last answer, which would end the run: the phase must stay Asking and the
        // answer unstored until the pairs could be read.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, quiz.answer("gato", failing));
        QCOMPARE(quiz.phase(), Phase::Asking);
        QCOMPARE(quiz.answerOf(2), QByteArray());
        QCOMPARE(quiz.answer("gato", pairOf).message, Quiz::kAllRight);
        // A start that cannot read keeps the way the run was asked.
        quiz.start(2, pairOf, Direction::ToNative);
        // This start would turn the direction to ToForeign; it may take effect only once the first
        // pair has been read.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, quiz.start(2, failing));
        QCOMPARE(quiz.direction(), Direction::ToNative);
    }

    void noQuestions()
    {
        // A list without pairs: nothing to answer, every line click gives the hint.
        std::array<int32_t, 101> order{};
        Quiz quiz({100, true, true, QString()}, order);
        // Throws if it is called at all, so the test also shows that a run without questions reads
        // no pair.
        const Quiz::PairOf never = [](int32_t) -> TWordRec { throw std::logic_error("read"); };
        const QuizShow show = quiz.start(0, never);
        QCOMPARE(show.native, QByteArray());
        QCOMPARE(quiz.n(), 0);
        QVERIFY(!quiz.answer("x", never).message);
        // With no question to answer the run does not finish, which is why a click on a line still
        // gives the hint and not a review.
        QCOMPARE(quiz.phase(), Phase::Asking);
        QVERIFY(quiz.select(0, never).information);
    }
};

QTEST_GUILESS_MAIN(TestQuiz)
#include "test_quiz.moc"
