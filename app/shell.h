#pragma once
// The one window: it holds the eight screens as pages and hands over between them.

#include "model/data_folder.h"
#include "model/learning_memory.h"
#include "model/selection.h"
#include "screens/screen_set.h"

#include <QWidget>

class QStackedWidget;

class Shell : public QWidget, public Navigator {
    Q_OBJECT
public:
    // The window on the data folder it is started in, unless told another.
    explicit Shell(QWidget* parent = nullptr);
    explicit Shell(const QString& dataFolder, QWidget* parent = nullptr);

    // The desktop entry's name without ".desktop", the id the package installs under.
    static const QString kDesktopFileName;

    void handOver(ScreenId target) override;
    void handOver(Screen* target);
    void exitConfirmation() override;

    Screen* current() const { return current_; }
    const ScreenSet& set() const { return set_; }
    // What the main menu selected; every screen reads it from here.
    Selection& selection() { return selection_; }
    const DataFolder& folder() const { return folder_; }

signals:
    // Yes to "Programm beenden": the event loop ends right after.
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void add(Screen* s);
    void updateTitle();

    QStackedWidget* stack_ = nullptr;
    DataFolder folder_;
    LearningMemory memory_;
    Selection selection_;
    ScreenSet set_;
    Screen* current_ = nullptr;
    bool centred_ = false;
};
