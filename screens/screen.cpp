/*
 * Sets up a page of fixed size, font and colour and handles its caption, clicks, focus and Enter
 * key. The objects behind selection(), folder(), memory() and clock() arrive through bind, not the
 * constructor, so those accessors may be used only after it. Focus requested while the screen is
 * not current is parked until takePendingFocus collects it.
 */
#include "screens/screen.h"

#include "common/dialogs.h"
#include "common/look.h"
#include "common/speech.h"
#include "model/selection.h"
#include "model/cp1252.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

const QString kPublisherAddress = QStringLiteral("wortquell.example.org");
// Must stay below kPublisherAddress: constants in one source file are initialised from top to
// bottom, and this one reads the other.
const QString kWindowTitle = QStringLiteral("Wortquell - ein Programm von ") + kPublisherAddress;

Screen::Screen(const QColor& colour, QWidget* parent) : QWidget(parent), caption_(kWindowTitle)
{
    setFixedSize(792, 573);
    setFont(look::screenFont());
    look::setBackground(this, colour);
}

void Screen::bind(Navigator* navigator, Selection* selection, const DataFolder* folder,
                  LearningMemory* memory, const Clock* clock)
{
    nav = navigator;
    selection_ = selection;
    folder_ = folder;
    memory_ = memory;
    clock_ = clock;
}

speech::Language Screen::spokenLanguage() const
{
    return {folder_, selection().language, selection().nameOf(selection().language)};
}

QString Screen::listHeading() const
{
    return cp1252::decode(selection().listHeading());
}

void Screen::setCaption(const QString& caption)
{
    caption_ = caption;
    emit captionChanged(caption);
}

void Screen::moveFocus(QWidget* w)
{
    if (current_) {
        pendingFocus_ = nullptr;
        w->setFocus(Qt::OtherFocusReason);
    } else {
        // A later request replaces an earlier one; the QPointer turns null if the widget is
        // destroyed before it is collected.
        pendingFocus_ = w;
    }
}

QWidget* Screen::takePendingFocus()
{
    QWidget* w = pendingFocus_;
    // Cleared so that one request is handed out once; a second call returns null.
    pendingFocus_ = nullptr;
    return w;
}

void Screen::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, guarded(std::move(handler)));
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A focused button takes Enter itself; otherwise the default button does.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // With the focus in a text field or on a disabled button, the default button is the
        // target, which may be null.
        QPushButton* target = focused && focused->isEnabled() ? focused : defaultButton_.data();
        if (target && target->isEnabled()) {
            target->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
