#include "screens/info.h"

#include "common/look.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// A blue arrow, 28 x 13, on a transparent ground.
QIcon arrow(bool pointsRight)
{
    return look::drawnIcon({28, 13}, [pointsRight](QPainter& p) {
        const QColor& blue = look::colour::arrow;
        QPolygon head;
        if (pointsRight) {
            p.fillRect(0, 4, 20, 5, blue);
            head << QPoint(16, 0) << QPoint(27, 6) << QPoint(16, 12);
        } else {
            p.fillRect(8, 4, 20, 5, blue);
            head << QPoint(11, 0) << QPoint(0, 6) << QPoint(11, 12);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(head);
    });
}

QToolButton* pageButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        bool pointsRight)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setText(text);
    b->setFont(look::buttonFont());
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIcon(arrow(pointsRight));
    b->setIconSize(QSize(28, 13));
    // Used with the mouse or the accelerator; the focus stays on the push buttons.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

QString InfoScreen::pageText(int page)
{
    QFile f(QStringLiteral(":/help/page%1.html").arg(page));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

InfoScreen::InfoScreen(QWidget* parent) : Screen(look::colour::startInfo, parent)
{
    // The help pages live in this static library; make sure they are linked in.
    static const bool linked = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(linked);
    setObjectName(QStringLiteral("TForm8"));

    pagePanel_ = look::panel(this, "Panel2", {40, 24, 721, 409}, look::colour::page);
    const QFont pageFont = look::font(look::Face::Verdana, 14);
    for (int i = 0; i < kPages; ++i) {
        const QByteArray name = "Image" + QByteArray::number(i + 1);
        QLabel* page = look::label(pagePanel_, name.constData(), {20, 20, 680, 320}, QString(), pageFont,
                                   look::colour::page);
        page->setTextFormat(Qt::RichText);
        page->setWordWrap(true);
        page->setText(pageText(i + 1));
        QPalette pal = page->palette();
        pal.setColor(QPalette::WindowText, look::colour::pageText);
        page->setPalette(pal);
        // A reader takes a label's text as its name: the page's whole text.
        page->setAccessibleDescription(QStringLiteral("Hilfe, Seite %1").arg(i + 1));
        page->setVisible(i == 0);
        pages_[i] = page;
    }
    backButton_ =
        pageButton(pagePanel_, "SpeedButton2", {192, 360, 145, 41}, QStringLiteral("&Rückwärts"), false);
    forwardButton_ =
        pageButton(pagePanel_, "SpeedButton1", {376, 360, 145, 41}, QStringLiteral("&Vorwärts"), true);
    backButton_->setEnabled(false);

    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, look::colour::startInfoPanel);
    // Created in tab order: the focus cycles from "&Beenden" to "&Menü".
    exitButton_ = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));
    menuButton_ = look::button(panel1, "buttINFO", {24, 16, 320, 60}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());

    onClick(forwardButton_, [this] { forward(); });
    onClick(backButton_, [this] { back(); });
    onClick(menuButton_, [this] { nav->handOver(ScreenId::MainMenu); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
}

void InfoScreen::aboutToShow()
{
    // The first Enter leads back to the menu, not towards the end of the program.
    moveFocus(menuButton_);
}

void InfoScreen::forward()
{
    const int p = page_;
    if (p < 1 || p >= kPages)
        return;
    // The new page shows before the old one goes.
    pages_[p]->show();
    pages_[p - 1]->hide();
    backButton_->setEnabled(true);
    if (p + 1 == kPages)
        forwardButton_->setEnabled(false);
    page_ = p + 1;
}

void InfoScreen::back()
{
    const int p = page_;
    if (p <= 1 || p > kPages)
        return;
    pages_[p - 2]->show();
    pages_[p - 1]->hide();
    forwardButton_->setEnabled(true);
    if (p - 1 == 1)
        backButton_->setEnabled(false);
    page_ = p - 1;
}
