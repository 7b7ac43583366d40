#pragma once
// The main menu: selection of language and list, counts, and the way to every other screen.

#include "model/list_choice.h"
#include "screens/screen.h"

#include <QByteArray>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
struct ListChoice;

class MainMenu : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::MainMenu;
    explicit MainMenu(QWidget* parent = nullptr);
    void aboutToShow() override;
    // Names and counts as the files now have them; this window's language,
    // list, practice choice and focus stay as they are.
    void filesChanged() override;
    bool watchesFiles() const override { return true; }
    // "Fällige: N" waits for the learning history's replay after the first frame.
    bool countingDue() const { return dueWaiting_; }

    static const QString kFailureCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* languageButton(int n) const;
    void tabStopOnSelected(QButtonGroup* group);

    void showSequence();
    // Empties the list selector and loads it again.
    void refillListSelector();
    // Loads the language's word-list file ("bu.dat"): list names, counts,
    // what may be chosen; makes the file when it is missing.
    void loadLists();
    // Writes the selection to the settings file.
    void saveSelection();
    void appendList(const QByteArray& name);
    void showListChoice(const ListChoice& choice);
    // "&Zeigen" and "&Abhören" for the list choice, or for the due pairs when chosen.
    void enablePractice();
    // "Fällige: N" for the selected language, now or, when the history must be
    // replayed first, right after the next frame.
    void countDue();
    void countDueAfterFrame();
    void setLanguageName(int n, const QByteArray& name);
    void setListPairs(int pairs);
    void setLanguageTotal(int total);
    QByteArray selectedListName() const;

    void languageSelection(int n);
    void listPicked(int i);
    void renameList();
    void renameLanguage();
    void toEditor();
    void toLearning();
    void toRehearsal();
    void leaveTo(ScreenId target);
    // The direction control: reads each language's way from the folder's own
    // settings, shows the selected one's, and flips it.
    void loadDirections();
    void showDirection();
    void flipDirection();

    QGroupBox* listsBox_ = nullptr;
    QComboBox* listSelector_ = nullptr;
    QLabel* listCount_ = nullptr;
    QLabel* languageCount_ = nullptr;
    QPushButton* renameListButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* learnButton_ = nullptr;
    QPushButton* rehearseButton_ = nullptr;
    QRadioButton* listOption_ = nullptr;
    QRadioButton* randomOption_ = nullptr;
    QRadioButton* dueOption_ = nullptr;  // "Fällige: N"
    bool dueWaiting_ = false;            // N is the last count, not chosen until counted
    // A zero timer, not a queued call: the event loop delivers the posted
    // update request that paints the showing's frame before it runs timers.
    QTimer* dueAfterFrame_ = nullptr;
    ListChoice choice_;  // the list choice as last shown
    QGroupBox* languagesBox_ = nullptr;
    QRadioButton* language1_ = nullptr;
    QRadioButton* language2_ = nullptr;
    QRadioButton* language3_ = nullptr;
    QPushButton* renameLanguageButton_ = nullptr;
    QPushButton* progressButton_ = nullptr;   // "&Fortschritt" of the selected language
    QPushButton* directionButton_ = nullptr;  // buttRICHTUNG, the selected language's way
    QPushButton* voiceButton_ = nullptr;      // "S&timme…": how the selected language is spoken
    QPushButton* infoButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QButtonGroup* languages_ = nullptr;
    QButtonGroup* listChoice_ = nullptr;
    QPointer<QWidget> lastFocus_;
};
