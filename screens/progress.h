#pragma once
// The progress screen: for the language chosen on the main menu, a bar for
// each list by standing, the pairs due in the coming days and the answers
// of the last weeks. It reads the history and the lists and writes nothing.

#include "screens/screen.h"

class QLabel;
class QPushButton;
class ListsChart;
class DueChart;
class WeeksChart;

class ProgressScreen : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Progress;
    explicit ProgressScreen(QWidget* parent = nullptr);
    void aboutToShow() override;
    // Another window or command changed the lists or the history.
    void filesChanged() override;
    bool watchesFiles() const override { return true; }

    // The way the pairs are asked whose memory the numbers show; the title
    // and the charts' names say it when it is foreign → German.

private:
    void showNumbers();

    QLabel* heading_ = nullptr;
    ListsChart* lists_ = nullptr;
    DueChart* due_ = nullptr;
    WeeksChart* weeks_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
