/*
 * Draws the three bar charts with QPainter and puts the same numbers into words for tooltips and
 * screen readers. A chart's setter stores the data, rebuilds the accessible description and calls
 * update(); the base class then paints frame, focus mark and title and hands the rest to
 * paintBody(). Tooltips start in Chart::event(), which asks tipAt() for the text under the mouse.
 * Positions are worked out afresh from the widget's size by the same rectangle helpers for
 * painting and for hit tests, so a change to a helper moves both together. The list chart's scroll
 * offset is kept in its scroll bar alone.
 */
#include "screens/progress_charts.h"

#include "common/look.h"
#include "common/style.h"
#include "model/cp1252.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kTitleHeight = 24;
constexpr int kAxisWidth = 30;    // the scale's numbers left of the bars
constexpr int kLabelHeight = 16;  // the days' or weeks' names under the bars

// Monday comes first to match QDate::dayOfWeek(), which counts from 1 for Monday; dayName()
// subtracts 1 to index this.
const char* const kWeekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

QFont titleFont()
{
    return look::font(look::Face::Verdana, 14);
}

QFont textFont()
{
    return look::screenFont();
}

QString shortDate(QDate day)
{
    return day.toString(QStringLiteral("dd.MM."));
}

// The scale left of the bars: the largest value at the top, 0 at the base,
// with a faint line at the top.
void paintScale(QPainter& p, const QRect& bars, int largest)
{
    p.setPen(look::colour::chartLine);
    p.drawLine(bars.bottomLeft(), bars.bottomRight());
    p.setPen(QPen(look::colour::chartLine, 1, Qt::DotLine));
    p.drawLine(bars.topLeft(), bars.topRight());
    p.setPen(look::colour::pageText);
    // The numbers' box ends 4 pixels before the bars. Each number is centred on its line, so half
    // of the upper one rises above `bars` into the strip that barsRect() leaves free there.
    const QRect numbers(bars.left() - kAxisWidth, 0, kAxisWidth - 4, p.fontMetrics().height());
    p.drawText(numbers.translated(0, bars.top() - numbers.height() / 2), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(largest));
    p.drawText(numbers.translated(0, bars.bottom() - numbers.height() / 2), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
}

// The height of a bar of `value` on a scale up to `largest`; at least a pixel
// for anything above nothing, so a single pair still shows.
int barHeight(int value, int largest, int room)
{
    // A scale of 0 also ends here, before the division below.
    if (value <= 0 || largest <= 0)
        return 0;
    // The product is taken in 64 bits so that large counts cannot overflow. With 1 of 500 and 100
    // pixels of room the division gives 0, which is raised to 1; 250 of 500 gives 50.
    return std::max(1, int(qint64(value) * room / largest));
}

// Qt calls this with a class name as the key, first the object's own and then those of its base
// classes. A further chart class has to be named here to be read as a chart. Null means "not mine"
// and lets Qt go on looking.
QAccessibleInterface* chartAccessible(const QString& key, QObject* object)
{
    if (object && object->isWidgetType() &&
        (key == QLatin1String("ListsChart") || key == QLatin1String("DueChart") ||
         key == QLatin1String("WeeksChart")))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Chart);
    return nullptr;
}

}  // namespace

// --- Chart

Chart::Chart(QWidget* parent, const char* name, const QRect& geometry, const QString& title)
    : QWidget(parent), title_(title)
{
    installAccessibility();
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setFont(textFont());
    setAccessibleName(title);
    // Tab reaches each chart, so a reader reads it and the keys scroll it.
    setFocusPolicy(Qt::StrongFocus);
}

void Chart::installAccessibility()
{
    // The initialiser of a function's static runs once, so the factory is installed by the first
    // chart and later constructors pass over it.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

QRect Chart::bodyRect() const
{
    // The top leaves room for the title and 4 pixels more. A chart of 300 × 200 gets a body of 284
    // × 168 that begins at (8, 28).
    return rect().adjusted(kMargin, kTitleHeight + 4, -kMargin, -kMargin / 2);
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), look::colour::chart);
    p.setPen(look::colour::chartLine);
    // A one-pixel pen draws right and lower edges one pixel beyond the rectangle's size; without
    // the -1 they would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        const int w = Style::kMarkWidth;
        p.setPen(QPen(Style::kMarkColour, w));
        // The pen is centred on the path, so half its width plus 1 keeps the whole mark inside the
        // one-pixel frame.
        p.drawRect(QRectF(rect()).adjusted(w / 2.0 + 1, w / 2.0 + 1, -w / 2.0 - 1, -w / 2.0 - 1));
    }
    p.setPen(look::colour::pageText);
    p.setFont(titleFont());
    p.drawText(QRect(kMargin, 4, width() - 2 * kMargin, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               title_);
    p.setFont(textFont());
    // paintBody() starts with the text font set, and the charts measure their labels with this
    // painter's metrics.
    paintBody(p, bodyRect());
}

