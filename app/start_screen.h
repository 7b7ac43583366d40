#pragma once
// The start screen: the emblem, the program's name, "&Fortsetzen" and "&Beenden".

#include "screens/screen.h"

class QLabel;
class QPushButton;

class StartScreen : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Start;
    explicit StartScreen(QWidget* parent = nullptr);

private:
    QLabel* dateLabel_ = nullptr;  // hidden, and out of the accessible tree
    QPushButton* continueButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
