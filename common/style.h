#pragma once
// The program's style: the platform's own, with two changes that keep a
// user out of traps. The focused control carries a clear mark from the first
// moment, not only after the first Tab; a drop-down list opens as a list of
// its own number of lines, not as a menu as high as the screen.

#include <QColor>
#include <QProxyStyle>

class Style : public QProxyStyle {
public:
    // A line this wide and this dark, inside the control's edge.
    static constexpr int kMarkWidth = 2;
    static inline const QColor kMarkColour{Qt::black};

    // Makes it the application's style, once.
    static void install();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    Style();
};
