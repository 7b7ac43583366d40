#pragma once
// The two learning screens: a list, or ten pairs drawn from the whole language.

#include "screens/screen.h"

class QLabel;
class QPushButton;

class LearningScreen : public Screen {
    Q_OBJECT
public:
    explicit LearningScreen(QWidget* parent = nullptr);

    QLabel* lblKAPITEL = nullptr;  // written by the main menu before it hands over
    QPushButton* buttNEXT = nullptr;
    QPushButton* buttMENU = nullptr;
    QPushButton* buttEXIT = nullptr;
};

class TForm4 : public LearningScreen {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

class TForm6 : public LearningScreen {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
};
