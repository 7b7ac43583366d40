#pragma once
// What the first showing of a screen would pay for, paid while the user reads
// the start screen. Qt rasterises a glyph the first time it is painted in a
// font, and the first paint of each kind of control runs code and fills style
// caches the later ones reuse: the main menu's first frame took about 25 ms for
// it. A moment after the start screen's first frame is out, this paints every
// character of the code page in each font the screens use, then one control of
// each kind, one step a turn of the event loop, so no key waits long behind a
// step.

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

class WarmUp : public QObject {
    Q_OBJECT
public:
    // Begins after the first paint of `firstFrame`, which owns it.
    explicit WarmUp(QWidget* firstFrame);

    bool finished() const { return steps_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();

    QWidget* firstFrame_;
    std::vector<std::function<void()>> steps_;
};
