#pragma once
// The main menu: selection of language and list, counts, and the way to every other screen.

#include "screens/screen.h"

#include <QByteArray>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TForm2 : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::MainMenu;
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

    // The name of language n (1..3) as its button shows it, as typed when
    // renamed (the settings file keeps the first 30 bytes).
    const QByteArray& languageName(int n) const { return names_[index(n)]; }

    static const QString kFailureCaption;

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* lblNTALiKAP = nullptr;
    QLabel* lblTOTALANTAL = nullptr;
    QPushButton* buttKAPITEL = nullptr;
    QPushButton* bitbtnSAVE = nullptr;
    QPushButton* buttLEARN = nullptr;
    QPushButton* buttREHEARSE = nullptr;
    QRadioButton* optKAP = nullptr;
    QRadioButton* optRANDOM = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QRadioButton* opt3 = nullptr;
    QPushButton* buttSPRAK = nullptr;
    QPushButton* bitbutINFO = nullptr;
    QPushButton* buttEXIT = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int index(int n) { return n >= 1 && n <= 3 ? n - 1 : 0; }
    QRadioButton* languageButton(int n) const;
    int& kap(int n);

    void showSequence();
    void prUPPDATKAPITELBOX();
    void prBUDAT();
    void prSPARA();
    void appendList(const QByteArray& name);
    void setPractice(bool enabled);
    void setListChoice(QRadioButton* b, bool selected);
    void setLanguageName(int n, const QByteArray& name);
    QByteArray selectedListName() const;

    void languageSelection(int n);
    void ComboBox1Change(int i);
    void buttKAPITELClick();
    void buttSPRAKClick();
    void bitbtnSAVEClick();
    void buttLEARNClick();
    void buttREHEARSEClick();
    void leaveTo(ScreenId target);

    QByteArray names_[3];
    QButtonGroup* languages_ = nullptr;
    QButtonGroup* listChoice_ = nullptr;
    QPointer<QWidget> lastFocus_;
};