bool Chart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // The event ends here even without a tip, so QWidget does not handle it as well.
        return true;
    }
    // The focus mark is part of paintEvent(), hence the repaint; the event still goes on to
    // QWidget below.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::event(event);
}

int Chart::paintLegend(QPainter& p, QPoint at, const QList<std::pair<QColor, QString>>& entries)
{
    const QFontMetrics m = p.fontMetrics();
    const int box = 10;
    int x = at.x();
    for (const auto& [colour, text] : entries) {
        const QRect square(x, at.y() + (m.height() - box) / 2, box, box);
        p.fillRect(square, colour);
        p.setPen(look::colour::chartLine);
        p.drawRect(square.adjusted(0, 0, -1, -1));
        p.setPen(look::colour::pageText);
        const int w = m.horizontalAdvance(text);
        p.drawText(QRect(x + box + 4, at.y(), w, m.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += box + 4 + w + 12;
    }
    // The gap after the last entry is not part of the width: a single text of 30 pixels moves x by
    // 56, and 44 is returned.
    return x - 12 - at.x();
}

// --- ListsChart

namespace {
constexpr int kNameWidth = 104;
constexpr int kCountWidth = 26;  // each of the three counts right of the bar
}  // namespace

ListsChart::ListsChart(QWidget* parent, const QRect& geometry)
    : Chart(parent, "chartLISTEN", geometry, QStringLiteral("Stand der Listen"))
{
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("scrollLISTEN"));
    // The chart takes the keys; the bar is for the mouse.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // One step is one row, so an arrow key moves the list by exactly a line.
    scroll_->setSingleStep(kRowHeight);
    // Wheel, keys and mouse all end in a new value of the bar, and painting and rowAt() read that
    // value; this one connection therefore covers each way of scrolling.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
    // Brings the chart into its empty state: description set, range 0 to 0, bar hidden.
    setBars({});
}

QString ListsChart::line(const progress::ListBar& bar)
{
    return QStringLiteral("%1: %2 neu, %3 in Arbeit, %4 sicher.")
        .arg(cp1252::decode(bar.name).trimmed())
        .arg(bar.fresh)
        .arg(bar.inProgress)
        .arg(bar.secure);
}

void ListsChart::setBars(const QList<progress::ListBar>& lists)
{
    lists_ = lists;
    QStringList lines;
    for (const progress::ListBar& bar : lists)
        lines << line(bar);
    // paintBody() also paints this description in the middle of the chart when there are no lists.
    const QString text =
        lines.isEmpty() ? QStringLiteral("Keine Liste dieser Sprache enthält Wörter.") : lines.join(u' ');
    setAccessibleDescription(text);
    // New lists are shown from the top, whatever was scrolled to before.
    scroll_->setValue(0);
    placeScrollBar();
    update();
}

QRect ListsChart::rowsRect() const
{
    QRect rows = bodyRect().adjusted(0, kLegendHeight, 0, 0);
    // isVisibleTo() asks whether the bar would show along with the chart, so the answer is right
    // even before the chart itself is on screen. placeScrollBar() must have run first, as it
    // decides the bar's place and visibility.
    if (scroll_->isVisibleTo(this))
        rows.setRight(scroll_->geometry().left() - 4);
    return rows;
}

void ListsChart::placeScrollBar()
{
    // Worked out from the body and not from rowsRect(), which itself depends on the bar's
    // visibility set below.
    const QRect body = bodyRect().adjusted(0, kLegendHeight, 0, 0);
    const int extent = scroll_->sizeHint().width();
    scroll_->setGeometry(body.right() + 1 - extent, body.top(), extent, body.height());
    // The range is the number of pixels that do not fit: 12 lists need 240, and in a body 150 high
    // the value runs from 0 to 90. setRange() also pulls the present value back into the range
    // when the chart grows.
    const int overflow = int(lists_.size()) * kRowHeight - body.height();
    scroll_->setRange(0, std::max(0, overflow));
    scroll_->setPageStep(body.height());
    scroll_->setVisible(overflow > 0);
}

void ListsChart::resizeEvent(QResizeEvent* event)
{
    placeScrollBar();
    Chart::resizeEvent(event);
}

void ListsChart::wheelEvent(QWheelEvent* event)
{
    // With nothing to scroll, the base class leaves the event to the parent widget.
    if (!scroll_->isVisible())
        return Chart::wheelEvent(event);
    QCoreApplication::sendEvent(scroll_, event);
}

void ListsChart::keyPressEvent(QKeyEvent* event)
{
    const std::pair<int, QAbstractSlider::SliderAction> keys[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
        {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
    // Arrow keys on the number pad carry KeypadModifier and count as plain ones. Combinations with
    // Ctrl, Shift or Alt go to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier)
        for (auto [key, action] : keys)
            if (event->key() == key) {
                scroll_->triggerAction(action);
                return;
            }
    Chart::keyPressEvent(event);
}

int ListsChart::rowAt(const QPoint& point) const
{
    const QRect rows = rowsRect();
    if (!rows.contains(point))
        return -1;
    // The offset is added before dividing: 45 pixels below the top with the bar at 30 gives 75 /
    // 20, row 3. A point under the last row gives -1 like one outside the rows.
    const int row = (point.y() - rows.top() + scroll_->value()) / kRowHeight;
    return row < lists_.size() ? row : -1;
}

QString ListsChart::tipAt(const QPoint& point) const
{
    const int row = rowAt(point);
    return row < 0 ? QString() : line(lists_[row]);
}

void ListsChart::paintBody(QPainter& p, const QRect& area)
{
    const QRect rows = rowsRect();
    // The counts stand flush with the right end of the rows and so move left when the scroll bar
    // takes its space.
    const int countsLeft = rows.right() + 1 - 3 * kCountWidth;
    paintLegend(p, area.topLeft(),
                {{look::colour::standingNew, QStringLiteral("neu")},
                 {look::colour::standingInProgress, QStringLiteral("in Arbeit")},
                 {look::colour::standingSecure, QStringLiteral("sicher")}});
    // Each count's column is marked with its colour over it.
    const QColor columns[] = {look::colour::standingNew, look::colour::standingInProgress,
                              look::colour::standingSecure};
    for (int i = 0; i < 3; ++i) {
        const QRect square(countsLeft + i * kCountWidth + kCountWidth - 10, area.top() + 4, 10, 10);
        p.fillRect(square, columns[i]);
        p.setPen(look::colour::chartLine);
        p.drawRect(square.adjusted(0, 0, -1, -1));
    }
    if (lists_.isEmpty()) {
        p.setPen(look::colour::pageText);
        p.drawText(rows, Qt::AlignCenter | Qt::TextWordWrap, accessibleDescription());
        return;
    }
    // Starts at 1 so that the division below never meets 0. All lists share this scale, and the
    // one with most pairs fills barRoom.
    int largest = 1;
    for (const progress::ListBar& bar : lists_)
        largest = std::max(largest, bar.total());
    const int barLeft = rows.left() + kNameWidth + 6;
    const int barRoom = std::max(1, countsLeft - 8 - barLeft);
    p.save();
    // Rows that are partly scrolled out would otherwise paint over the legend.
    p.setClipRect(rows);
    // Rows wholly above the view are skipped. With the bar at 30 the first is row 1, whose top
    // lies 10 pixels above the view and is clipped.
    const int first = scroll_->value() / kRowHeight;
    for (int i = first; i < lists_.size(); ++i) {
        const int top = rows.top() + i * kRowHeight - scroll_->value();
        if (top > rows.bottom())
            break;
        const progress::ListBar& bar = lists_[i];
        const QRect row(rows.left(), top, rows.width(), kRowHeight);
        p.setPen(look::colour::pageText);
        const QString name = cp1252::decode(bar.name).trimmed();
        p.drawText(QRect(row.left(), top, kNameWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth));
        // Whole pixels that add up: each segment ends where the sum so far ends.
        const int parts[] = {bar.fresh, bar.inProgress, bar.secure};
        int sum = 0;
        int x = barLeft;
        for (int k = 0; k < 3; ++k) {
            sum += parts[k];
            // Three parts of 1 with a largest total of 3 and 100 pixels end at 33, 66 and 100.
            // Rounding each width by itself would give 99 and leave a gap.
            const int end = barLeft + int(qint64(sum) * barRoom / largest);
            if (end > x)
                p.fillRect(QRect(x, top + 3, end - x, kRowHeight - 6), columns[k]);
            x = end;
        }
        for (int k = 0; k < 3; ++k)
            p.drawText(QRect(countsLeft + k * kCountWidth, top, kCountWidth, kRowHeight),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(parts[k]));
    }
    p.restore();
}

// --- ColumnChart

ColumnChart::ColumnChart(QWidget* parent, const char* name, const QRect& geometry, const QString& title,
                         int columns)
    : Chart(parent, name, geometry, title), columns_(columns)
{
}

QRect ColumnChart::barsRect() const
{
    // The 22 pixels at the top hold the due chart's line of sums or the weeks' legend.
    return bodyRect().adjusted(kAxisWidth, 22, 0, -kLabelHeight);
}

int ColumnChart::columnStart(const QRect& bars, int column) const
{
    // The column's width stays a fraction until the end, so rounding does not add up: 255 pixels
    // for 30 columns give starts at 0, 8, 17, 25, with widths of 8 and 9 in turn.
    return bars.left() + int(column * (double(bars.width()) / columns_));
}

QString ColumnChart::tipAt(const QPoint& point) const
{
    const QRect bars = barsRect();
    // No upper limit is checked, so the empty space over a short bar still names its column. If
    // the widget is too narrow for bars, right() lies left of left() and each point returns here,
    // before the division by the width.
    if (point.x() < bars.left() || point.x() > bars.right() || point.y() > bars.bottom() + kLabelHeight)
        return {};
    return columnLine(std::clamp((point.x() - bars.left()) * columns_ / bars.width(), 0, columns_ - 1));
}

// --- DueChart

DueChart::DueChart(QWidget* parent, const QRect& geometry)
    : ColumnChart(parent, "chartFAELLIG", geometry, QStringLiteral("Fällig in den nächsten 30 Tagen"),
                  progress::kDays)
{
    setDays({}, QDate::currentDate());
}

QString DueChart::dayName(int day, QDate today)
{
    if (day == 0)
        return QStringLiteral("heute");
    if (day == 1)
        return QStringLiteral("morgen");
    const QDate date = today.addDays(day);
    // `today` must be a valid date: dayOfWeek() is 0 for an invalid one, which would index before
    // the array.
    return QString::fromLatin1(kWeekdays[date.dayOfWeek() - 1]) + u' ' + shortDate(date);
}

QString DueChart::columnLine(int day) const
{
    const int n = due_[size_t(day)];
    const QString pairs = n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
    return day == 0 ? QStringLiteral("heute %1 (mit überfälligen)").arg(pairs)
                    : QStringLiteral("%1 %2").arg(dayName(day, today_), pairs);
}

void DueChart::setDays(const std::array<int, progress::kDays>& due, QDate today)
{
    // Both members are set before columnLine() reads them below.
    due_ = due;
    today_ = today;
    QStringList days;
    for (int day = 0; day < progress::kDays; ++day)
        if (due_[size_t(day)] > 0)
            days << columnLine(day);
    QString text;
    if (days.isEmpty())
        text = QStringLiteral("In den nächsten 30 Tagen ist kein Paar fällig.");
    else
        text = QStringLiteral("Fällig: %1; an den übrigen Tagen keins.").arg(days.join(QStringLiteral(", ")));
    setAccessibleDescription(text);
    update();
}

void DueChart::paintBody(QPainter& p, const QRect& area)
{
    int total = 0;
    int largest = 1;
    for (int n : due_) {
        total += n;
        largest = std::max(largest, n);
    }
    p.setPen(look::colour::pageText);
    p.drawText(QRect(area.left(), area.top(), area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("heute: %1 (mit überfälligen), in 30 Tagen: %2").arg(due_[0]).arg(total));
    const QRect bars = barsRect();
    paintScale(p, bars, largest);
    for (int day = 0; day < progress::kDays; ++day) {
        const int h = barHeight(due_[size_t(day)], largest, bars.height());
        // A pixel is left free on either side, which makes a gap of two between neighbours.
        const int left = columnStart(bars, day) + 1;
        const int right = columnStart(bars, day + 1) - 1;
        if (h > 0)
            p.fillRect(QRect(left, bars.bottom() - h + 1, std::max(1, right - left), h),
                       look::colour::dueBar);
        // Names stand under days 0, 7, 14 and so on, as 30 of them would not fit. They all fall on
        // today's weekday, so the date alone is enough.
        if (day % 7 == 0) {
            const QString name = day == 0 ? dayName(0, today_) : shortDate(today_.addDays(day));
            const int w = p.fontMetrics().horizontalAdvance(name);
            // Near the right edge a name is moved left so that it ends inside the chart.
            const int x = std::min(left, area.right() - w);
            p.setPen(look::colour::pageText);
            p.drawText(QRect(x, bars.bottom() + 2, w, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
        }
    }
}

// --- WeeksChart

WeeksChart::WeeksChart(QWidget* parent, const QRect& geometry)
    : ColumnChart(parent, "chartWOCHEN", geometry, QStringLiteral("Antworten je Woche"), progress::kWeeks)
{
    // columnLine() runs for all weeks even here, so a valid first Monday is needed from the start.
    setWeeks({}, progress::firstWeek(QDate::currentDate()));
}

QString WeeksChart::columnLine(int week) const
{
    // Week 0 is the oldest and begins at firstWeek_; the span shown is right only if that is a
    // Monday.
    const QDate monday = firstWeek_.addDays(7 * week);
    const progress::Tally& t = weeks_[size_t(week)];
    const QString head = QStringLiteral("KW %1 (%2–%3)")
                             .arg(monday.weekNumber())
                             .arg(shortDate(monday), shortDate(monday.addDays(6)));
    if (t.total() == 0)
        return head + QStringLiteral(": keine Antworten");
    return head + QStringLiteral(": %1 richtig, %2 falsch").arg(t.right).arg(t.wrong);
}

void WeeksChart::setWeeks(const std::array<progress::Tally, progress::kWeeks>& weeks, QDate firstWeek)
{
    weeks_ = weeks;
    firstWeek_ = firstWeek;
    QStringList lines;
    // Weeks without answers are read out too, unlike the empty days of the due chart.
    for (int w = 0; w < progress::kWeeks; ++w)
        lines << columnLine(w);
    setAccessibleDescription(lines.join(QStringLiteral(". ")) + u'.');
    update();
}

void WeeksChart::paintBody(QPainter& p, const QRect& area)
{
    int largest = 1;
    // Right and wrong stand side by side, not stacked, so the scale follows the larger single
    // count and not their sum.
    for (const progress::Tally& t : weeks_)
        largest = std::max({largest, t.right, t.wrong});
    paintLegend(p, area.topLeft(),
                {{look::colour::answeredRight, QStringLiteral("richtig")},
                 {look::colour::answeredWrong, QStringLiteral("falsch")}});
    const QRect bars = barsRect();
    paintScale(p, bars, largest);
    p.setPen(look::colour::pageText);
    p.drawText(QRect(area.left(), bars.bottom() + 2, kAxisWidth - 4, kLabelHeight),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("KW"));
    for (int w = 0; w < progress::kWeeks; ++w) {
        const int left = columnStart(bars, w) + 2;
        const int right = columnStart(bars, w + 1) - 2;
        // An odd pixel stays free at the right: 17 pixels give two bars of 8. In a very narrow
        // column each bar keeps at least one pixel.
        const int half = std::max(1, (right - left) / 2);
        const progress::Tally& t = weeks_[size_t(w)];
        const int hr = barHeight(t.right, largest, bars.height());
        const int hw = barHeight(t.wrong, largest, bars.height());
        if (hr > 0)
            p.fillRect(QRect(left, bars.bottom() - hr + 1, half, hr), look::colour::answeredRight);
        if (hw > 0)
            p.fillRect(QRect(left + half, bars.bottom() - hw + 1, half, hw), look::colour::answeredWrong);
        p.setPen(look::colour::pageText);
        // The 2 pixels taken off each side for the bars are given back, so the number is centred
        // on the whole column.
        p.drawText(QRect(left - 2, bars.bottom() + 2, right - left + 4, kLabelHeight), Qt::AlignCenter,
                   QString::number(firstWeek_.addDays(7 * w).weekNumber()));
    }
}
