#pragma once
// The main menu: selection of language and list, counts, and the way to every other screen.

#include "screens/screen.h"

#include <QByteArray>

class QLabel;
class QPushButton;

class TForm2 : public Screen {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    void FormShow() override;

    // Working state that the other screens read.
    int lblSPRAK = 1;  // selected language, 1..3
    int lblKAP1 = 1;   // selected list of each language, 1..98
    int lblKAP2 = 1;
    int lblKAP3 = 1;
    QByteArray lblSsprak = "lblSsprak";  // name of the selected language
    // The selected list of the selected language.
    int selectedList() const { return lblSPRAK == 2 ? lblKAP2 : lblSPRAK == 3 ? lblKAP3 : lblKAP1; }

    QLabel* lblNTALiKAP = nullptr;
    QLabel* lblTOTALANTAL = nullptr;
    QPushButton* bitbtnSAVE = nullptr;
    QPushButton* buttLEARN = nullptr;
    QPushButton* buttREHEARSE = nullptr;
    QPushButton* bitbutINFO = nullptr;
    QPushButton* buttEXIT = nullptr;
};
