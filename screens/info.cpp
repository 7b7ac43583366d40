#include "screens/info.h"

#include "common/look.h"
#include "screens/main_menu.h"

#include <QFrame>
#include <QPushButton>

TForm8::TForm8(QWidget* parent) : Screen(look::colour::startInfo, parent)
{
    setObjectName(QStringLiteral("TForm8"));
    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, QColor(0xEB, 0xD7, 0xFF));
    buttINFO = look::button(panel1, "buttINFO", {24, 16, 320, 60}, QStringLiteral("&Menü"),
                            look::buttonFont(), look::menuGlyph());
    buttEXIT = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));
    onClick(buttINFO, [this] { nav->handOver(screens->form2); });
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
}
