#include "screens/learning.h"

#include "common/look.h"
#include "screens/main_menu.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

LearningScreen::LearningScreen(QWidget* parent) : Screen(look::colour::learning, parent)
{
    lblKAPITEL = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QStringLiteral("lblKAPITEL"),
                             look::wordFont(), look::colour::allRight);
    auto* panel1 = look::panel(this, "Panel1", {24, 464, 737, 97}, look::colour::running);
    buttNEXT = look::button(panel1, "buttNEXT", {40, 16, 200, 60}, QStringLiteral("&Fortsetzen"));
    buttMENU = look::button(panel1, "buttMENU", {272, 16, 200, 60}, QStringLiteral("&Menü"),
                            look::buttonFont(), look::menuGlyph());
    buttEXIT = look::button(panel1, "buttEXIT", {504, 16, 200, 60}, QStringLiteral("&Beenden"));
    setDefaultButton(buttNEXT);
    onClick(buttMENU, [this] { nav->handOver(screens->form2); });
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
}

TForm4::TForm4(QWidget* parent) : LearningScreen(parent)
{
    setObjectName(QStringLiteral("TForm4"));
}

TForm6::TForm6(QWidget* parent) : LearningScreen(parent)
{
    setObjectName(QStringLiteral("TForm6"));
}
