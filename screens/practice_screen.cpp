/*
 * Builds the widgets common to the practice screens from the frame handed in, with all but the
 * button texts left empty, and wires the menu and exit buttons. "Fortsetzen" becomes the default
 * button but gets no click handler here. The heading and the word reader look up the selection at
 * each call, so a screen that stays alive follows a changed language.
 */
#include "screens/practice_screen.h"

#include "common/look.h"
#include "common/word_list_view.h"
#include "model/selection.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The pair source is owned from here on; the parameter is empty after the move, so the body must
// go through pairs_.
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

    list_ = new WordListView(this, "ListBox1", frame.list, frame.listName);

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
    // The pair source words the heading, so nothing here asks which twin is running.
    heading_->setText(pairs_->heading(selection()));
}

WordReader PracticeScreen::reader() const
{
    return WordReader(folder(), selection().language);
}
