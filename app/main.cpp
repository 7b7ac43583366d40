#include "app/command_line.h"
#include "app/qt_translation.h"
#include "app/shell.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    // A full medium must end a write with "Disk full", not the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Read before any application object exists, so the window's start stays as it was.
    if (command_line::wanted(argc, argv))
        return command_line::run(argc, argv);
    const QString opened = command_line::fileToOpen(argc, argv);
    // Qt must not take a file's name for one of its own options ("-reverse").
    int qtArgc = opened.isEmpty() ? argc : 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Wortquell"));
    qt_translation::installGerman(app);
    Shell shell;
    if (!opened.isEmpty())
        shell.openWithFile(opened);
    shell.show();
    return app.exec();
}
