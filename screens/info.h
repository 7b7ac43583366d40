#pragma once
// The info screen: five help pages.

#include "screens/screen.h"

class QPushButton;

class TForm8 : public Screen {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QPushButton* buttINFO = nullptr;
    QPushButton* buttEXIT = nullptr;
};
