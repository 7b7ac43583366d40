#include "screens/rehearsal.h"

#include "common/dialogs.h"
#include "common/hear_button.h"
#include "common/bracket_keys.h"
#include "common/look.h"
#include "model/due_pairs.h"
#include "model/learning_memory.h"
#include "model/history_file.h"
#include "model/selection.h"
#include "model/cp1252.h"

#include <QDate>
#include <QDateTime>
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
    nativeWord_->setAccessibleDescription(QStringLiteral("Gefragtes Wort"));
    foreignEdit_ = new QLineEdit(this);
    foreignEdit_->setObjectName(QStringLiteral("edtFOR"));
    foreignEdit_->setGeometry(424, 56, 340, 29);
    foreignEdit_->setFont(look::pairFont());
    foreignEdit_->setMaxLength(word_lists::kWordLength);
    foreignEdit_->setAccessibleName(QStringLiteral("Antwort in der Fremdsprache"));

    // The bracket keys work in every control that takes keys.
    auto* keys = new BracketKeyFilter(this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{foreignEdit_, list_, nextButton_, menuButton_, exitButton_})
        keys->watch(w);

    // What a wrong answer missed by, in a place of its own under the buttons;
    // hidden while there is nothing to say.
    note_ = look::label(nextButton_->parentWidget(), "lblHINWEIS", {40, 81, 664, 15}, QString(),
                        look::font(look::Face::MsSansSerif, 12));
    note_->setAccessibleDescription(QStringLiteral("Hinweis zur Antwort"));
    note_->hide();

    // In the room between the two words.
    hear_ = new HearButton(this, {366, 56, 56, 29}, [this] { return spokenLanguage(); });

    quiz_ = std::make_unique<Quiz>(twin, this->pairs().order());
    onClick(nextButton_, [this] { next(); });

    // Only a selection by the user is a click on a line: by keyboard or mouse
    // it changes the selection, and a press on the line already selected
    // counts as well.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (rendering_)
            return;
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        if (!selected.isEmpty())
            userSelected(list_->row(selected.first()));
    });
    list_->viewport()->installEventFilter(this);
    connect(list_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (!rendering_ && index.isValid() && index.row() == selectedAtPress_)
            userSelected(index.row());
    });
}

bool RehearsalScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        selectedAtPress_ = selected.isEmpty() ? -1 : list_->row(selected.first());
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

void RehearsalScreen::aboutToShow()
{
    // A fresh, empty run first: should reading the list fail, nothing of the
    // last visit stays on the screen to be answered.
    showHeading();
    render(quiz_->start(0, {}));
    {
        WordReader file = reader();
        pairs().take(selection(), file);
        pairs().newOrder(file);
        if (pairs().headingCounts())
            showHeading();
        file.close();
    }
    render(withPairs([this](const Quiz::PairOf& read) { return quiz_->start(runCount(), read); }));
}

void RehearsalScreen::next()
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
                if (pairs().headingCounts())
                    showHeading();
            } catch (...) {
                restore();
                throw;
            }
        }
        return;
    }
    const QByteArray typed = word_lists::cutWord(cp1252::encode(foreignEdit_->text()));
    const QuizShow show =
        withPairs([this, &typed](const Quiz::PairOf& read) { return quiz_->answer(typed, read); });
    render(show);
    if (!show.judged.isEmpty())
        remember(show.judged);
}

void RehearsalScreen::remember(const QList<QuizShow::Judged>& judged)
{
    // The result stands whatever the history's medium says.
    try {
        memory().add(folder(), history::record(folder(), DataFolder::language(selection().language), judged,
                                               QDateTime::currentDateTime()));
    } catch (const InOutError& e) {
        Dialogs::get().error(QStringLiteral("Der Lernverlauf konnte nicht geschrieben werden: %1")
                                 .arg(e.german(QString::fromLatin1(history::kFileName))));
    }
}

void RehearsalScreen::selectLine(int row)
{
    render(withPairs([this, row](const Quiz::PairOf& read) { return quiz_->select(row, read); }));
}

void RehearsalScreen::userSelected(int row)
{
    runGuarded([this, row] { selectLine(row); });
}

void RehearsalScreen::render(const QuizShow& show)
{
    if (show.native)
        nativeWord_->setText(cp1252::decode(*show.native));
    if (show.answer)
        foreignEdit_->setText(cp1252::decode(*show.answer));
    if (show.message)
        message_->setText(*show.message);
    if (show.native)
        question_ = *show.native;
    if (show.answer)
        rightAnswer_ = *show.answer;
    hear_->setWord(
        speech::hearable(Direction::ToForeign, quiz_->state() == Quiz::Finished, question_, rightAnswer_));
    if (show.messageTone)
        look::setBackground(message_, look::colourOf(*show.messageTone));
    // Any other step than a review leaves no note of an earlier one.
    note_->setText(show.note.value_or(QString()));
    note_->setVisible(!note_->text().isEmpty());

    rendering_ = true;
    if (show.clearList)
        list_->clear();
    for (const QByteArray& line : show.append)
        list_->addItem(cp1252::decode(line));
    if (show.select && *show.select >= 0 && *show.select < list_->count())
        list_->setCurrentRow(*show.select);
    rendering_ = false;

    if (show.information)
        Dialogs::get().information(Quiz::kAnswerFirst);
    switch (show.focus) {
        case QuizShow::Focus::Answer:
            moveFocus(foreignEdit_);
            break;
        case QuizShow::Focus::List:
            moveFocus(list_);
            break;
        case QuizShow::Focus::Next:
            moveFocus(nextButton_);
            break;
        case QuizShow::Focus::Keep:
            break;
    }
}

ListRehearsal::ListRehearsal(QWidget* parent)
    : RehearsalScreen(std::make_unique<ListPairs>(), 60,
                      {100, true, true, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")}, parent)
{
    setObjectName(QStringLiteral("TForm5"));
    setTabOrder(foreignEdit_, nextButton_);
    setTabOrder(nextButton_, menuButton_);
    setTabOrder(menuButton_, exitButton_);
    setTabOrder(exitButton_, list_);
}

TenPairRehearsal::TenPairRehearsal(QWidget* parent)
    : RehearsalScreen(
          std::make_unique<TenRandomPairs>(), 64,
          {TenRandomPairs::kPairs, false, false, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt.")},
          parent)
{
    setObjectName(QStringLiteral("TForm7"));
    setTabOrder(nextButton_, menuButton_);
    setTabOrder(menuButton_, exitButton_);
    setTabOrder(exitButton_, foreignEdit_);
    setTabOrder(foreignEdit_, list_);
}

// As the quiz on a list, over at most 98 due pairs.
DueRehearsal::DueRehearsal(QWidget* parent)
    : RehearsalScreen(
          std::make_unique<DuePairs>([this]() -> const history::Memory& { return memory().of(folder()); },
                                     [] { return QDate::currentDate(); }),
          60, {100, true, true, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")}, parent)
{
    setObjectName(QStringLiteral("DueRehearsal"));
    setTabOrder(foreignEdit_, nextButton_);
    setTabOrder(nextButton_, menuButton_);
    setTabOrder(menuButton_, exitButton_);
    setTabOrder(exitButton_, list_);
}
