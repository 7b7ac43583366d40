#pragma once
// The start screen: the emblem, the program's name, "&Fortsetzen" and "&Beenden".

#include "screens/screen.h"

class QLabel;
class QPushButton;

class TForm1 : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Start;
    explicit TForm1(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;  // hidden
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button2 = nullptr;
};
