#pragma once
// The two rehearsal screens: a typed quiz on a list, or on ten pairs drawn from the whole language.

#include "model/quiz.h"
#include "screens/practice_screen.h"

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

protected:
    RehearsalScreen(std::unique_ptr<PairSource> pairs, int buttonHeight, const Quiz::Twin& twin,
                    QWidget* parent);

    QLineEdit* foreignEdit_ = nullptr;  // the answer, typed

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

    QLabel* note_ = nullptr;  // a near miss, said at the review of a wrong line
    // "&Hören", and the words on show it decides by.
    HearButton* hear_ = nullptr;
    QByteArray question_;
    QByteArray rightAnswer_;
    std::unique_ptr<Quiz> quiz_;
    bool rendering_ = false;    // the program, not the user, changes the list's selection
    int selectedAtPress_ = -1;  // the selected line when the mouse went down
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
