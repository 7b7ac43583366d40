#pragma once
// The two learning screens: a list, or ten pairs drawn from the whole language.
// Both run the same learning sequence; they differ in where the pairs come from
// and in a few pixels of layout.

#include "model/learning_sequence.h"
#include "screens/practice_screen.h"

class QLabel;
class HearButton;

class LearningScreen : public PracticeScreen {
    Q_OBJECT
public:
    void aboutToShow() override;

    const LearningSequence& sequence() const { return seq_; }

protected:
    // The twins differ only in the list box's top edge and in their pairs.
    LearningScreen(std::unique_ptr<PairSource> pairs, int listBoxTop, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "&Fortsetzen": the next step of the run, or a new run once it is finished.
    void next();
    void nativeWordClicked();
    void foreignWordClicked();
    void newRun(WordReader& reader);
    // The word fields' descriptions, for the run's direction.
    void describeWords();
    void render();
    // Speaks a foreign word that has just appeared, if the learner chose so.
    void sayByItself(const QByteArray& shownBefore, int32_t stepBefore);

    QLabel* foreignWord_ = nullptr;
    HearButton* hear_ = nullptr;  // "&Hören": the foreign word once the pair shows
    LearningSequence seq_;
};

// Learning on the list selected in the main menu.
class ListLearning : public LearningScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::ListLearning;
    explicit ListLearning(QWidget* parent = nullptr);

    const ListPairs& listPairs() const { return static_cast<const ListPairs&>(pairs()); }
};

// Learning on ten pairs drawn from all lists of the selected language.
class TenPairLearning : public LearningScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::TenPairLearning;
    explicit TenPairLearning(QWidget* parent = nullptr);

    const TenRandomPairs& drawn() const { return static_cast<const TenRandomPairs&>(pairs()); }
};

// Learning on the pairs of the language that are due by the learning history.
class DueLearning : public LearningScreen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::DueLearning;
    explicit DueLearning(QWidget* parent = nullptr);
};
