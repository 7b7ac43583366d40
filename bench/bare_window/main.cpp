// The yardstick for start-up: a bare Qt 6 window with the program's client size
// and nothing in it. With --label it shows one line of text, which is what any
// window with text pays on top: the font database and one font. With --button
// it shows a push button too, the least a window that asks something has.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(792, 573);
    const QStringList args = QApplication::arguments();
    if (args.contains(QStringLiteral("--label")) || args.contains(QStringLiteral("--button")))
        new QLabel(QStringLiteral("Wortquell - ein Vokabeltrainer"), &window);
    if (args.contains(QStringLiteral("--button")))
        (new QPushButton(QStringLiteral("&Fortsetzen"), &window))->setGeometry(40, 448, 348, 81);
    window.show();
    return app.exec();
}
