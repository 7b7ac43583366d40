#pragma once
// The list editor: append, remove and insert the pairs of one list.

#include "screens/screen.h"

class QLabel;
class QPushButton;

class TForm3 : public Screen {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Written by the main menu before it hands over.
    QLabel* lblKAPITEL = nullptr;
    QLabel* lblSsprak = nullptr;
    QPushButton* bitbuttMENY = nullptr;
    QPushButton* buttEXIT = nullptr;
};
