#pragma once
// The whole program, offscreen, in a temporary folder with scripted boxes.

#include "app/shell.h"
#include "fixture.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <memory>

struct TestApp {
    WorkDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Shell> shell;

    TestApp() : shell(std::make_unique<Shell>())
    {
        shell->show();
        QApplication::setActiveWindow(shell.get());
        shell->activateWindow();
        if (!QTest::qWaitForWindowActive(shell.get()))
            qWarning("window not active");
    }

    template <class T>
    T* find(QWidget* screen, const char* name) const
    {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }

    // What the main menu selected, as every screen reads it.
    Selection& selection() const { return shell->selection(); }

    // The screen of class T, made now if it has not been shown yet.
    template <class T>
    T* screen() const
    {
        return shell->set().get<T>();
    }
};
