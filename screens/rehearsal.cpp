#include "screens/rehearsal.h"

#include "common/look.h"
#include "screens/main_menu.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

RehearsalScreen::RehearsalScreen(QWidget* parent) : Screen(look::colour::rehearsal, parent)
{
    lblKAPITEL = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QStringLiteral("lblKAPITEL"),
                             look::wordFont(), look::colour::running);
    auto* panel1 = look::panel(this, "Panel1", {24, 464, 737, 97}, QColor(0xFF, 0xFF, 0xE1));
    buttNEXT = look::button(panel1, "buttNEXT", {40, 16, 200, 60}, QStringLiteral("&Fortsetzen"));
    buttMENU = look::button(panel1, "buttMENU", {272, 16, 200, 60}, QStringLiteral("&Menü"),
                            look::buttonFont(), look::menuGlyph());
    buttEXIT = look::button(panel1, "buttEXIT", {504, 16, 200, 60}, QStringLiteral("&Beenden"));
    setDefaultButton(buttNEXT);
    onClick(buttMENU, [this] { nav->handOver(screens->form2); });
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
}

TForm5::TForm5(QWidget* parent) : RehearsalScreen(parent)
{
    setObjectName(QStringLiteral("TForm5"));
}

TForm7::TForm7(QWidget* parent) : RehearsalScreen(parent)
{
    setObjectName(QStringLiteral("TForm7"));
}
