#include "screens/progress.h"

#include "common/look.h"
#include "model/cp1252.h"
#include "model/learning_memory.h"
#include "model/progress.h"
#include "model/selection.h"
#include "screens/clock.h"
#include "screens/progress_charts.h"

#include <QLabel>
#include <QPushButton>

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
    // The charts first, so Tab reads them in the order they are drawn.
    const QWidget* order[] = {lists_, due_, weeks_, menuButton_, exitButton_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    // Enter on a chart leads back too.
    setDefaultButton(menuButton_);
    onClick(menuButton_, [this] { nav->handOver(ScreenId::MainMenu); });
    onClick(exitButton_, [this] { nav->exitConfirmation(); });
}

void ProgressScreen::aboutToShow()
{
    // Asked the other way, the title and each chart's name say so.
    const QString language = cp1252::decode(selection().languageName);
    const QString way =
        selection().direction() == Direction::ToNative ? language + QStringLiteral(" → Deutsch") : QString();
    heading_->setText(QStringLiteral(" Fortschritt: ") + (way.isEmpty() ? language : way));
    for (Chart* chart : std::initializer_list<Chart*>{lists_, due_, weeks_})
        chart->setAccessibleName(way.isEmpty() ? chart->title()
                                               : chart->title() + QStringLiteral(" (%1)").arg(way));
    // The first Enter leads back to the menu.
    moveFocus(menuButton_);
    showNumbers();
}

void ProgressScreen::filesChanged()
{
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
}
