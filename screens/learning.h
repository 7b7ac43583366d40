#pragma once
// The two learning screens: a list, or ten pairs drawn from the whole language.
// Both run the same learning sequence; they differ in where the pairs come from
// and in a few pixels of layout.

#include "model/random_order.h"
#include "screens/screen.h"
#include "store/word_list_file.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// Press by press: the native word of a step alone, then the pair beside it and
// in the list, then the next step. Holds what the screen must show; the screen
// renders it and supplies the pairs.
class LearningSequence {
public:
    enum class Stage : int32_t { WordShown = 1, PairShown = 2, Finished = 5 };
    // The pair of step p, 1 <= p <= n; never called outside that range.
    using ReadPair = std::function<TWordRec(int step)>;

    // A new run over n pairs; with n <= 0 there is nothing to show or read.
    void start(int n, const ReadPair& read);
    // One press of "Fortsetzen". Once the run has finished it changes nothing:
    // whether to start again is the screen's question.
    void press(int n, const ReadPair& read);

    bool finished() const { return State == Stage::Finished; }
    QString progress() const;  // " 2 von 3 Posten gezeigt."
    QColor messColour() const;

    int32_t Pos = 1;  // 1..n during the run, random_order::kEnd once finished
    Stage State = Stage::WordShown;

    // What the screen shows.
    QByteArray sve;
    QByteArray fore;
    QList<QByteArray> lines;  // list lines of the pairs shown so far, in order
    int selected = -1;        // row of the line last added, -1 for none
    int count = 0;            // pairs whose foreign word has been shown
    int n = 0;
};

class LearningScreen : public Screen {
    Q_OBJECT
public:
    void FormShow() override;
    void buttNEXTClick();
    void lblSVEClick();
    void lblFORClick();

    QLabel* lblKAPITEL = nullptr;  // written by the main menu before it hands over
    QLabel* lblMESS = nullptr;
    QLabel* lblSVE = nullptr;
    QLabel* lblFOR = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* buttNEXT = nullptr;
    QPushButton* buttMENU = nullptr;
    QPushButton* buttEXIT = nullptr;

    int lblNTAL = 0;  // n of the run
    const LearningSequence& sequence() const { return seq_; }

protected:
    // The twins differ only in the list box's top edge and in their pairs.
    LearningScreen(int listBoxTop, QWidget* parent);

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

    int lblTOTALANTAL = 0;  // the main menu's total, copied at each show
    const TenRandomDraw& draw() const { return draw_; }

protected:
    void prepare(WordListFile& file) override;
    void prSLUMPAORDNING(WordListFile& file) override;
    int recordOf(int step) const override;

private:
    TenRandomDraw draw_;
};
