#pragma once
// A screen's control by its object name, the name the end-to-end runs and
// screen readers find it by too. A name not found ends the run at once: every
// caller goes on to use the control.

#include <QObject>
#include <QString>

template <class T>
T* control(const QObject* screen, const char* name)
{
    T* c = screen->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s of the type asked for in %s", name, qPrintable(screen->objectName()));
    return c;
}
