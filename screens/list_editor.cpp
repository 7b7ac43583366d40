#include "screens/list_editor.h"

#include "common/look.h"
#include "screens/main_menu.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TForm3::TForm3(QWidget* parent) : Screen(look::colour::editor, parent)
{
    setObjectName(QStringLiteral("TForm3"));
    lblKAPITEL = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QStringLiteral("lblKAPITEL"),
                             look::wordFont(), look::colour::wrong);
    lblSsprak = look::label(this, "lblSsprak", {421, 83, 100, 20}, QStringLiteral("Annat språk"),
                            look::font(look::Face::Verdana, 15), look::colour::wrong);
    auto* panel1 = look::panel(this, "Panel1", {24, 448, 732, 105}, look::colour::wrong);
    bitbuttMENY = look::button(panel1, "bitbuttMENY", {440, 8, 140, 87}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());
    buttEXIT = look::button(panel1, "buttEXIT", {584, 8, 140, 87}, QStringLiteral("&Beenden"));
    onClick(bitbuttMENY, [this] { nav->handOver(screens->form2); });
    onClick(buttEXIT, [this] { nav->exitConfirmation(); });
}
