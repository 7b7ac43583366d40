#pragma once
// What the first showing of a screen would pay for, paid while the user reads
// the screen before it. Qt rasterises a glyph the first time it is painted in a
// font, and the first paint of each kind of control runs code and fills style
// caches the later ones reuse. Every way from the start screen leads through
// the main menu, so the start screen prepares only the glyphs of the main
// menu's texts in its three fonts, and its kinds of control once someone
// touches a key or the mouse: a start screen left standing holds no more
// memory than it must. Once the start screen is left, the main menu has paid
// for the rest of its own, and every font's whole code page and the other
// screens' controls follow. Each part begins a moment after a frame is out,
// one step a turn of the event loop, so no key waits long behind a step.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

class WarmUp : public QObject {
    Q_OBJECT
public:
    // Begins after the first paint of `startScreen`, which owns it.
    explicit WarmUp(QWidget* startScreen);

    // No step is waiting: true on the start screen once the main menu's
    // glyphs are prepared (and its controls, after the first key or mouse
    // move), and again once the rest is.
    bool finished() const { return steps_.empty(); }
    int stepsDone() const { return done_; }

    // Puts the style's group box frame where the style looks first; the
    // main menu's first showing needs it.
    static void prepareGroupBoxFrame();
    static QString groupBoxFrameKey();
    static constexpr char kGroupBoxFrame[] = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void schedule(int ms);
    void next();

    QWidget* startScreen_;
    QTimer timer_;
    std::vector<std::function<void()>> steps_;
    bool started_ = false;  // the first frame is out
    bool controlsQueued_ = false;
    bool left_ = false;
    int done_ = 0;
};
