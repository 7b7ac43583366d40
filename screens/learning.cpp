/*
 * Shows word pairs for learning without typing: the learner presses one button and seq_ decides
 * what appears next. LearningScreen holds all the behaviour, and the three classes at the end
 * differ in the source their pairs come from, the height of the list box and the object name. A
 * showing runs aboutToShow, newRun, then next for the presses that follow. render copies the state
 * of seq_ into the widgets, so seq_ has to change first. Pairs are read through a WordReader that
 * the caller opens before and closes after.
 */
#include "screens/learning.h"

#include "common/dialogs.h"
#include "common/hear_button.h"
#include "common/look.h"
#include "model/due_pairs.h"
#include "model/learning_memory.h"
#include "model/selection.h"
#include "model/cp1252.h"
#include "screens/clock.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using due_pairs::DuePairs;

namespace {

const QString kLearningHint = QStringLiteral("Inlärning - tryck 'Fortsätt'");
const QString kLearningInfo = QStringLiteral(
    "Lernenmodus. Kein eintippen. Bitte \"Fortsetzen\" drücken um die Wörte zu zeigen. Wiederholen bis "
    "Ende.");
const QString kAgain = QStringLiteral("Wieder anfangen");
const QString kGermanWord = QStringLiteral("Deutsches Wort");
const QString kForeignWord = QStringLiteral("Fremdes Wort");

}  // namespace

// --- the screens ---------------------------------------------------------------

LearningScreen::LearningScreen(std::unique_ptr<PairSource> pairs, int listBoxTop, QWidget* parent)
    : PracticeScreen(std::move(pairs),
                     {look::colour::learning,
                      look::colour::allRight,
                      {24, listBoxTop, 738, 314},
                      QStringLiteral("Gezeigte Wortpaare"),
                      look::colour::running,
                      look::buttonFont(),
                      60},
                     parent)
{
    // The designed captions, shown until the first show.
    heading_->setText(QStringLiteral("lblKAPITEL"));
    message_->setText(QStringLiteral("lblMESS"));
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The name stays the word itself; the description says which one it is.
    nativeWord_->setAccessibleDescription(kGermanWord);
    // Made before the label so that it lies beneath it: the label at 428, 60 leaves 4 pixels of
    // the shape visible at the left and top, and 1 at the right and bottom.
    look::shape(this, "Shape3", {424, 56, 340, 29});
    foreignWord_ =
        look::label(this, "lblFOR", {428, 60, 335, 24}, QString(), look::pairFont(), look::colour::wordField);
    foreignWord_->setToolTip(kLearningHint);
    foreignWord_->setAccessibleDescription(kForeignWord);
    // A plain label has no click signal, so eventFilter picks the clicks out of the events of both
    // labels.
    nativeWord_->installEventFilter(this);
    foreignWord_->installEventFilter(this);
    // In the room between the two words.
    hear_ = new HearButton(this, {366, 56, 56, 29}, [this] { return spokenLanguage(); });

    list_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    onClick(nextButton_, [this] { next(); });
}

// take must come before newRun, which orders and reads the pairs taken here. One opening of the
// file serves both.
void LearningScreen::aboutToShow()
{
    showHeading();
    WordReader file = reader();
    file.open();
    pairs().take(selection(), file);
    newRun(file);
    file.close();
    moveFocus(nextButton_);
}

// Needs an open file and leaves closing it to the caller. Both the first run and a restart from
// next pass through here.
void LearningScreen::newRun(WordReader& file)
{
    pairs().newOrder(file);
    if (pairs().headingCounts())
        showHeading();
    seq_.start(
        runCount(), [&](int step) { return pairs().pairAt(file, step); }, direction());
    describeWords();
    render();
    // An empty word and step -1 stand for nothing shown before, so a foreign word present from the
    // start counts as new.
    sayByItself({}, -1);
}

