#include "common/hear_button.h"

#include "common/look.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const QString kText = QStringLiteral("&Hören");
const QString kWaiting = QStringLiteral("&Hören …");
const QString kTip = QStringLiteral("Das fremde Wort vorsprechen (Alt+H)");

// Whether the key that makes the next shortcut is held down. The shortcut map
// first sends ShortcutOverride for every press, repeats too. A slow event loop
// may miss X's own mark of a repeat: then the repeat comes as a release and a
// press at the same instant, which no hand makes.
bool repeating = false;

class RepeatWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (type == QEvent::KeyRelease) {
            released_ = k->key();
            releasedAt_ = k->timestamp();
        } else if (k->key() != released_) {
            repeating = k->isAutoRepeat();
        } else {
            // No time known (0) says nothing.
            repeating = k->isAutoRepeat() || (releasedAt_ != 0 && k->timestamp() - releasedAt_ <= 1);
        }
        return false;
    }

private:
    int released_ = 0;
    quint64 releasedAt_ = 0;
};

void watchRepeats()
{
    static RepeatWatch* watch = nullptr;
    if (!watch) {
        watch = new RepeatWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

}  // namespace

HearButton::HearButton(QWidget* parent, const QRect& geometry, std::function<speech::Language()> language)
    : QPushButton(kText, parent), language_(std::move(language))
{
    setObjectName(QStringLiteral("buttHOEREN"));
    setAccessibleName(QStringLiteral("Hören"));
    setGeometry(geometry);
    setFont(look::screenFont());
    setFocusPolicy(Qt::NoFocus);
    watchRepeats();
    connect(this, &QPushButton::clicked, this, [this] { speak(); });
    // Nothing to hear until the screen shows a word.
    setEnabled(false);
    setToolTip(kTip);
    setAccessibleDescription(kTip);
}

void HearButton::setWord(const QByteArray& word)
{
    if (word == word_)
        return;
    if (Speech* s = Speech::existing())
        s->stop();
    word_ = word;
    asked_ = false;
    refresh();
}

void HearButton::speak()
{
    if (word_.trimmed().isEmpty())
        return;
    Speech& s = Speech::get();
    follow(&s);
    asked_ = s.state() == Speech::State::Preparing;
    s.say(word_, language_());
    refresh();
}

bool HearButton::event(QEvent* e)
{
    // Alt+H speaks at once, and a held key speaks only once.
    if (e->type() == QEvent::Shortcut) {
        if (isEnabled() && !repeating)
            speak();
        return true;
    }
    return QPushButton::event(e);
}

void HearButton::hideEvent(QHideEvent* e)
{
    // Leaving the screen stops the word.
    if (Speech* s = Speech::existing())
        s->stop();
    asked_ = false;
    QPushButton::hideEvent(e);
}

void HearButton::follow(Speech* s)
{
    if (following_)
        return;
    following_ = true;
    connect(s, &Speech::changed, this, [this] { refresh(); });
    connect(s, &QObject::destroyed, this, [this] {
        following_ = false;
        asked_ = false;
        refresh();
    });
}

void HearButton::refresh()
{
    Speech* s = Speech::existing();
    if (s)
        follow(s);
    const QString why = s ? s->whyNot(language_()) : QString();
    const bool waiting = asked_ && s && s->state() == Speech::State::Preparing;
    if (!waiting)
        asked_ = false;
    setText(waiting ? kWaiting : kText);
    setEnabled(why.isEmpty() && !word_.trimmed().isEmpty());
    const QString tip = !why.isEmpty() ? why : waiting ? speech::kPreparing : kTip;
    setToolTip(tip);
    setAccessibleDescription(tip);
}
