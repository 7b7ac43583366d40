/*
 * Runs a quiz as a sequence of phases and answers each step with a QuizShow naming what changes on
 * the screen. start(), restart() and reAsk() lead to firstQuestion(); answer() stores one answer
 * per call and on the last question hands over to result(), whose phase decides whether reAsk()
 * does anything. order_ and answers_ run side by side from index 1: answers_[p] is the answer to
 * the pair order_[p]. Pairs come through the caller's PairOf, which may throw, so they are fetched
 * before the run's position, answers or phase change.
 */
#include "model/quiz.h"

#include "model/list_line.h"
#include "model/near_miss.h"
#include "model/random_order.h"
#include "store/short_string.h"

#include <algorithm>

const QString Quiz::kAskAll = QStringLiteral("Bitte ALLE Fragen antworten. Danach kommt das Ergebnis.");
const QString Quiz::kAnswerFirst =
    QStringLiteral("Bitte erst ALLE Fragen antworten. Danach kommt das Ergebnis.");
const QString Quiz::kRestart = QStringLiteral("Wieder anfangen");
const QString Quiz::kAskAgain = QStringLiteral("Falsche Antworten wieder abhören");
const QString Quiz::kRight = QStringLiteral("Richtig!");
const QString Quiz::kAllRight = QStringLiteral(" Prima! Alles richtig!");

namespace {
const QByteArray kBlank(short_string::kCapacity, ' ');
}

Quiz::Quiz(const Twin& twin, std::span<int32_t> order)
    : twin_(twin), order_(order), answers_(size_t(twin.entries) + 1)
{
}

int32_t Quiz::pos() const
{
    if (asking())
        return question_;
    return phase_ == Phase::NotStarted ? 0 : random_order::kEnd;
}

QByteArray Quiz::asked(const TWordRec& pair) const
{
    return direction_ == Direction::ToNative ? pair.For : pair.Sve;
}

QByteArray Quiz::expected(const TWordRec& pair) const
{
    return direction_ == Direction::ToNative ? pair.Sve : pair.For;
}

QString Quiz::progress(int answered, int n)
{
    return QStringLiteral(" %1 von %2 Posten abgehört.").arg(answered).arg(n);
}

QString Quiz::score(int right, int n)
{
    return QStringLiteral(" Fertig: %1 von %2 richtig. Für Fazit, # markieren.").arg(right).arg(n);
}

void Quiz::blankAnswers()
{
    std::fill(answers_.begin() + 1, answers_.end(), kBlank);
}

// A count of 25 with 10 entries gives a run of 10. With a count of 0 the phase still becomes
// Asking and the word asked is empty; answer() then does nothing, since question 1 lies beyond
// n().
QuizShow Quiz::fullRun(int count, const PairOf& pairOf)
{
    // Never more questions than there are answer entries and order entries.
    const int capped = std::clamp(count, 0, std::min(twin_.entries, int(order_.size()) - 1));
    // Read before anything changes, so that a failing read leaves the run as it was.
    const QByteArray first = capped > 0 ? asked(pairOf(order_[1])) : QByteArray();
    count_ = capped;
    if (twin_.blankAnswersOnStart)
        blankAnswers();
    return firstQuestion(Phase::Asking, first);
}

QuizShow Quiz::firstQuestion(Phase run, const QByteArray& native)
{
    question_ = 1;
    phase_ = run;
    QuizShow show;
    show.clearList = true;
    show.answer = QByteArray();
    show.native = native;
    show.messageTone = Tone::UnderWay;
    show.focus = QuizShow::Focus::Answer;
    return show;
}

QuizShow Quiz::start(int count, const PairOf& pairOf, Direction direction)
{
    const Direction before = direction_;
    // Set before fullRun(), which picks the first word through asked() and so by direction_; put
    // back if that read throws.
    direction_ = direction;
    QuizShow show;
    try {
        show = fullRun(count, pairOf);
    } catch (...) {
        direction_ = before;
        throw;
    }
    show.message = kAskAll;
    return show;
}

QuizShow Quiz::restart(int count, const PairOf& pairOf)
{
    QuizShow show = fullRun(count, pairOf);
    // n() goes by the phase, so it is the full count only once fullRun() has set it.
    show.message = progress(0, n());
    return show;
}

