#include "common/stray_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

void StrayAltKeys::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app->findChild<StrayAltKeys*>(QString(), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new StrayAltKeys(app));
}

bool StrayAltKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // An accelerator that matched never arrives as a key press. Alt with Ctrl
    // is AltGr on some systems and types characters of its own.
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}
