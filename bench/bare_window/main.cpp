// The yardstick for start-up: a bare Qt 6 window with the program's client size
// and nothing in it. With --label it shows one line of text, which is what any
// window with text pays on top: the font database and one font.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(792, 573);
    if (QApplication::arguments().contains(QStringLiteral("--label")))
        new QLabel(QStringLiteral("Wortquell - ein Vokabeltrainer"), &window);
    window.show();
    return app.exec();
}
