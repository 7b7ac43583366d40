#include "app/start_screen.h"

#include "common/look.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <QPushButton>

namespace {
constexpr int kLineMargin = 16;  // between the end of "Ein gratis ... Programm" and the panel's edge
constexpr char kShownChildrenOnly[] = "shownChildrenOnly";

// Qt hands a screen reader every child widget, hidden ones too, so the date
// kept on the panel would be read out though it never shows. A panel so
// marked names only the children that show with it.
class ShownChildren : public QAccessibleWidget {
public:
    explicit ShownChildren(QWidget* w) : QAccessibleWidget(w, QAccessible::Border) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() ? int(shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> shown() const
    {
        QList<QWidget*> out;
        for (QObject* o : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(widget()))
                out << w;
        return out;
    }
};

QAccessibleInterface* shownChildrenOnly(const QString& className, QObject* object)
{
    if (className == QLatin1String("QFrame") && object->property(kShownChildrenOnly).toBool())
        return new ShownChildren(static_cast<QWidget*>(object));
    return nullptr;
}
}  // namespace

StartScreen::StartScreen(QWidget* parent) : Screen(look::colour::startInfo, parent)
{
    static const bool factory = (QAccessible::installFactory(shownChildrenOnly), true);
    Q_UNUSED(factory);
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
    panel2->setProperty(kShownChildrenOnly, true);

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
