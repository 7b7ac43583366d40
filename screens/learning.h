#pragma once
// The two learning screens: a list, or ten pairs drawn from the whole language.
// Both run the same learning sequence; they differ in where the pairs come from
// and in a few pixels of layout.

#include "model/learning_sequence.h"
#include "model/random_order.h"
#include "screens/practice_screen.h"
#include "store/word_list_file.h"

class QLabel;

class LearningScreen : public PracticeScreen {
    Q_OBJECT
public:
    void FormShow() override;
    void buttNEXTClick();
    void lblSVEClick();
    void lblFORClick();

    QLabel* lblFOR = nullptr;  // the foreign word
    const LearningSequence& sequence() const { return seq_; }

protected:
    // The twins differ only in the list box's top edge and in their pairs.
    LearningScreen(Pairs pairs, int listBoxTop, QWidget* parent);

    int language() const;
    // Reads what the run is made of when the screen is shown.
    virtual void prepare(WordListFile& file) = 0;
    // A new order (or draw) for a new run; sets lblNTAL.
    virtual void prSLUMPAORDNING(WordListFile& file) = 0;
    // The record of the pair of step p, 1 <= p <= lblNTAL.
    virtual int recordOf(int step) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newRun(WordListFile& file);
    void render();

    LearningSequence seq_;
};

// Learning on the list selected in the main menu.
class TForm4 : public LearningScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::ListLearning;
    explicit TForm4(QWidget* parent = nullptr);

    const ListOrder& order() const { return order_; }

protected:
    void prepare(WordListFile& file) override;
    void prSLUMPAORDNING(WordListFile& file) override;
    int recordOf(int step) const override;

private:
    ListOrder order_;
};

// Learning on ten pairs drawn from all lists of the selected language.
class TForm6 : public LearningScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::TenLearning;
    explicit TForm6(QWidget* parent = nullptr);

    int lblTOTALANTAL = 0;  // the language's total as the menu counted it, copied at each show
    const TenRandomDraw& draw() const { return draw_; }

protected:
    void prepare(WordListFile& file) override;
    void prSLUMPAORDNING(WordListFile& file) override;
    int recordOf(int step) const override;

private:
    TenRandomDraw draw_;
};
