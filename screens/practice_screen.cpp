/*
 * Lays out the widgets that the practice screens share and words their heading from the current
 * selection. The constructor takes over the source of pairs and wires the menu and exit buttons,
 * while nextButton_ becomes the default button without a click action here. showHeading reads the
 * selection afresh at each call, so it has to run again after the language, list or direction
 * changes.
 */
#include "screens/practice_screen.h"

#include "common/look.h"
#include "common/word_list_view.h"
#include "model/cp1252.h"
#include "model/selection.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The list of a practice screen, which may keep room at its top.
class PracticeList final : public WordListView {
public:
    using QAbstractScrollArea::setViewportMargins;
    using WordListView::WordListView;
};

}  // namespace

PracticeScreen::PracticeScreen(std::unique_ptr<PairSource> pairs, const Frame& frame, QWidget* parent)
    : Screen(frame.colour, parent), pairs_(std::move(pairs))
{
    const QFont words = look::wordFont();
    look::shape(this, "Shape1", {23, 15, 739, 26});
    heading_ = look::label(this, "lblKAPITEL", {24, 16, 737, 24}, QString(), words, frame.heading);
    look::shape(this, "Shape4", {24, 56, 340, 29});
    nativeWord_ =
        look::label(this, "lblSVE", {28, 60, 335, 24}, QString(), look::pairFont(), look::colour::wordField);
    look::shape(this, "Shape2", {23, 95, 739, 26});
    message_ = look::label(this, "lblMESS", {24, 96, 737, 24}, QString(), words, look::colour::running);
    message_->setAlignment(Qt::AlignCenter);

    list_ = new PracticeList(this, "ListBox1", frame.list, frame.listName);

    auto* panel1 = look::panel(this, "Panel1", {24, 464, 737, 97}, frame.panel);
    const int h = frame.buttonHeight;
    nextButton_ =
        look::button(panel1, "buttNEXT", {40, 16, 200, h}, QStringLiteral("&Fortsetzen"), frame.nextFont);
    menuButton_ = look::button(panel1, "buttMENU", {272, 16, 200, h}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());
    exitButton_ = look::button(panel1, "buttEXIT", {504, 16, 200, h}, QStringLiteral("&Beenden"));
    setDefaultButton(nextButton_);
    onClick(menuButton_, [this] { nav->handOver(ScreenId::MainMenu); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
}

void PracticeScreen::showHeading()
{
    QString text = pairs_->heading(selection());
    if (direction() == Direction::ToNative) {
        const QString language = QStringLiteral(" ") + cp1252::decode(selection().languageName);
        const QString way = QStringLiteral(" → Deutsch");
        // The way goes right behind the language name, so " Englisch: Tiere" becomes " Englisch →
        // Deutsch: Tiere". A heading that doesn't begin with the name gets " (Englisch → Deutsch)"
        // at its end, where mid(1) drops the leading space.
        if (text.startsWith(language))
            text.insert(language.size(), way);
        else
            text += QStringLiteral(" (") + language.mid(1) + way + u')';
    }
    heading_->setText(text);
    QFont f = look::wordFont();
    // Starts from the full word font each time, so a short heading after a long one is large
    // again. The size drops one pixel per step and stops at 12, even if the text is still too
    // wide.
    while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(text) > heading_->contentsRect().width())
        f.setPixelSize(f.pixelSize() - 1);
    heading_->setFont(f);
}

Direction PracticeScreen::direction() const
{
    return selection().direction();
}

void PracticeScreen::reserveListTop(int pixels)
{
    // The cast holds because the constructor always makes list_ a PracticeList, which opens up
    // Qt's protected setViewportMargins.
    static_cast<PracticeList*>(list_)->setViewportMargins(0, pixels, 0, 0);
}

WordReader PracticeScreen::reader() const
{
    return WordReader(folder(), selection().language);
}
