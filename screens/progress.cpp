/*
 * Shows the learning progress of the selected language in three charts, lets the user set the
 * retention, and fits the schedule's weights to the learning history. showNumbers is the common
 * path: showing the screen, changed files, a saved retention and a finished fit all end there, and
 * it redraws charts, spin box and prediction line. A fit runs in worker_, which touches no widget
 * and hands its progress and result to the window's thread as queued calls. cancel_ is the flag
 * that asks it to stop, and message_ holds what the last fit or failed write had to say.
 */
#include "screens/progress.h"

#include "common/look.h"
#include "model/cp1252.h"
#include "model/learning_memory.h"
#include "model/progress.h"
#include "model/selection.h"
#include "screens/clock.h"
#include "screens/progress_charts.h"

#include "model/folder_settings.h"
#include "model/history_file.h"
#include "store/io_error.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

ProgressScreen::ProgressScreen(QWidget* parent) : Screen(look::colour::progress, parent)
{
    setObjectName(QStringLiteral("TForm9"));
    heading_ = look::label(this, "lblKAPITEL", {40, 12, 721, 28}, QString(), look::buttonFont());
    heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lists_ = new ListsChart(this, {40, 48, 360, 397});
    due_ = new DueChart(this, {416, 48, 345, 190});
    weeks_ = new WeeksChart(this, {416, 255, 345, 190});

    auto* panel1 = look::panel(this, "Panel1", {40, 461, 721, 97}, look::colour::progressPanel);
    menuButton_ = look::button(panel1, "buttMENU", {24, 16, 320, 60}, QStringLiteral("&Menü"),
                               look::buttonFont(), look::menuGlyph());
    exitButton_ = look::button(panel1, "buttEXIT", {376, 16, 320, 60}, QStringLiteral("&Beenden"));

    // The schedule's own row, in the room the charts leave: the retention
    // and the fit at the title's right end, the prediction under the charts.
    const QFont small = look::font(look::Face::MsSansSerif, 10);
    auto* retentionLabel =
        look::label(this, "lblBEHALTEN", {486, 12, 78, 28}, QStringLiteral("Be&halten:"), look::screenFont());
    retentionLabel->setTextFormat(Qt::AutoText);
    retentionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    retention_ = new QSpinBox(this);
    retention_->setObjectName(QStringLiteral("spinBEHALTEN"));
    retention_->setAccessibleName(QStringLiteral("Behalten"));
    retention_->setGeometry(568, 12, 68, 28);
    // Rounded rather than cut, since a product such as 0.57 * 100 falls just below 57 in floating
    // point and a plain int would make it 56.
    retention_->setRange(int(std::lround(fsrs::kMinRetention * 100)),
                         int(std::lround(fsrs::kMaxRetention * 100)));
    retention_->setSuffix(QStringLiteral(" %"));
    retention_->setToolTip(
        QStringLiteral("Der Anteil der Wörter, die bei ihrer Wiederholung noch gewusst werden "
                       "sollen: höher heißt öfter wiederholen."));
    // The buddy makes Alt+H, from "Be&halten:", put the focus in the spin box.
    retentionLabel->setBuddy(retention_);
    fitButton_ = look::button(this, "buttANPASSEN", {644, 12, 117, 28}, QStringLiteral("&Anpassen"),
                              look::screenFont());
    fitButton_->setToolTip(
        QStringLiteral("Passt den Zeitplan an den eigenen Lernverlauf an; übernommen wird "
                       "er nur, wenn er ihn besser voraussagt."));
    prediction_ = look::label(this, "lblVORHERSAGE", {40, 445, 721, 16}, QString(), small);
    fitBar_ = new QProgressBar(this);
    fitBar_->setObjectName(QStringLiteral("progANPASSEN"));
    fitBar_->setAccessibleName(QStringLiteral("Anpassen"));
    // The bar lies over the right part of the prediction line, from 480 to 761, which leaves the
    // text 440 pixels while a fit runs.
    fitBar_->setGeometry(480, 448, 281, 10);
    fitBar_->setRange(0, 100);
    fitBar_->setTextVisible(false);
    fitBar_->hide();

    // The charts first, so Tab reads them in the order they are drawn.
    const QWidget* order[] = {lists_, due_, weeks_, menuButton_, exitButton_, retention_, fitButton_};
    // Each call puts one widget behind its predecessor, so the pairs must run from front to back.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // Enter on a chart leads back too.
    setDefaultButton(menuButton_);
    onClick(menuButton_, [this] { nav->handOver(ScreenId::MainMenu); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
    // One button starts and cancels. Cancelling only raises the flag; bar and caption stay until
    // the worker has returned and fitDone puts them back.
    onClick(fitButton_, [this] {
        if (fitting())
            cancel_ = true;
        else
            startFit();
    });
    // Connected after setRange, which may move the value up to the new minimum and emit
    // valueChanged; retentionChosen would then write a retention nobody chose.
    connect(retention_, &QSpinBox::valueChanged, this, &ProgressScreen::retentionChosen);
}

ProgressScreen::~ProgressScreen()
{
    // The flag comes before the join, or closing would wait for the whole fit. The join must end
    // before the members go, because the worker uses them through this; calls still queued for
    // this object are dropped by Qt with it.
    cancel_ = true;
    stopWorker();
}

void ProgressScreen::stopWorker()
{
    if (worker_.joinable())
        worker_.join();
}

void ProgressScreen::aboutToShow()
{
    // Asked the other way, the title and each chart's name say so.
    const QString language = cp1252::decode(selection().languageName);
    // An empty way stands for the usual direction and leaves the plain names. Otherwise "Englisch"
    // gives the title " Fortschritt: Englisch → Deutsch" and adds " (Englisch → Deutsch)" to each
    // chart's name.
    const QString way =
        selection().direction() == Direction::ToNative ? language + QStringLiteral(" → Deutsch") : QString();
    heading_->setText(QStringLiteral(" Fortschritt: ") + (way.isEmpty() ? language : way));
    for (Chart* chart : std::initializer_list<Chart*>{lists_, due_, weeks_})
        chart->setAccessibleName(way.isEmpty() ? chart->title()
                                               : chart->title() + QStringLiteral(" (%1)").arg(way));
    // The first Enter leads back to the menu.
    moveFocus(menuButton_);
    if (!fitting())
        message_.clear();  // said on the visit it was asked on
    showNumbers();
}

void ProgressScreen::filesChanged()
{
    // Only the numbers are redrawn; focus and message_ stay as they are, unlike in aboutToShow.
    showNumbers();
}

void ProgressScreen::showNumbers()
{
    const int language = selection().language;
    const QDate today = clock().today();
    // Shown empty first: a file that cannot be read leaves no other language's bars.
    lists_->setBars({});
    due_->setDays({}, today);
    weeks_->setWeeks({}, progress::firstWeek(today));
    const history::Memory& known = memory().of(folder());
    const progress::Progress p = progress::of(folder(), language, known, memory().answerDays(folder()), today,
                                              selection().direction());
    lists_->setBars(p.lists);
    due_->setDays(p.due, today);
    weeks_->setWeeks(p.weeks, p.firstWeek);

    const fsrs::Parameters inForce = known.schedule(language).parameters();
    {
        // Without the blocker, setValue would emit valueChanged and retentionChosen would write
        // the settings and call showNumbers again from within itself.
        const QSignalBlocker quiet(retention_);
        retention_->setValue(int(std::lround(inForce.retention * 100)));
    }
    showPrediction(language, inForce);
    showLine();
}

// What a fit or the settings file has to say first, then the prediction
// when both fit the line; the prediction alone beside the bar of a fit.
void ProgressScreen::showLine()
{
    // A message from this screen takes precedence over a problem with the stored schedule.
    const QString note = message_.isEmpty() ? memory().scheduleProblem(selection().language) : message_;
    const QString both = note + QStringLiteral("  ") + shownPrediction_.text;
    QString line = shownPrediction_.text;
    // The label is 721 pixels wide: a note and prediction of 700 together are both shown, while at
    // 750 the note stands alone and the tooltip carries both. The tooltip is empty when the line
    // is just the prediction.
    if (!note.isEmpty() && !fitting())
        line = prediction_->fontMetrics().horizontalAdvance(both) <= prediction_->width() ? both : note;
    prediction_->setText(line);
    prediction_->setToolTip(line == shownPrediction_.text ? QString() : both);
}

void ProgressScreen::showPrediction(int language, const fsrs::Parameters& inForce)
{
    // Worked out again only when the history or the weights changed: the
    // items of ten years take a moment.
    const qint64 size = QFileInfo(folder().historyPath()).size();
    Shown& shown = shownPrediction_;
    // Language, history size and weights together are the key of the kept text. Changing the
    // retention alone leaves it valid. Too few items give an empty text, which is kept as well, so
    // the history isn't worked through again at each redraw.
    if (shown.language != language || shown.historySize != size || shown.weights != inForce.weights) {
        const fsrs_fit::Items items(schedule_fit::cards(history::contents(folder()), language));
        shown = {
            language, size, inForce.weights,
            items.size() < fsrs_fit::kMinItems
                ? QString()
                : schedule_fit::predictionLine(fsrs_fit::evaluate(inForce.weights, items), items.size())};
    }
}

// Kept at once, and the due chart drawn under it.
void ProgressScreen::retentionChosen(int percent)
{
    const int language = selection().language;
    try {
        // The spin box counts in whole percent and the settings in fractions, so 90 is stored as
        // 0.9. A failed write skips showNumbers and just puts the error in the line.
        FolderSettings::change(folder(),
                               [&](FolderSettings& s) { s.setRetention(language, percent / 100.0); });
    } catch (const InOutError& e) {
        message_ = e.text(Voice::Window);
        showLine();
        return;
    }
    showNumbers();
}

void ProgressScreen::startFit()
{
    const int language = selection().language;
    QByteArray bytes;
    try {
        // Read here and not in the worker, so a failure can be shown at once and no fit begins.
        // The worker gets its own copies of the bytes, weights and language, and a later change of
        // selection doesn't affect it.
        bytes = history::contents(folder());
    } catch (const InOutError& e) {
        message_ = e.text(Voice::Window);
        showLine();
        return;
    }
    const fsrs_fit::Parameters current = memory().of(folder()).schedule(language).parameters().weights;
    // Lowered before the thread starts, since a cancelled fit leaves it raised and the new one
    // would see it.
    cancel_ = false;
    fitBar_->setValue(0);
    fitBar_->show();
    message_.clear();
    showLine();
    fitButton_->setText(QStringLiteral("Abbre&chen"));
    // Assigning to a std::thread that is still joinable ends the program, so a fit may start only
    // after fitDone has joined the one before.
    worker_ = std::thread([this, bytes, current, language] {
        const fsrs_fit::Items items(schedule_fit::cards(bytes, language));
        int shown = -1;
        fsrs_fit::Control control;
        control.cancel = &cancel_;
        control.progress = [this, &shown](std::size_t done, std::size_t total) {
            // Posts a call only when the whole percent changes: with a total of 400, steps 4 to 7
            // all give 1 and the bar is set once. Because shown starts at -1, 0 is reported too,
            // and a total of 0 counts as 0 percent.
            const int percent = total ? int(done * 100 / total) : 0;
            if (percent == shown)
                return;
            shown = percent;
            QMetaObject::invokeMethod(
                this, [this, percent] { fitBar_->setValue(percent); }, Qt::QueuedConnection);
        };
        const schedule_fit::Result result = schedule_fit::run(items, current, control);
        // Posted last, so it arrives after all progress calls, which Qt delivers to one object in
        // the order they were posted.
        QMetaObject::invokeMethod(
            this, [this, language, result] { fitDone(language, result); }, Qt::QueuedConnection);
    });
}

void ProgressScreen::fitDone(int language, const schedule_fit::Result& result)
{
    // Posting this call was the worker's last act, so the join hardly waits, and it leaves worker_
    // free for the next fit.
    stopWorker();
    fitBar_->hide();
    fitButton_->setText(QStringLiteral("&Anpassen"));
    message_ = result.verdict();
    if (result.accepted) {
        try {
            // Saved under the language the fit began with, even if another is selected by now. If
            // the write fails, the error replaces the verdict.
            FolderSettings::change(folder(),
                                   [&](FolderSettings& s) { s.setWeights(language, result.fitted); });
        } catch (const InOutError& e) {
            message_ = e.text(Voice::Window);
        }
    }
    // Comes after the write, so that charts and prediction are drawn from the weights now in
    // force.
    showNumbers();
}
