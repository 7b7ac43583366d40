#pragma once
// The progress screen: for the language chosen on the main menu, a bar for
// each list by standing, the pairs due in the coming days and the answers
// of the last weeks. It reads the history and the lists; it writes only the
// language's schedule to wortquell.ini, when the learner chooses a retention
// or asks for a fit ("Anpassen"), which runs on a thread of its own.

#include "model/schedule_fit.h"
#include "screens/screen.h"

#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class ListsChart;
class DueChart;
class WeeksChart;

class ProgressScreen : public Screen {
    Q_OBJECT
public:
    static constexpr ScreenId kId = ScreenId::Progress;
    explicit ProgressScreen(QWidget* parent = nullptr);
    ~ProgressScreen() override;
    void aboutToShow() override;
    // Another window or command changed the lists or the history.
    void filesChanged() override;
    bool watchesFiles() const override { return true; }

    // The way the pairs are asked whose memory the numbers show; the title
    // and the charts' names say it when it is foreign → German.

    bool fitting() const { return worker_.joinable(); }

private:
    void showNumbers();
    void showPrediction(int language, const fsrs::Parameters& inForce);
    void showLine();
    void retentionChosen(int percent);
    void startFit();
    void fitDone(int language, const schedule_fit::Result& result);
    void stopWorker();

    QLabel* heading_ = nullptr;
    ListsChart* lists_ = nullptr;
    DueChart* due_ = nullptr;
    WeeksChart* weeks_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* prediction_ = nullptr;
    QProgressBar* fitBar_ = nullptr;
    QSpinBox* retention_ = nullptr;
    QPushButton* fitButton_ = nullptr;

    QString message_;     // a fit's outcome, or why it could not be kept
    std::thread worker_;  // the fit asked for, while it runs
    std::atomic<bool> cancel_ = false;
    // The prediction as last worked out: the history and the weights it was for.
    struct Shown {
        int language = 0;
        qint64 historySize = -1;
        std::array<double, 21> weights{};
        QString text;
    } shownPrediction_;
};
