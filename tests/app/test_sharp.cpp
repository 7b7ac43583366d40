// The glyphs and the emblem on a screen scaled by 2: drawn at twice the
// pixels, so every pixel is one of the design's colours, not a blur between them.

#include "app/start_screen.h"
#include "screens/info.h"
#include "test_app.h"
#include "support/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

namespace {

// The distinct colours of an image, transparent counted as one.
QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            out.insert(qAlpha(p) == 0 ? 0 : p);
        }
    return out;
}

QImage atRatio(const QIcon& icon, const QSize& size, qreal ratio)
{
    return icon.pixmap(size, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestSharp : public QObject {
    Q_OBJECT
private slots:
    void drawnAtTheScreensRatio()
    {
        TestApp app;
        const qreal ratio = app.shell->devicePixelRatio();
        QCOMPARE(ratio, 2.0);

        // The Menü glyph: a black border two pixels wide around the fill.
        const QImage glyph =
            atRatio(control<QPushButton>(app.screen<StartScreen>(), "BitBtn1")->icon(), {16, 16}, ratio);
        QCOMPARE(glyph.size(), QSize(32, 32));
        QCOMPARE(coloursOf(glyph), (QSet<QRgb>{0, qRgb(0, 0, 0), qRgb(0xCB, 0xFF, 0x97)}));
        QCOMPARE(qAlpha(glyph.pixel(1, 16)), 0);
        QCOMPARE(glyph.pixel(2, 16), qRgb(0, 0, 0));
        QCOMPARE(glyph.pixel(3, 16), qRgb(0, 0, 0));
        QCOMPARE(glyph.pixel(4, 16), qRgb(0xCB, 0xFF, 0x97));

        // The window's emblem and the start screen's picture: bars and ground only.
        const QImage icon = atRatio(app.shell->windowIcon(), {16, 16}, ratio);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(coloursOf(icon), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(0xFF, 0xE0, 0x00)}));
        const QPixmap picture = app.find<QLabel>(app.screen<StartScreen>(), "Image1")->pixmap();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(128, 128));
        QCOMPARE(coloursOf(picture.toImage().convertToFormat(QImage::Format_ARGB32)),
                 (QSet<QRgb>{qRgb(0x20, 0x40, 0xE0), qRgb(0xD8, 0xC0, 0xFF)}));

        // The info screen's arrows: blue on nothing.
        const QImage arrow =
            atRatio(control<QToolButton>(app.screen<InfoScreen>(), "SpeedButton1")->icon(), {28, 13}, ratio);
        QCOMPARE(arrow.size(), QSize(56, 26));
        QCOMPARE(coloursOf(arrow), (QSet<QRgb>{0, qRgb(0, 0, 0xFF)}));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSharp test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sharp.moc"
