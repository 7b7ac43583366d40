#include "common/style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace {

void drawMark(QPainter* painter, const QRect& rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Style::kMarkColour);
    // Four bars rather than a stroked outline: sharp at any scale.
    const int w = Style::kMarkWidth;
    painter->drawRect(rect.left(), rect.top(), rect.width(), w);
    painter->drawRect(rect.left(), rect.bottom() + 1 - w, rect.width(), w);
    painter->drawRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w);
    painter->drawRect(rect.right() + 1 - w, rect.top() + w, w, rect.height() - 2 * w);
    painter->restore();
}

bool focused(const QStyleOption* option)
{
    return option->state & QStyle::State_HasFocus;
}

}  // namespace

Style::Style() = default;

void Style::install()
{
    if (!dynamic_cast<Style*>(QApplication::style()))
        QApplication::setStyle(new Style);
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* returnData) const
{
    // As a menu, the list selector would ignore its 15 lines and fill the screen.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // Radio buttons and list lines ask for this; the base style draws it
        // only once the keyboard has moved the focus, and faintly.
        drawMark(painter, option->rect.adjusted(-1, -1, 1, 1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && focused(option))
        drawMark(painter, option->rect);
}

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && focused(option))
        drawMark(painter, option->rect.adjusted(3, 3, -3, -3));
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && focused(option))
        drawMark(painter, option->rect.adjusted(2, 2, -2, -2));
}
