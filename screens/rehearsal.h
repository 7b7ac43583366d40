#pragma once
// The two rehearsal screens: a typed quiz on a list, or on ten pairs drawn from the whole language.

#include "model/random_order.h"
#include "model/quiz.h"
#include "screens/practice_screen.h"

#include <functional>
#include <memory>

class QLineEdit;
class WordListFile;

class RehearsalScreen : public PracticeScreen {
    Q_OBJECT
public:
    void FormShow() override;

    QLineEdit* edtFOR = nullptr;  // the answer, typed

    const Quiz& quiz() const { return *quiz_; }

    void buttNEXTClick();
    void ListBox1Click(int row);

protected:
    RehearsalScreen(Pairs pairs, int buttonHeight, QWidget* parent);
    void setUpQuiz(const Quiz::Twin& twin, std::span<int32_t> order);

    int language() const;
    // Takes the size of a full run from the selection or the file at each show.
    virtual void takeCount() = 0;
    // A new order for a full run; sets lblNTAL to its number of questions.
    virtual void prSLUMPAORDNING() = 0;
    // Returns what puts the order table and lblNTAL back as they are now.
    virtual std::function<void()> keepOrder() = 0;
    // The pair of an Order or Picks entry, from the open word-list file.
    virtual TWordRec pairOf(WordListFile& file, int32_t entry) const = 0;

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

    ListOrder order;  // Order[1..100]

protected:
    void takeCount() override;
    void prSLUMPAORDNING() override;
    std::function<void()> keepOrder() override;
    TWordRec pairOf(WordListFile& file, int32_t entry) const override;
};

// The quiz on ten pairs drawn from all lists of the selected language.
class TForm7 : public RehearsalScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::TenRehearsal;
    explicit TForm7(QWidget* parent = nullptr);

    // The language's total as the menu counted it, copied at each show.
    int lblTOTALANTAL = 0;
    TenRandomDraw draw;  // Picks[1..10] and the pool

protected:
    void takeCount() override;
    void prSLUMPAORDNING() override;
    std::function<void()> keepOrder() override;
    TWordRec pairOf(WordListFile& file, int32_t entry) const override;
};
