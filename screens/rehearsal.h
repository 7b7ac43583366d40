#pragma once
// The two rehearsal screens: a typed quiz on a list, or on ten pairs drawn from the whole language.

#include "model/history.h"
#include "model/quiz.h"
#include "screens/practice_screen.h"

#include <QSet>
#include <memory>

class QLabel;
class HearButton;
class QLineEdit;

class RehearsalScreen : public PracticeScreen {
    Q_OBJECT
public:
    void aboutToShow() override;

    const Quiz& quiz() const { return *quiz_; }

    // "&Fortsetzen": judges the typed answer, or offers the next run once finished.
    void next();

    static const QString kKnewIt;      // "Doch &gewusst": a near miss counts as right for the memory
    static const QString kKnewItBack;  // the same taken back

protected:
    RehearsalScreen(std::unique_ptr<PairSource> pairs, int buttonHeight, const Quiz::Twin& twin,
                    QWidget* parent);

    QLineEdit* foreignEdit_ = nullptr;   // the answer, typed
    QPushButton* knewButton_ = nullptr;  // "Doch &gewusst", last in the Tab chain

private:
    // Reads pairs through one open of the word-list file, closed when the handler ends.
    template <class Step>
    QuizShow withPairs(Step step);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void render(const QuizShow& show);
    // Appends a judged run's answers to the learning history.
    void remember(const QList<QuizShow::Judged>& judged);
    // A click on a line of the list.
    void selectLine(int row);
    void userSelected(int row);

    // The wrong answer on show beside the right one, at the top of the list,
    // and the offer to count a near miss as known.
    void showMiss(const std::optional<QuizShow::Miss>& miss, const std::optional<QString>& note);
    // "Doch &gewusst", or taking it back: a line for the memory, nothing else.
    void knewIt();
    // A new run: nothing judged to correct.
    void forgetJudged();
    // Appends answers to the learning history; a failure says so and returns false.
    bool append(const std::function<void()>& write);

    QLabel* difference_ = nullptr;  // lblUNTERSCHIED
    // "&Hören", and the words on show it decides by.
    HearButton* hear_ = nullptr;
    QByteArray question_;
    QByteArray rightAnswer_;
    std::unique_ptr<Quiz> quiz_;
    QList<history::Answer> recorded_;  // the last judged run's answers as written, question p at p - 1
    QSet<int> corrected_;              // its questions counted as known since
    int reviewed_ = 0;                 // the question whose near miss is on show, 0 for none
    bool rendering_ = false;           // the program, not the user, changes the list's selection
    int selectedAtPress_ = -1;         // the selected line when the mouse went down
};

// The quiz on the pairs of the list selected in the main menu.
class ListRehearsal : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::ListRehearsal;
    explicit ListRehearsal(QWidget* parent = nullptr);

    const ListPairs& listPairs() const { return static_cast<const ListPairs&>(pairs()); }
};

// The quiz on ten pairs drawn from all lists of the selected language.
class TenPairRehearsal : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::TenPairRehearsal;
    explicit TenPairRehearsal(QWidget* parent = nullptr);

    const TenRandomPairs& drawn() const { return static_cast<const TenRandomPairs&>(pairs()); }
};

// The quiz on the pairs of the language that are due by the learning history.
class DueRehearsal : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::DueRehearsal;
    explicit DueRehearsal(QWidget* parent = nullptr);
};
