#pragma once
// A screen is one page of the one window. The shell shows it through the
// hand-over; a screen asks the shell to hand over and to confirm the exit.
// Screens never reach into each other: what they share (the selection, the
// data folder, what the learner knows, the clock) the shell owns and hands
// to each.

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QPushButton;
struct Selection;
class DataFolder;
class LearningMemory;
class Clock;
namespace speech {
struct Language;
}

// The screens, each named as its class (StartScreen and InfoScreen for Start
// and Info): first the eight of object names TForm1..TForm8 in that order,
// then the due runs' screens (DueLearning, DueRehearsal) and the progress
// screen (TForm9).
enum class ScreenId {
    Start,
    MainMenu,
    ListEditor,
    ListLearning,
    ListRehearsal,
    TenPairLearning,
    TenPairRehearsal,
    Info,
    DueLearning,
    DueRehearsal,
    Progress,
};
inline constexpr int kScreenCount = 11;

class Navigator {
public:
    virtual ~Navigator() = default;
    // The screen hand-over from the visible screen to target.
    virtual void handOver(ScreenId target) = 0;
    // "Programm beenden": Yes ends the program.
    virtual void exitConfirmation() = 0;
};

class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(const QColor& colour, QWidget* parent = nullptr);

    // Runs each time the screen is handed over to, while the source still shows.
    virtual void aboutToShow() {}
    // Whether the screen shows what the data files hold while it is open, and
    // so needs to know when another window or command changes them.
    virtual bool watchesFiles() const { return false; }
    // The data files changed on disk while the screen showed (see FolderWatch).
    virtual void filesChanged() {}

    void bind(Navigator* navigator, Selection* selection, const DataFolder* folder, LearningMemory* memory,
              const Clock* clock);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Enter (or keypad Enter) that no control took presses this button.
    void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
    QPushButton* defaultButton() const { return defaultButton_; }

    // Gives w the focus now, or, while the screen is being handed over to,
    // as soon as it is visible.
    void moveFocus(QWidget* w);
    QWidget* takePendingFocus();
    void setCurrent(bool current) { current_ = current; }
    bool isCurrent() const { return current_; }

signals:
    void captionChanged(const QString& caption);

protected:
    // Connects a click to a handler; a failure in it ends in the error box.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void keyPressEvent(QKeyEvent* event) override;

    const Selection& selection() const { return *selection_; }
    // The main menu alone changes the selection.
    Selection& changeSelection() { return *selection_; }
    // The door to the data files.
    const DataFolder& folder() const { return *folder_; }
    // What the learner knows, shared by every screen.
    LearningMemory& memory() const { return *memory_; }
    // The time, from the one clock tests set.
    const Clock& clock() const { return *clock_; }
    // The heading of a screen on the selected list: " <language>: <list>".
    QString listHeading() const;
    // The selected language, whose words the screen speaks.
    speech::Language spokenLanguage() const;

    Navigator* nav = nullptr;

private:
    Selection* selection_ = nullptr;
    const DataFolder* folder_ = nullptr;
    LearningMemory* memory_ = nullptr;
    const Clock* clock_ = nullptr;
    QString caption_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QWidget> pendingFocus_;
    bool current_ = false;
};

// The window title, the caption of every screen.
extern const QString kPublisherAddress;
extern const QString kWindowTitle;
