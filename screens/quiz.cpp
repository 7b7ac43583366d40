#include "screens/quiz.h"

#include "model/list_line.h"
#include "common/look.h"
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
    : twin_(twin), order_(order), Answers(size_t(twin.entries) + 1)
{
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
    std::fill(Answers.begin() + 1, Answers.end(), kBlank);
}

QuizShow Quiz::fullRun(int count, const PairOf& pairOf)
{
    // Never more questions than there are answer entries and order entries.
    const int capped = std::clamp(count, 0, std::min(twin_.entries, int(order_.size()) - 1));
    // Read before anything changes, so that a failing read leaves the run as it was.
    const QByteArray first = capped > 0 ? pairOf(order_[1]).Sve : QByteArray();
    count_ = capped;
    if (twin_.blankAnswersOnStart)
        blankAnswers();
    Pos = 1;
    state_ = Asking;

    QuizShow show;
    show.clearList = true;
    show.answer = QByteArray();
    show.native = first;
    show.messageColour = look::colour::running;
    show.focus = QuizShow::Focus::Answer;
    return show;
}

QuizShow Quiz::start(int count, const PairOf& pairOf)
{
    QuizShow show = fullRun(count, pairOf);
    ReAsk = 0;
    show.message = kAskAll;
    return show;
}

QuizShow Quiz::restart(int count, const PairOf& pairOf)
{
    QuizShow show = fullRun(count, pairOf);
    show.message = progress(0, n());
    return show;
}

QuizShow Quiz::reAsk(const PairOf& pairOf)
{
    // The questions of the run just finished whose answer differs from the
    // pair move to the front, in the order asked. After a re-ask run the
    // entries behind it carry blank answers and follow them, beyond the new n.
    std::vector<int32_t> wrong;
    for (int i = 1; i <= count_; ++i) {
        if (pairOf(order_[i]).For != Answers[i])
            wrong.push_back(order_[i]);
    }
    const QByteArray first = n() > 0 && !wrong.empty() ? pairOf(wrong.front()).Sve : QByteArray();
    std::copy(wrong.begin(), wrong.end(), order_.begin() + 1);
    blankAnswers();
    Pos = 1;
    state_ = Asking;

    QuizShow show;
    show.native = first;
    show.answer = QByteArray();
    show.clearList = true;
    show.message = progress(0, n());
    show.messageColour = look::colour::running;
    show.focus = QuizShow::Focus::Answer;
    return show;
}

QuizShow Quiz::answer(const QByteArray& typed, const PairOf& pairOf)
{
    const int n = this->n();
    if (state_ != Asking || Pos < 1 || Pos > n)
        return {};

    // Everything this press needs is read first: a failing read then loses
    // nothing, and the same press can be tried again.
    if (Pos < n) {
        const TWordRec asked = pairOf(order_[Pos]);
        const TWordRec next = pairOf(order_[Pos + 1]);
        Answers[Pos] = short_string::cut(typed);
        QuizShow show;
        show.append.append(list_line::build(asked.Sve, Answers[Pos]));
        if (twin_.selectAnsweredLine)
            show.select = Pos - 1;
        ++Pos;
        show.answer = QByteArray();
        show.native = next.Sve;
        show.focus = QuizShow::Focus::Answer;
        show.message = progress(Pos - 1, n);
        return show;
    }

    std::vector<TWordRec> pairs(size_t(n) + 1);
    for (int p = 1; p <= n; ++p)
        pairs[p] = pairOf(order_[p]);
    Answers[Pos] = short_string::cut(typed);
    ++Pos;
    return result(pairs);
}

QuizShow Quiz::result(const std::vector<TWordRec>& pairs)
{
    const int n = this->n();
    QuizShow show;
    show.clearList = true;
    int right = 0;
    int last = 1;  // question of the last wrong answer
    for (int p = 1; p <= n; ++p) {
        if (Answers[p] == pairs[p].For) {
            ++right;
            show.append.append(list_line::build(pairs[p].Sve, pairs[p].For));
        } else {
            show.append.append(list_line::build(pairs[p].Sve, Answers[p], list_line::kWrong));
            last = p;
        }
    }
    if (right < n) {
        show.messageColour = look::colour::wrong;
        show.message = score(right, n);
        show.answer = pairs[last].For;
        show.native = pairs[last].Sve;
        show.select = last - 1;
        show.focus = QuizShow::Focus::List;
        ReAsk = 1;
        WrongCount = n - right;
    } else {
        show.answer = QByteArray();
        show.native = QByteArray();
        show.messageColour = look::colour::allRight;
        show.message = kAllRight;
        show.focus = QuizShow::Focus::Next;
        ReAsk = 0;
    }
    listed_ = n;
    Pos = random_order::kEnd;
    state_ = Finished;
    return show;
}

QuizShow Quiz::select(int row, const PairOf& pairOf)
{
    QuizShow show;
    if (Pos > 0) {
        // Answers are judged only after the last question.
        show.information = true;
        show.focus = QuizShow::Focus::Answer;
        return show;
    }
    const int p = row + 1;
    // Line p belongs to question p of the run just listed.
    if (state_ != Finished || p < 1 || p > listed_)
        return show;
    const TWordRec pair = pairOf(order_[p]);
    show.native = pair.Sve;
    show.answer = pair.For;
    const bool right = Answers[p] == pair.For;
    show.message = right ? kRight : twin_.wrongLineText;
    show.messageColour = right ? look::colour::allRight : look::colour::wrong;
    return show;
}
