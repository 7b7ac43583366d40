#pragma once
// The info screen: five help pages.

#include "screens/screen.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class TForm8 : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Info;
    explicit TForm8(QWidget* parent = nullptr);
    void FormShow() override;

    static constexpr int kPages = 5;

    int lblSIDA = 1;  // the page shown, 1..5; kept across visits
    QFrame* Panel2 = nullptr;
    QLabel* Image[kPages] = {};           // Image1..Image5: the help pages
    QToolButton* SpeedButton1 = nullptr;  // "&Vorwärts"
    QToolButton* SpeedButton2 = nullptr;  // "&Rückwärts"
    QPushButton* buttINFO = nullptr;
    QPushButton* buttEXIT = nullptr;

    void SpeedButton1Click();
    void SpeedButton2Click();

    // The text of help page 1..5, as stored in the resources.
    static QString pageText(int page);
};
