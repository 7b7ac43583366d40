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
#include "model/near_miss.h"
#include "screens/clock.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

using due_pairs::DuePairs;

const QString RehearsalScreen::kKnewIt = QStringLiteral("Doch &gewusst");
const QString RehearsalScreen::kKnewItBack = QStringLiteral("Doch nicht &gewusst");

namespace {

// The room the list keeps at its top for a wrong answer, and what stands in it.
constexpr int kReviewRoom = 52;
const QRect kDifferencePlace{26, 138, 733, 48};
const QRect kKnewPlace{540, 144, 216, 36};

using Kind = near_miss::Step::Kind;

QString escaped(QChar c)
{
    return c == u' ' ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped();
}

// A letter that differs, marked; a space shows as a visible mark.
QString marked(QChar c, const char* colour)
{
    return QStringLiteral("<b><u><span style=\"color:%1\">%2</span></u></b>")
        .arg(QLatin1String(colour), c.isSpace() ? QStringLiteral("\u2423") : escaped(c));
}

constexpr char kTypedColour[] = "#C00000";
constexpr char kRightColour[] = "#006400";

// The answer above the right word, each difference marked; a near miss letter
// under letter, with a gap where the other lacks one.
QString differenceText(const QuizShow::Miss& miss, bool near)
{
    QString typed = QStringLiteral("Ihre&nbsp;Antwort:&nbsp;");
    QString right = QStringLiteral("Richtig:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    if (near) {
        for (const near_miss::Step& s : near_miss::difference(miss.right, miss.typed)) {
            const bool same = s.kind == Kind::Same;
            typed += s.kind == Kind::Missing ? QStringLiteral("&nbsp;")
                     : same                  ? escaped(s.typed)
                                             : marked(s.typed, kTypedColour);
            right += s.kind == Kind::Extra ? QStringLiteral("&nbsp;")
                     : same                ? escaped(s.right)
                                           : marked(s.right, kRightColour);
        }
    } else {
        for (const QChar c : cp1252::decode(miss.typed))
            typed += marked(c, kTypedColour);
        for (const QChar c : cp1252::decode(miss.right))
            right += escaped(c);
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + typed + QStringLiteral("<br>") + right +
           QStringLiteral("</p>");
}

}  // namespace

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

    // A wrong answer beside the right one, in the room the list keeps at its
    // top while a result with wrong answers shows: under the message line,
    // in the words' size. Hidden while there is nothing to compare.
    difference_ = look::label(this, "lblUNTERSCHIED", kDifferencePlace, QString(), look::pairFont(),
                              look::colour::wordField);
    difference_->setTextFormat(Qt::RichText);
    difference_->setAccessibleName(QStringLiteral("Ihre Antwort und die richtige"));
    difference_->hide();
    knewButton_ = look::button(this, "buttGEWUSST", kKnewPlace, kKnewIt);
    knewButton_->hide();
    onClick(knewButton_, [this] { knewIt(); });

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
        // -1 equals no valid row, so with nothing selected a press counts through the selection
        // change alone.
        selectedAtPress_ = selected.isEmpty() ? -1 : list_->row(selected.first());
    }
    return Screen::eventFilter(watched, event);
}

template <class Step>
QuizShow RehearsalScreen::withPairs(Step step)
{
    // Opened at the first read only, and closed before the handler ends.
    WordReader file = reader();
    // Holds a reference to the local reader, so a step may call it but must not keep it.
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
    render(quiz_->start(0, {}, direction()));
    foreignEdit_->setAccessibleName(direction() == Direction::ToNative
                                        ? QStringLiteral("Antwort auf Deutsch")
                                        : QStringLiteral("Antwort in der Fremdsprache"));
    {
        WordReader file = reader();
        pairs().take(selection(), file);
        pairs().newOrder(file);
        if (pairs().headingCounts())
            showHeading();
        file.close();
    }
    render(
        withPairs([this](const Quiz::PairOf& read) { return quiz_->start(runCount(), read, direction()); }));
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
    if (!show.judged.isEmpty()) {
        remember(show.judged);
        // A near miss on show can now be counted as known.
        showMiss(show.miss, show.note);
    }
}

