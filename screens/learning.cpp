#include "screens/learning.h"

#include "common/dialogs.h"
#include "common/hear_button.h"
#include "common/look.h"
#include "model/due_pairs.h"
#include "model/learning_memory.h"
#include "model/selection.h"
#include "model/cp1252.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kLearningHint = QStringLiteral("Inlärning - tryck 'Fortsätt'");
const QString kLearningInfo = QStringLiteral(
    "Lernenmodus. Kein eintippen. Bitte \"Fortsetzen\" drücken um die Wörte zu zeigen. Wiederholen bis "
    "Ende.");
const QString kAgain = QStringLiteral("Wieder anfangen");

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
    nativeWord_->setAccessibleDescription(QStringLiteral("Deutsches Wort"));
    look::shape(this, "Shape3", {424, 56, 340, 29});
    foreignWord_ =
        look::label(this, "lblFOR", {428, 60, 335, 24}, QString(), look::pairFont(), look::colour::wordField);
    foreignWord_->setToolTip(kLearningHint);
    foreignWord_->setAccessibleDescription(QStringLiteral("Fremdes Wort"));
    nativeWord_->installEventFilter(this);
    foreignWord_->installEventFilter(this);
    // In the room between the two words.
    hear_ = new HearButton(this, {366, 56, 56, 29}, [this] { return spokenLanguage(); });

    list_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    onClick(nextButton_, [this] { next(); });
}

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

void LearningScreen::newRun(WordReader& file)
{
    pairs().newOrder(file);
    if (pairs().headingCounts())
        showHeading();
    seq_.start(runCount(), [&](int step) { return pairs().pairAt(file, step); });
    render();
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
    const bool revealing = seq_.state() == LearningSequence::Stage::WordShown;
    seq_.press(runCount(), [&](int step) { return pairs().pairAt(file, step); });
    file.close();
    render();
    // Spoken by itself, if the learner chose so for the language.
    if (revealing && !seq_.foreign().isEmpty() && speech::choiceOf(spokenLanguage()).byItself)
        hear_->speak();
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
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void LearningScreen::render()
{
    nativeWord_->setText(cp1252::decode(seq_.native()));
    foreignWord_->setText(cp1252::decode(seq_.foreign()));
    hear_->setWord(seq_.foreign());
    // Lines only ever grow during a run, or start again from none.
    const QList<QByteArray>& lines = seq_.lines();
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

DueLearning::DueLearning(QWidget* parent)
    : LearningScreen(
          std::make_unique<DuePairs>([this]() -> const history::Memory& { return memory().of(folder()); },
                                     [] { return QDate::currentDate(); }),
          136, parent)
{
    setObjectName(QStringLiteral("DueLearning"));
}
