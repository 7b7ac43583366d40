#pragma once
// What the first showing of a screen would pay for, paid while the user reads
// the screen before it. Qt rasterises a glyph the first time it is painted in a
// font, and the first paint of each kind of control runs code and fills style
// caches the later ones reuse: the main menu's first frame took about 25 ms for
// it. Every way from the start screen leads through the main menu, so the
// start screen prepares only what the main menu shows: every character of the
// code page in its two fonts, then its kinds of control. Once the start screen
// is left, the fonts and controls of the other screens follow. Each begins a
// moment after a frame is out, one step a turn of the event loop, so no key
// waits long behind a step; what a user who quits from the start screen never
// needs is never paid for.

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
