#include "screens/main_menu.h"

#include "common/look.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm2::TForm2(QWidget* parent) : Screen(look::colour::mainMenu, parent)
{
    setObjectName(QStringLiteral("TForm2"));
    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, look::colour::allRight);
    bitbutINFO = look::button(panel1, "bitbutINFO", {24, 16, 320, 60}, QStringLiteral("&Info"),
                              look::buttonFont(), look::glyph(look::colour::infoGlyph));
    buttEXIT = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
}

void TForm2::FormShow() {}
