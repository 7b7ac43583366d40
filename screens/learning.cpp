#include "screens/learning.h"

#include "common/dialogs.h"
#include "common/look.h"
#include "model/selection.h"
#include "model/cp1252.h"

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
    lblKAPITEL->setText(QStringLiteral("lblKAPITEL"));
    lblMESS->setText(QStringLiteral("lblMESS"));
    lblMESS->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The name stays the word itself; the description says which one it is.
    lblSVE->setAccessibleDescription(QStringLiteral("Deutsches Wort"));
    look::shape(this, "Shape3", {424, 56, 340, 29});
    lblFOR =
        look::label(this, "lblFOR", {428, 60, 335, 24}, QString(), look::pairFont(), look::colour::wordField);
    lblFOR->setToolTip(kLearningHint);
    lblFOR->setAccessibleDescription(QStringLiteral("Fremdes Wort"));
    lblSVE->installEventFilter(this);
    lblFOR->installEventFilter(this);

    ListBox1->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    onClick(buttNEXT, [this] { buttNEXTClick(); });
}

void LearningScreen::FormShow()
{
    showHeading();
    WordReader file = reader();
    file.open();
    pairs().take(selection(), file);
    newRun(file);
    file.close();
    moveFocus(buttNEXT);
}

void LearningScreen::newRun(WordReader& file)
{
    pairs().newOrder(file);
    seq_.start(runCount(), [&](int step) { return pairs().pairAt(file, step); });
    render();
}

void LearningScreen::buttNEXTClick()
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
    seq_.press(runCount(), [&](int step) { return pairs().pairAt(file, step); });
    file.close();
    render();
}

void LearningScreen::lblSVEClick()
{
    Dialogs::get().information(kLearningInfo);
}

void LearningScreen::lblFORClick()
{
    Dialogs::get().information(kLearningInfo);
}

bool LearningScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lblSVE || watched == lblFOR) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        runGuarded([this, watched] { watched == lblSVE ? lblSVEClick() : lblFORClick(); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void LearningScreen::render()
{
    lblSVE->setText(cp1252::decode(seq_.native()));
    lblFOR->setText(cp1252::decode(seq_.foreign()));
    // Lines only ever grow during a run, or start again from none.
    const QList<QByteArray>& lines = seq_.lines();
    if (ListBox1->count() > lines.size())
        ListBox1->clear();
    for (int row = ListBox1->count(); row < lines.size(); ++row)
        ListBox1->addItem(cp1252::decode(lines[row]));
    if (seq_.selected() >= 0) {
        ListBox1->setCurrentRow(seq_.selected());
        ListBox1->scrollToItem(ListBox1->item(seq_.selected()));
    }
    lblMESS->setText(seq_.progress());
    look::setBackground(lblMESS, look::colourOf(seq_.tone()));
}

TForm4::TForm4(QWidget* parent) : LearningScreen(std::make_unique<ListPairs>(), 128, parent)
{
    setObjectName(QStringLiteral("TForm4"));
}

TForm6::TForm6(QWidget* parent) : LearningScreen(std::make_unique<TenRandomPairs>(), 136, parent)
{
    setObjectName(QStringLiteral("TForm6"));
}
