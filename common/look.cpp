/*
 * Builds plain Qt widgets at fixed pixel positions and paints the icons that go on them. Each
 * widget becomes a child of the parent passed in, which then owns it. Panels and coloured labels
 * get their ground through setBackground. Icons go through drawnIcon, which runs one drawing
 * routine at several densities, while the large emblem paints a single pixmap for the ratio it is
 * given. No state is kept between calls.
 */
#include "common/look.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace look {

QFont font(Face face, int pixelSize)
{
    QFont f;
    switch (face) {
        case Face::Verdana:
            f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
            f.setStyleHint(QFont::SansSerif);
            break;
        case Face::CourierNew:
            f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                           QStringLiteral("DejaVu Sans Mono")});
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
            break;
        case Face::MsSansSerif:
            // The same stand-in as the other sans faces: one font file less to load.
            f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
            f.setStyleHint(QFont::SansSerif);
            break;
        case Face::LucidaSansUnicode:
            f.setFamilies({QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans")});
            f.setStyleHint(QFont::SansSerif);
            break;
    }
    // Pixels, not points: the text keeps its proportion to the fixed geometries whatever the
    // screen's logical DPI.
    f.setPixelSize(pixelSize);
    return f;
}

QColor colourOf(Tone tone)
{
    switch (tone) {
        case Tone::UnderWay:
            return colour::running;
        case Tone::Done:
            return colour::rehearsal;
        case Tone::Right:
            return colour::allRight;
        case Tone::Wrong:
            return colour::wrong;
    }
    // Reached only by a value outside the four tones; it then looks like a run under way.
    return colour::running;
}

QList<QFont> fontsInUse()
{
    // Size counts as well as family, so Courier New appears twice, at 19 and 18 pixels. The
    // application font is read at the time of the call.
    return {buttonFont(),
            wordFont(),
            screenFont(),
            pairFont(),
            font(Face::MsSansSerif, 16),
            font(Face::Verdana, 15),
            font(Face::Verdana, 14),
            QApplication::font()};
}

void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // A child widget does not paint its own background by default; without this the palette colour
    // would not show.
    w->setAutoFillBackground(true);
}

QFrame* panel(QWidget* parent, const char* name, const QRect& geometry, const QColor& c, Bevel bevel)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    if (bevel != Bevel::None) {
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken);
        f->setLineWidth(1);
    }
    setBackground(f, c);
    return f;
}

QFrame* shape(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(1);
    QPalette p = f->palette();
    // Set without a colour group, these hold for the disabled state too, so the outline stays
    // black although the shape is disabled below.
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    f->setAutoFillBackground(true);
    f->setEnabled(false);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QFont& f,
              const QColor& background)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setFont(f);
    // Otherwise QLabel guesses the format, and a text that looks like HTML would be shown as
    // markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (background.isValid())
        setBackground(l, background);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                    const QFont& f, const QIcon& glyph)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(f);
    if (!glyph.isNull()) {
        b->setIcon(glyph);
        // The size glyphs are drawn at, so the style's own icon size does not apply.
        b->setIconSize(QSize(16, 16));
    }
    return b;
}

QIcon drawnIcon(const QSize& size, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int ratio = 1; ratio <= 3; ++ratio) {
        QPixmap pm(size * ratio);
        // Set before the painter starts, so that draw works in the same coordinates at every
        // ratio: at 3, a 16 x 16 icon fills 48 x 48 pixels.
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        draw(p);
        // Painting has to end before the icon takes the pixmap.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon glyph(const QColor& fill)
{
    return drawnIcon({16, 16}, [fill](QPainter& p) {
        p.fillRect(1, 1, 14, 14, Qt::black);
        p.fillRect(2, 2, 12, 12, fill);
    });
}

namespace {

// Horizontal bars that widen towards the middle and narrow again: a diamond.
void drawEmblem(QPainter& p, int size, const QColor& bar, const QColor& ground)
{
    p.fillRect(0, 0, size, size, ground);
    // An odd count puts one bar exactly in the middle, at full width. At size 16 there are 5 bars
    // 3.2 apart: the first is centred at 1.6 and is 16 * (1 - 6.4 / 8) = 3.2 wide, the third at 8
    // is 16 wide.
    const int bars = size >= 32 ? 9 : 5;
    const double step = double(size) / bars;
    const double half = size / 2.0;
    for (int i = 0; i < bars; ++i) {
        const double mid = (i + 0.5) * step;
        const double width = size * (1.0 - std::abs(mid - half) / half);
        // Six tenths of the step leaves ground between the bars: 1 high at size 16, 4 at size 64.
        const int h = std::max(1, int(step * 0.6));
        p.fillRect(QRectF(half - width / 2, mid - h / 2.0, width, h), bar);
    }
}

}  // namespace

QIcon emblemIcon()
{
    return drawnIcon({16, 16}, [](QPainter& p) { drawEmblem(p, 16, QColor(0xFF, 0xE0, 0x00), Qt::black); });
}

QPixmap emblemPicture(qreal devicePixelRatio)
{
    QPixmap pm(QSize(64, 64) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pm);
    drawEmblem(p, 64, QColor(0x20, 0x40, 0xE0), QColor(0xD8, 0xC0, 0xFF));
    p.end();
    return pm;
}

}  // namespace look