QuizShow Quiz::reAsk(const PairOf& pairOf)
{
    // The questions of the run just finished whose answer differs from the
    // pair move to the front, in the order asked. After a re-ask run the
    // entries behind it carry blank answers and follow them, beyond the new n.
    if (phase_ != Phase::SomeWrong)
        return {};
    std::vector<int32_t> wrong;
    for (int i = 1; i <= count_; ++i) {
        if (expected(pairOf(order_[i])) != answers_[i])
            wrong.push_back(order_[i]);
    }
    const QByteArray first = n() > 0 && !wrong.empty() ? asked(pairOf(wrong.front())) : QByteArray();
    // With entries 7 3 9 5 and questions 2 and 4 wrong, the table becomes 3 5 9 5. The front is
    // overwritten, not swapped, so the table is no permutation afterwards and only its first n()
    // places, here two, are asked; a new full run needs a fresh table.
    std::copy(wrong.begin(), wrong.end(), order_.begin() + 1);
    blankAnswers();
    QuizShow show = firstQuestion(Phase::ReAsking, first);
    show.message = progress(0, n());
    return show;
}

QuizShow Quiz::answer(const QByteArray& typed, const PairOf& pairOf)
{
    const int n = this->n();
    if (!asking() || question_ < 1 || question_ > n)
        return {};

    // Everything this press needs is read first: a failing read then loses
    // nothing, and the same press can be tried again.
    if (question_ < n) {
        const TWordRec pair = pairOf(order_[question_]);
        const TWordRec next = pairOf(order_[question_ + 1]);
        // Cut to the length a stored word can have, so that result() compares like with like.
        answers_[question_] = short_string::cut(typed);
        QuizShow show;
        show.append.append(list_line::build(asked(pair), answers_[question_]));
        // Rows count from 0 and question_ still names the question just answered: after question 3
        // of 10 this is row 2, then question_ becomes 4 and the message reports 3 of 10.
        if (twin_.selectAnsweredLine)
            show.select = question_ - 1;
        ++question_;
        show.answer = QByteArray();
        show.native = asked(next);
        show.focus = QuizShow::Focus::Answer;
        show.message = progress(question_ - 1, n);
        return show;
    }

    std::vector<TWordRec> pairs(size_t(n) + 1);
    for (int p = 1; p <= n; ++p)
        pairs[p] = pairOf(order_[p]);
    answers_[question_] = short_string::cut(typed);
    return result(pairs);
}

QuizShow Quiz::result(const std::vector<TWordRec>& pairs)
{
    // Taken once, because n() reads phase_ and wrongCount_, and both may change below.
    const int n = this->n();
    QuizShow show;
    show.clearList = true;
    int right = 0;
    int last = 1;  // question of the last wrong answer
    for (int p = 1; p <= n; ++p) {
        const QByteArray wanted = expected(pairs[p]);
        show.judged.append({pairs[p].Sve, pairs[p].For, answers_[p] == wanted, direction_});
        if (answers_[p] == wanted) {
            ++right;
            show.append.append(list_line::build(asked(pairs[p]), wanted));
        } else {
            show.append.append(list_line::build(asked(pairs[p]), answers_[p], list_line::kWrong));
            last = p;
        }
    }
    if (right < n) {
        show.messageTone = Tone::Wrong;
        show.message = score(right, n);
        show.answer = expected(pairs[last]);
        show.native = asked(pairs[last]);
        show.miss = QuizShow::Miss{last, answers_[last], expected(pairs[last])};
        show.note = near_miss::note(show.miss->right, show.miss->typed);
        show.select = last - 1;
        show.focus = QuizShow::Focus::List;
        phase_ = Phase::SomeWrong;
        wrongCount_ = n - right;
    } else {
        show.answer = QByteArray();
        show.native = QByteArray();
        show.messageTone = Tone::Right;
        show.message = kAllRight;
        show.focus = QuizShow::Focus::Next;
        phase_ = Phase::AllRight;
    }
    // n() may already mean the next run: after 10 questions with 3 wrong it is 3, while ten lines
    // stand in the list and can be selected.
    listed_ = n;
    return show;
}

QuizShow Quiz::select(int row, const PairOf& pairOf)
{
    QuizShow show;
    if (asking()) {
        // Answers are judged only after the last question.
        show.information = true;
        show.focus = QuizShow::Focus::Answer;
        return show;
    }
    // Before the first start asking() is false but state() is Asking, so the check below ends the
    // call with an empty show.
    const int p = row + 1;
    // Line p belongs to question p of the run just listed.
    if (state() != Finished || p < 1 || p > listed_)
        return show;
    const TWordRec pair = pairOf(order_[p]);
    show.native = asked(pair);
    show.answer = expected(pair);
    const bool right = answers_[p] == *show.answer;
    show.message = right ? kRight : twin_.wrongLineText;
    show.messageTone = right ? Tone::Right : Tone::Wrong;
    // An empty note is set for a right line, not left out, so that the note of a wrong line shown
    // before goes away.
    show.note = right ? QString() : near_miss::note(*show.answer, answers_[p]);
    if (!right)
        show.miss = QuizShow::Miss{p, answers_[p], *show.answer};
    return show;
}
