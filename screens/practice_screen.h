#pragma once
// The frame the four practice screens share: the heading, the native word, the
// message line, the list and the three buttons. Learning and rehearsal each
// come as twins, one on the selected list and one on ten pairs drawn from the
// whole language; each adds its own foreign word beside the native one.

#include "model/pair_source.h"
#include "screens/screen.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

class PracticeScreen : public Screen {
    Q_OBJECT
public:
    // Where the run's pairs come from.
    PairSource& pairs() { return *pairs_; }
    const PairSource& pairs() const { return *pairs_; }
    // Pairs in a full run.
    int runCount() const { return pairs_->count(); }

protected:
    // What tells the frames of learning and rehearsal apart.
    struct Frame {
        QColor colour;     // the screen's ground
        QColor heading;    // the heading's ground
        QRect list;        // the list's place
        QString listName;  // the list's accessible name
        QColor panel;      // the button panel's ground
        QFont nextFont;    // "&Fortsetzen"'s font
        int buttonHeight;
    };

    PracticeScreen(std::unique_ptr<PairSource> pairs, const Frame& frame, QWidget* parent);

    // " <language>: <list>", or " <language>: 10 zufällige." for the drawn pairs;
    // asked the other way, " <language> → Deutsch: <list>". A heading too
    // long for its line is set smaller, so that it shows whole.
    void showHeading();
    // The way the selected language is asked, as the main menu set it.
    Direction direction() const;
    // Room at the top of the list, inside its frame, for what a screen shows
    // there; 0 gives the list all its height.
    void reserveListTop(int pixels);
    // One open of the selected language's word-list file, at the first read.
    WordReader reader() const;

    QLabel* heading_ = nullptr;  // shown from the selection at each show
    QLabel* nativeWord_ = nullptr;
    QLabel* message_ = nullptr;  // progress or result
    QListWidget* list_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* menuButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;

private:
    std::unique_ptr<PairSource> pairs_;
};
