// The yardstick for start-up: a bare Qt 6 window with the program's client size
// and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(792, 573);
    window.show();
    return app.exec();
}
