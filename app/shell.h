#pragma once
// The one window: it holds the eight screens as pages and hands over between them.

#include "screens/screen.h"

#include <QWidget>

class QStackedWidget;
class TForm1;

class Shell : public QWidget, public Navigator {
    Q_OBJECT
public:
    explicit Shell(QWidget* parent = nullptr);

    void handOver(Screen* target) override;
    void exitConfirmation() override;

    Screen* current() const { return current_; }
    TForm1* form1() const { return form1_; }
    const ScreenSet& set() const { return set_; }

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
    TForm1* form1_ = nullptr;
    ScreenSet set_;
    Screen* current_ = nullptr;
    bool centred_ = false;
};