void LearningScreen::next()
{
    WordReader file = reader();
    file.open();
    if (seq_.finished()) {
        // No leaves the finished run as it is, and the next press asks again.
        if (Dialogs::get().confirm(kAgain))
            newRun(file);
        file.close();
        return;
    }
    // Kept before press changes them; sayByItself compares them with the state afterwards.
    const QByteArray shown = seq_.foreign();
    const int32_t step = seq_.pos();
    seq_.press(runCount(), [&](int step) { return pairs().pairAt(file, step); });
    file.close();
    render();
    sayByItself(shown, step);
}

// With the step still 3, an empty word before and a foreign word now, it speaks; had the word
// already been there at step 3, it stays silent. A new step with a foreign word speaks too.
void LearningScreen::sayByItself(const QByteArray& shownBefore, int32_t stepBefore)
{
    // Only a foreign word that has just appeared, and only if the learner chose so.
    if (seq_.foreign().isEmpty() || (seq_.pos() == stepBefore && !shownBefore.isEmpty()) ||
        !speech::choiceOf(spokenLanguage()).byItself)
        return;
    // At a run's start the hand-over is still under way, and leaving the
    // screen before stops speech: the word comes once this screen shows.
    QTimer::singleShot(0, hear_, [this] {
        // With hear_ as its context, the call is dropped if the button is destroyed first. It
        // speaks the word that render last gave the button.
        if (hear_->isVisible())
            hear_->speak();
    });
}

void LearningScreen::nativeWordClicked()
{
    Dialogs::get().information(kLearningInfo);
}

void LearningScreen::foreignWordClicked()
{
    Dialogs::get().information(kLearningInfo);
}

bool LearningScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == nativeWord_ || watched == foreignWord_) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        runGuarded([this, watched] { watched == nativeWord_ ? nativeWordClicked() : foreignWordClicked(); });
        // The release ends here and does not reach the label; other events go on to the base
        // class.
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void LearningScreen::describeWords()
{
    // The word shown first stands on the left, whichever way the run asks.
    const bool toNative = seq_.direction() == Direction::ToNative;
    nativeWord_->setAccessibleDescription(toNative ? kForeignWord : kGermanWord);
    foreignWord_->setAccessibleDescription(toNative ? kGermanWord : kForeignWord);
}

void LearningScreen::render()
{
    const bool toNative = seq_.direction() == Direction::ToNative;
    nativeWord_->setText(cp1252::decode(toNative ? seq_.foreign() : seq_.native()));
    foreignWord_->setText(cp1252::decode(toNative ? seq_.native() : seq_.foreign()));
    // The button gets the foreign word whichever side shows it.
    hear_->setWord(seq_.foreign());
    // Lines only ever grow during a run, or start again from none.
    const QList<QByteArray>& lines = seq_.lines();
    // Fewer lines than rows means a new run. Otherwise only the missing rows are added: with 5
    // rows and 7 lines, rows 5 and 6.
    if (list_->count() > lines.size())
        list_->clear();
    for (int row = list_->count(); row < lines.size(); ++row)
        list_->addItem(cp1252::decode(lines[row]));
    if (seq_.selected() >= 0) {
        list_->setCurrentRow(seq_.selected());
        list_->scrollToItem(list_->item(seq_.selected()));
    }
    message_->setText(seq_.progress());
    look::setBackground(message_, look::colourOf(seq_.tone()));
}

ListLearning::ListLearning(QWidget* parent) : LearningScreen(std::make_unique<ListPairs>(), 128, parent)
{
    setObjectName(QStringLiteral("TForm4"));
}

TenPairLearning::TenPairLearning(QWidget* parent)
    : LearningScreen(std::make_unique<TenRandomPairs>(), 136, parent)
{
    setObjectName(QStringLiteral("TForm6"));
}

// The functions are built before the base class exists, so they must not be called until it does.
// The first spells out its reference return type, as it would otherwise return a copy of the
// memory.
DueLearning::DueLearning(QWidget* parent)
    : LearningScreen(std::make_unique<DuePairs>(
                         [this]() -> const history::Memory& { return memory().of(folder()); },
                         [this] { return clock().today(); }, [this] { return selection().direction(); }),
                     136, parent)
{
    setObjectName(QStringLiteral("DueLearning"));
}
