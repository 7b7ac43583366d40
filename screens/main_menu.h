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
struct ListChoice;

class TForm2 : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::MainMenu;
    explicit TForm2(QWidget* parent = nullptr);
    void FormShow() override;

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
    QRadioButton* languageButton(int n) const;
    void tabStopOnSelected(QButtonGroup* group);

    void showSequence();
    // Refills the list selector (uppdatera kapitelbox).
    void prUPPDATKAPITELBOX();
    // Loads the language's word-list file ("bu.dat"): list names, counts,
    // what may be chosen; makes the file when it is missing.
    void prBUDAT();
    // Writes the selection to the settings file (spara: save).
    void prSPARA();
    void appendList(const QByteArray& name);
    void showListChoice(const ListChoice& choice);
    void setLanguageName(int n, const QByteArray& name);
    void setListPairs(int pairs);
    void setLanguageTotal(int total);
    QByteArray selectedListName() const;

    void languageSelection(int n);
    void ComboBox1Change(int i);
    void buttKAPITELClick();
    void buttSPRAKClick();
    void bitbtnSAVEClick();
    void buttLEARNClick();
    void buttREHEARSEClick();
    void leaveTo(ScreenId target);

    QButtonGroup* languages_ = nullptr;
    QButtonGroup* listChoice_ = nullptr;
    QPointer<QWidget> lastFocus_;
};
