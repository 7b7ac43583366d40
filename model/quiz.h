#pragma once
// The typed quiz of the two rehearsal screens, without widgets: it holds the
// run's tables and says what the screen must show after each step. The screen
// renders that, reads the pairs from the word-list file and owns the order
// table (Order or Picks), which the quiz reorders for a re-ask run.

#include "model/direction.h"
#include "model/tone.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// Changes for the screen, applied in this order: texts, the list (clear,
// append, select), then the focus.
struct QuizShow {
    enum class Focus { Keep, Answer, List, Next };

    // lblSVE: the word asked, the German one or, asked the other way, the foreign one.
    std::optional<QByteArray> native;
    std::optional<QByteArray> answer;  // edtFOR
    std::optional<QString> message;    // lblMESS
    std::optional<Tone> messageTone;
    bool clearList = false;
    QList<QByteArray> append;   // list lines, Windows-1252
    std::optional<int> select;  // zero-based line
    Focus focus = Focus::Keep;
    bool information = false;  // "Bitte erst ALLE Fragen antworten. ..."
    // What the wrong answer on show at the result or the review missed by
    // ("Fast richtig: …"); empty clears it.
    std::optional<QString> note;
    // The wrong answer the result or the review shows: its question (from 1),
    // the answer as typed and the right one. Unset: no wrong answer on show.
    struct Miss {
        int question = 0;
        QByteArray typed;
        QByteArray right;
        bool operator==(const Miss&) const = default;
    };
    std::optional<Miss> miss;

    // A judged run: every question's pair and whether its answer was right,
    // in the order asked, for the learning history.
    struct Judged {
        QByteArray native;
        QByteArray foreign;
        bool right = false;
        Direction direction = Direction::ToForeign;
    };
    QList<Judged> judged;
};

class Quiz {
public:
    // Where the quiz stands.
    enum class Phase {
        NotStarted,  // before the first start: nothing to answer or review
        Asking,      // a full run: every pair, in the order table's order
        ReAsking,    // a run over the questions answered wrongly in the run before
        SomeWrong,   // the result of a run with wrong answers; a re-ask run is offered
        AllRight,    // the result of a run without wrong answers; a full run is offered
    };
    // The state codes of the screens' traces (State): asking or finished.
    enum State : int32_t { Asking = 1, Finished = 5 };

    // What tells the twin screens apart.
    struct Twin {
        int entries;               // size of Answers: 100 or 10
        bool selectAnsweredLine;   // the line of an answered question becomes the selected one
        bool blankAnswersOnStart;  // a full run blanks Answers (the re-ask setup always does)
        QString wrongLineText;     // review of a wrongly answered line
    };

    // The pair of an Order or Picks entry.
    using PairOf = std::function<TWordRec(int32_t entry)>;

    static const QString kAskAll;       // shown when the screen opens
    static const QString kAnswerFirst;  // a line selected while the quiz runs
    static const QString kRestart;      // confirmation after a run without wrong answers
    static const QString kAskAgain;     // confirmation after a run with wrong answers
    static const QString kRight;        // review of a right line
    static const QString kAllRight;     // result without wrong answers

    // order is the screen's own table, indexed from 1; it must outlive the quiz.
    Quiz(const Twin& twin, std::span<int32_t> order);

    // A full run over `count` questions, the order table freshly made by the
    // screen. start() is the screen's show, restart() the Yes to kRestart.
    // The direction holds for the runs that follow, until the next start().
    QuizShow start(int count, const PairOf& pairOf, Direction direction = Direction::ToForeign);
    QuizShow restart(int count, const PairOf& pairOf);
    // Yes to kAskAgain: the wrongly answered questions, in the order asked.
    // Only after a result with wrong answers; otherwise nothing changes.
    QuizShow reAsk(const PairOf& pairOf);
    // "&Fortsetzen" while asking: the answer as typed, already cut to 30 bytes.
    QuizShow answer(const QByteArray& typed, const PairOf& pairOf);
    // The user selected line `row`.
    QuizShow select(int row, const PairOf& pairOf);

    // The confirmation "&Fortsetzen" asks once the result is shown.
    QString offer() const { return reAsking() ? kAskAgain : kRestart; }

    static QString progress(int answered, int n);
    static QString score(int right, int n);

    Phase phase() const { return phase_; }
    Direction direction() const { return direction_; }
    // The word a pair asks, and the answer it expects, in the run's direction.
    QByteArray asked(const TWordRec& pair) const;
    QByteArray expected(const TWordRec& pair) const;
    State state() const { return asking() || phase_ == Phase::NotStarted ? Asking : Finished; }
    // The position counter Pos: the question being asked (from 1), 0 before
    // the first start, random_order::kEnd once the result is shown.
    int32_t pos() const;
    // The flag ReAsk: from a result with wrong answers to the end of the
    // re-ask runs that follow, while they still find wrong answers.
    bool reAsking() const { return phase_ == Phase::ReAsking || phase_ == Phase::SomeWrong; }
    // Questions in the current run: the wrong ones of the last run while
    // re-asking, otherwise the full count.
    int n() const { return reAsking() ? wrongCount_ : count_; }
    int count() const { return count_; }
    // WrongCount: the wrong answers of the last run that had any.
    int32_t wrongCount() const { return wrongCount_; }
    const QByteArray& answerOf(int p) const { return answers_[p]; }
    int32_t entryOf(int p) const { return order_[p]; }

private:
    bool asking() const { return phase_ == Phase::Asking || phase_ == Phase::ReAsking; }
    QuizShow fullRun(int count, const PairOf& pairOf);
    // Question 1 of a run, its native word shown.
    QuizShow firstQuestion(Phase run, const QByteArray& native);
    QuizShow result(const std::vector<TWordRec>& pairs);
    void blankAnswers();

    Twin twin_;
    std::span<int32_t> order_;
    int count_ = 0;   // pairs of a full run (the screen's runCount())
    int listed_ = 0;  // questions of the run whose result is shown

    std::vector<QByteArray> answers_;  // Answers[1..entries]; a blank entry is 30 spaces
    Phase phase_ = Phase::NotStarted;
    Direction direction_ = Direction::ToForeign;
    int32_t question_ = 0;  // the question being asked while asking
    int32_t wrongCount_ = 0;
};
