#pragma once
// The one window: it holds the screens as pages and hands over between them.

#include "model/data_folder.h"
#include "model/learning_memory.h"
#include "model/selection.h"
#include "screens/clock.h"
#include "screens/screen_set.h"

#include <QWidget>

class FolderWatch;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QStackedWidget;

// The window's client size on `room` (the available area less the frame): the
// full size where it fits, otherwise what the room holds, with space for the
// scroll bars the smaller window needs.
QSize fittedSize(QSize full, QSize room, int scrollBar);

class Shell : public QWidget, public Navigator {
    Q_OBJECT
public:
    // The window on the data folder it is started in, unless told another.
    explicit Shell(QWidget* parent = nullptr);
    explicit Shell(const QString& dataFolder, QWidget* parent = nullptr);
    ~Shell() override;

    // The desktop entry's name without ".desktop", the id the package installs under.
    static const QString kDesktopFileName;

    // The size the screens are made for; the window has it wherever it fits.
    static constexpr QSize kClientSize{792, 573};

    // A file to import when "Fortsetzen" first leads to the main menu: the
    // file the program was opened with.
    void openWithFile(const QString& path) { openedFile_ = path; }

    // Sizes the window to fit `area` (a screen's available area), the frame
    // included: smaller, its screens scrolled, where the full size does not fit.
    void fitInto(const QRect& area);

    void handOver(ScreenId target) override;
    void handOver(Screen* target);
    void exitConfirmation() override;

    Screen* current() const { return current_; }
    const ScreenSet& set() const { return set_; }
    // What the main menu selected; every screen reads it from here.
    Selection& selection() { return selection_; }
    const DataFolder& folder() const { return folder_; }
    // The one clock of every screen; tests set it.
    Clock& clock() { return clock_; }

signals:
    // Yes to "Programm beenden": the event loop ends right after.
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void add(Screen* s);
    void updateTitle();
    void importOpenedFile(const QString& path);
    // The start screen, the main menu and the editor take a dropped file.
    bool takesDrops() const;
    void importDropped(const QString& path);
    void fitToScreen();
    void showFocus();
    void makeScrollArea();
    QMargins frameMargins() const;
    void showWaiting();

    QVBoxLayout* layout_ = nullptr;
    QScrollArea* scroll_ = nullptr;  // made when the window must shrink
    QStackedWidget* stack_ = nullptr;
    DataFolder folder_;
    LearningMemory memory_;
    Selection selection_;
    Clock clock_;
    ScreenSet set_;
    Screen* current_ = nullptr;
    bool centred_ = false;
    bool shrunk_ = false;   // smaller than kClientSize: the screen has no room for it
    QMargins fittedFrame_;  // the frame the last fit counted with
    QString openedFile_;
    // Made at the first hand-over to a screen that shows file contents.
    FolderWatch* watch_ = nullptr;
    QLabel* waiting_ = nullptr;  // "lblWARTEN", made at the first long wait for the lock
};
