#pragma once
// The two rehearsal screens: a typed quiz on a list, or on ten pairs drawn from the whole language.

#include "screens/screen.h"

class QLabel;
class QPushButton;

class RehearsalScreen : public Screen {
    Q_OBJECT
public:
    explicit RehearsalScreen(QWidget* parent = nullptr);

    QLabel* lblKAPITEL = nullptr;  // written by the main menu before it hands over
    QPushButton* buttNEXT = nullptr;
    QPushButton* buttMENU = nullptr;
    QPushButton* buttEXIT = nullptr;
};

class TForm5 : public RehearsalScreen {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

class TForm7 : public RehearsalScreen {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};