bool RehearsalScreen::append(const std::function<void()>& write)
{
    // The result stands whatever the history's medium says.
    try {
        write();
        return true;
    } catch (const InOutError& e) {
        Dialogs::get().error(
            QStringLiteral("Der Lernverlauf konnte nicht geschrieben werden: %1").arg(e.german()));
        return false;
    }
}

void RehearsalScreen::remember(const QList<QuizShow::Judged>& judged)
{
    forgetJudged();
    append([&] {
        recorded_ =
            history::record(folder(), DataFolder::language(selection().language), judged, clock().now());
        memory().add(folder(), recorded_);
    });
}

void RehearsalScreen::forgetJudged()
{
    recorded_.clear();
    corrected_.clear();
}

void RehearsalScreen::knewIt()
{
    const int p = reviewed_;
    if (p < 1 || p > recorded_.size())
        return;
    // The same answer again, as judged or as known: the replay takes the later
    // line for that instant. The result on show stays as it was judged. The
    // memory in this window reads the file anew at its next look.
    history::Answer correction = recorded_[p - 1];
    correction.right = !corrected_.contains(p);
    if (!append([&] { history::append(folder(), {correction}); }))
        return;
    if (correction.right)
        corrected_.insert(p);
    else
        corrected_.remove(p);
    knewButton_->setText(corrected_.contains(p) ? kKnewItBack : kKnewIt);
}

void RehearsalScreen::showMiss(const std::optional<QuizShow::Miss>& miss, const std::optional<QString>& note)
{
    const bool near = miss && !near_miss::note(miss->right, miss->typed).isEmpty();
    difference_->setVisible(bool(miss));
    difference_->setText(miss ? differenceText(*miss, near) : QString());
    difference_->setAccessibleDescription(miss ? near_miss::spoken(miss->right, miss->typed) : QString());
    difference_->setToolTip(note.value_or(QString()));
    // Only a near miss of an answer that went to the history can be forgiven.
    reviewed_ = near && miss->question <= recorded_.size() ? miss->question : 0;
    knewButton_->setVisible(reviewed_ > 0);
    knewButton_->setText(corrected_.contains(reviewed_) ? kKnewItBack : kKnewIt);
}

void RehearsalScreen::selectLine(int row)
{
    render(withPairs([this, row](const Quiz::PairOf& read) { return quiz_->select(row, read); }));
}

void RehearsalScreen::userSelected(int row)
{
    // The list's signals do not pass through onClick, so the guard is set here.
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
        speech::hearable(quiz_->direction(), quiz_->state() == Quiz::Finished, question_, rightAnswer_));
    if (show.messageTone)
        look::setBackground(message_, look::colourOf(*show.messageTone));
    // A new run has nothing judged to correct; any other step than a review
    // leaves no wrong answer of an earlier one.
    if (show.clearList && quiz_->state() == Quiz::Asking)
        forgetJudged();
    showMiss(show.miss, show.note);
    reserveListTop(quiz_->phase() == Quiz::Phase::SomeWrong ? kReviewRoom : 0);

    rendering_ = true;
    if (show.clearList)
        list_->clear();
    for (const QByteArray& line : show.append)
        list_->addItem(cp1252::decode(line));
    if (show.select && *show.select >= 0 && *show.select < list_->count())
        list_->setCurrentRow(*show.select);
    if (list_->currentItem())
        list_->scrollToItem(list_->currentItem());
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
    setTabOrder(list_, knewButton_);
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
    setTabOrder(list_, knewButton_);
}

// As the quiz on a list, over at most 98 due pairs.
DueRehearsal::DueRehearsal(QWidget* parent)
    : RehearsalScreen(std::make_unique<DuePairs>(
                          [this]() -> const history::Memory& { return memory().of(folder()); },
                          [this] { return clock().today(); }, [this] { return selection().direction(); }),
                      60, {100, true, true, QStringLiteral("Nicht richtig. Fazit ist oben gezeigt")}, parent)
{
    setObjectName(QStringLiteral("DueRehearsal"));
    setTabOrder(foreignEdit_, nextButton_);
    setTabOrder(nextButton_, menuButton_);
    setTabOrder(menuButton_, exitButton_);
    setTabOrder(exitButton_, list_);
    setTabOrder(list_, knewButton_);
}
