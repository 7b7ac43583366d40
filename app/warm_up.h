#pragma once
// What the first showing of a screen would pay for, paid while the user reads
// the screen before it. Qt rasterises a glyph the first time it is painted in a
// font, and the first paint of each kind of control runs code and fills style
// caches the later ones reuse: a third of the main menu's first frame without
// it. Every way from the start screen leads through the main menu, so the
// start screen prepares only what the main menu shows (every character of the
// code page in its three fonts, then its kinds of control), and the other
// screens' fonts and controls follow once the start screen is left: a user
// still reading it, or quitting from it, does not hold their memory. Each part
// begins a moment after a frame is out, one step a turn of the event loop, so
// no key waits long behind a step.

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class WarmUp : public QObject {
    Q_OBJECT
public:
    // Begins after the first paint of `startScreen`, which owns it.
    explicit WarmUp(QWidget* startScreen);

    // No step is waiting: true on the start screen once the main menu is
    // prepared, and again once the rest is.
    bool finished() const { return steps_.empty(); }
    int stepsDone() const { return done_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startSoon();
    void next();

    QWidget* startScreen_;
    std::vector<std::function<void()>> steps_;
    bool started_ = false;
    int done_ = 0;
};
