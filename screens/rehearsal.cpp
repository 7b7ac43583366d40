#include "screens/rehearsal.h"

#include "common/dialogs.h"
#include "common/bracket_keys.h"
#include "common/look.h"
#include "model/selection.h"
#include "model/cp1252.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

RehearsalScreen::RehearsalScreen(std::unique_ptr<PairSource> pairs, int buttonHeight, const Quiz::Twin& twin,
                                 QWidget* parent)
    : PracticeScreen(std::move(pairs),
                     {look::colour::rehearsal,
                      look::colour::running,
                      {24, 136, 737, 314},
                      QStringLiteral("Antworten und Ergebnis"),
                      look::colour::rehearsalPanel,
                      look::font(look::Face::MsSansSerif, 16),
                      buttonHeight},
                     parent)
{
    // The name stays the word itself; the description says which one it is.
    lblSVE->setAccessibleDescription(QStringLiteral("Gefragtes Wort"));
    edtFOR = new QLineEdit(this);
    edtFOR->setObjectName(QStringLiteral("edtFOR"));
    edtFOR->setGeometry(424, 56, 340, 29);
    edtFOR->setFont(look::pairFont());
    edtFOR->setMaxLength(word_lists::kWordLength);
    edtFOR->setAccessibleName(QStringLiteral("Antwort in der Fremdsprache"));

    // The bracket keys work in every control that takes keys.
    auto* keys = new BracketKeyFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{edtFOR, ListBox1, buttNEXT, buttMENU, buttEXIT})
        keys->watch(w);

    quiz_ = std::make_unique<Quiz>(twin, this->pairs().order());
    onClick(buttNEXT, [this] { buttNEXTClick(); });

    // Only a selection by the user is a click on a line: by keyboard or mouse
    // it changes the selection, and a press on the line already selected
    // counts as well.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (rendering_)
            return;
        const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
        if (!selected.isEmpty())
            userSelected(ListBox1->row(selected.first()));
    });
    ListBox1->viewport()->installEventFilter(this);
    connect(ListBox1, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (!rendering_ && index.isValid() && index.row() == selectedAtPress_)
            userSelected(index.row());
    });
}

bool RehearsalScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
        selectedAtPress_ = selected.isEmpty() ? -1 : ListBox1->row(selected.first());
    }
    return Screen::eventFilter(watched, event);
}

template <class Step>
QuizShow RehearsalScreen::withPairs(Step step)
{
    // Opened at the first read only, and closed before the handler ends.
    WordReader file = reader();
    const Quiz::PairOf read = [this, &file](int32_t entry) { return pairs().pairOf(file, entry); };
    QuizShow show = step(read);
    file.close();
    return show;
}

void RehearsalScreen::FormShow()
{
    // A fresh, empty run first: should reading the list fail, nothing of the
    // last visit stays on the screen to be answered.
    showHeading();
    render(quiz_->start(0, {}));
    {
        WordReader file = reader();
        pairs().take(selection(), file);
        pairs().newOrder(file);
        file.close();
    }
    render(withPairs([this](const Quiz::PairOf& read) { return quiz_->start(runCount(), read); }));
}

void RehearsalScreen::buttNEXTClick()
{
    if (quiz_->state() == Quiz::Finished) {
        if (!Dialogs::get().confirm(quiz_->offer()))
            return;
        if (quiz_->phase() == Quiz::Phase::SomeWrong) {
            render(withPairs([this](const Quiz::PairOf& read) { return quiz_->reAsk(read); }));
        } else {
            // Should the new order fail, the result shown keeps the order it was judged by.
            const std::function<void()> restore = pairs().keep();
            try {
                WordReader file = reader();
                pairs().newOrder(file);
                file.close();
                render(
                    withPairs([this](const Quiz::PairOf& read) { return quiz_->restart(runCount(), read); }));
            } catch (...) {
                restore();
                throw;
            }
        }
        return;
    }
    const QByteArray typed = word_lists::cutWord(cp1252::encode(edtFOR->text()));
    render(withPairs([this, &typed](const Quiz::PairOf& read) { return quiz_->answer(typed, read); }));
}

void RehearsalScreen::ListBox1Click(int row)
{
    render(withPairs([this, row](const Quiz::PairOf& read) { return quiz_->select(row, read); }));
}

void RehearsalScreen::userSelected(int row)
{
    runGuarded([this, row] { ListBox1Click(row); });
}

void RehearsalScreen::render(const QuizShow& show)
{
    if (show.native)
        lblSVE->setText(cp1252::decode(*show.native));
    if (show.answer)
        edtFOR->setText(cp1252::decode(*show.answer));
    if (show.message)
        lblMESS->setText(*show.message);
    if (show.messageTone)
        look::setBackground(lblMESS, look::colourOf(*show.messageTone));

    rendering_ = true;
    if (show.clearList)
        ListBox1->clear();
    for (const QByteArray& line : show.append)
        ListBox1->addItem(cp1252::decode(line));
    if (show.select && *show.select >= 0 && *show.select < ListBox1->count())
        ListBox1->setCurrentRow(*show.select);
    rendering_ = false;

    if (show.information)
        Dialogs::get().information(Quiz::kAnswerFirst);
    switch (show.focus) {
        case QuizShow::Focus::Answer:
            moveFocus(edtFOR);
            break;
        case QuizShow::Focus::List:
            moveFocus(ListBox1);
            break;
        case QuizShow::Focus::Next:
            moveFocus(buttNEXT);
            break;
        case QuizShow::Focus::Keep:
            break;
    }
}

TForm5::TForm5(QWidget* parent)
    : RehearsalScreen(std::make_unique<ListPairs>(), 60,
                      {100, true, true, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")}, parent)
{
    setObjectName(QStringLiteral("TForm5"));
    setTabOrder(edtFOR, buttNEXT);
    setTabOrder(buttNEXT, buttMENU);
    setTabOrder(buttMENU, buttEXIT);
    setTabOrder(buttEXIT, ListBox1);
}

TForm7::TForm7(QWidget* parent)
    : RehearsalScreen(
          std::make_unique<TenRandomPairs>(), 64,
          {TenRandomPairs::kPairs, false, false, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt.")},
          parent)
{
    setObjectName(QStringLiteral("TForm7"));
    setTabOrder(buttNEXT, buttMENU);
    setTabOrder(buttMENU, buttEXIT);
    setTabOrder(buttEXIT, edtFOR);
    setTabOrder(edtFOR, ListBox1);
}
