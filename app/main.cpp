#include "app/shell.h"

#include <QApplication>
#include <csignal>

int main(int argc, char* argv[])
{
    // A full medium must end a write with "Disk full", not the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wortquell"));
    Shell shell;
    shell.show();
    return app.exec();
}
