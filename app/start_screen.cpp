#include "app/start_screen.h"

#include "common/look.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <QPushButton>

namespace {
constexpr int kLineMargin = 16;  // between the end of "Ein gratis ... Programm" and the panel's edge
}

StartScreen::StartScreen(QWidget* parent) : Screen(look::colour::startInfo, parent)
{
    setObjectName(QStringLiteral("TForm1"));
    const QFont big = look::font(look::Face::LucidaSansUnicode, 24);

    auto* panel2 =
        look::panel(this, "Panel2", {32, 48, 721, 353}, look::colour::startInfoPanel, look::Bevel::Raised);
    auto* image1 = look::label(panel2, "Image1", {64, 80, 64, 64}, QString(), look::screenFont());
    image1->setPixmap(look::emblemPicture(image1->devicePixelRatio()));
    image1->setAccessibleName(QStringLiteral("Wortquell-Emblem"));
    look::label(panel2, "Label1", {200, 128, 186, 28}, QStringLiteral("Wortquell -"), big);
    auto* label2 =
        look::label(panel2, "Label2", {200, 184, 408, 28},
                    QStringLiteral("Ein gratis ") + kPublisherAddress + QStringLiteral(" Programm"), big);
    // Sized to its text, so the whole address shows whatever font stands in;
    // a wide stand-in is drawn smaller, so the line ends inside the panel.
    const int room = panel2->contentsRect().right() - 200 - kLineMargin;
    QFont line = big;
    while (QFontMetrics(line).horizontalAdvance(label2->text()) > room && line.pixelSize() > 12)
        line.setPixelSize(line.pixelSize() - 1);
    label2->setFont(line);
    label2->resize(std::max(408, label2->sizeHint().width()), 28);
    dateLabel_ = look::label(panel2, "Label3", {192, 272, 90, 28}, QStringLiteral("051205"), big);
    dateLabel_->hide();

    auto* panel1 =
        look::panel(this, "Panel1", {32, 440, 721, 97}, look::colour::startInfoPanel, look::Bevel::Lowered);
    exitButton_ = look::button(panel1, "Button2", {364, 8, 348, 81}, QStringLiteral("&Beenden"));
    continueButton_ = look::button(this, "BitBtn1", {40, 448, 348, 81}, QStringLiteral("&Fortsetzen"),
                                   look::buttonFont(), look::menuGlyph());
    continueButton_->raise();
    setTabOrder(continueButton_, exitButton_);
    setDefaultButton(continueButton_);

    onClick(continueButton_, [this] { nav->handOver(ScreenId::MainMenu); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
    moveFocus(continueButton_);
}
