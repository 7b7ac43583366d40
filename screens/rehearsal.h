#pragma once
// The two rehearsal screens: a typed quiz on a list, or on ten pairs drawn from the whole language.

#include "model/quiz.h"
#include "screens/practice_screen.h"

#include <memory>

class QLineEdit;

class RehearsalScreen : public PracticeScreen {
    Q_OBJECT
public:
    void FormShow() override;

    QLineEdit* edtFOR = nullptr;  // the answer, typed

    const Quiz& quiz() const { return *quiz_; }

    void buttNEXTClick();
    void ListBox1Click(int row);

protected:
    RehearsalScreen(std::unique_ptr<PairSource> pairs, int buttonHeight, const Quiz::Twin& twin,
                    QWidget* parent);

private:
    // Reads pairs through one open of the word-list file, closed when the handler ends.
    template <class Step>
    QuizShow withPairs(Step step);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void render(const QuizShow& show);
    void userSelected(int row);

    std::unique_ptr<Quiz> quiz_;
    bool rendering_ = false;    // the program, not the user, changes the list's selection
    int selectedAtPress_ = -1;  // the selected line when the mouse went down
};

// The quiz on the pairs of the list selected in the main menu.
class TForm5 : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::ListRehearsal;
    explicit TForm5(QWidget* parent = nullptr);

    const ListPairs& listPairs() const { return static_cast<const ListPairs&>(pairs()); }
};

// The quiz on ten pairs drawn from all lists of the selected language.
class TForm7 : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::TenRehearsal;
    explicit TForm7(QWidget* parent = nullptr);

    const TenRandomPairs& drawn() const { return static_cast<const TenRandomPairs&>(pairs()); }
};
