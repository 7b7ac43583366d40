/*
 * Swaps a typed bracket or brace for a letter or sign by swallowing the key press and sending the
 * control a new one. The new event runs through this same filter again and passes, because
 * replacement() returns its own results unchanged.
 */
#include "common/bracket_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void BracketKeyFilter::watch(QWidget* control)
{
    control->installEventFilter(this);
}

QChar BracketKeyFilter::replacement(QChar typed)
{
    switch (typed.unicode()) {
        case u'[':
            return QChar(0x00C7);  // Ç
        case u']':
            return QChar(0x00BF);  // ¿
        case u'{':
            return QChar(0x00E7);  // ç
        case u'}':
            return QChar(0x00A1);  // ¡
        default:
            return typed;
    }
}

bool BracketKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without text, such as arrows, and keys with longer text pass through untouched.
    if (text.size() != 1 || replacement(text[0]) == text[0])
        return false;
    // The control gets the replaced character instead; its own length limit
    // still applies, as for any typed character.
    const QChar c = replacement(text[0]);
    // Key code 0 leaves the control only the text to act on. Shift is dropped because it belonged
    // to typing the brace.
    QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers() & ~Qt::ShiftModifier, key->nativeScanCode(),
                       key->nativeVirtualKey(), key->nativeModifiers(), QString(c), key->isAutoRepeat(),
                       ushort(key->count()));
    QCoreApplication::sendEvent(watched, &replaced);
    return true;
}
