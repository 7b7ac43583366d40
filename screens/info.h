#pragma once
// The info screen: five help pages.

#include "screens/screen.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

class InfoScreen : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Info;
    explicit InfoScreen(QWidget* parent = nullptr);
    void aboutToShow() override;

    static constexpr int kPages = 5;

    // The page shown, 1..5; kept across visits.
    int page() const { return page_; }
    // The number alone, the pages shown untouched: a number no page button
    // leads to must leave the buttons without effect.
    void setPageNumber(int page) { page_ = page; }

    // "&Vorwärts" and "&Rückwärts".
    void forward();
    void back();

    // The text of help page 1..5, as stored in the resources.
    static QString pageText(int page);

private:
    int page_ = 1;
    QFrame* pagePanel_ = nullptr;
    QLabel* pages_[kPages] = {};  // Image1..Image5: the help pages
    QToolButton* forwardButton_ = nullptr;
    QToolButton* backButton_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
