#pragma once
// The progress screen's three bar charts, painted by hand: Qt Charts would
// load its libraries at every start for three simple charts. Each chart
// carries its title as its accessible name and the numbers it shows as its
// description, so a screen reader reads what the eye sees.

#include "model/progress.h"

#include <QDate>
#include <QWidget>
#include <array>

class QScrollBar;

class Chart : public QWidget {
    Q_OBJECT
public:
    Chart(QWidget* parent, const char* name, const QRect& geometry, const QString& title);
    QString title() const { return title_; }

    // Charts read as charts, not as empty panes; once per program.
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    // Paints the chart below its title, in `area`.
    virtual void paintBody(QPainter& p, const QRect& area) = 0;
    // The tooltip at a point: the numbers of the bar there.
    virtual QString tipAt(const QPoint& point) const = 0;
    // A legend of coloured squares at `at`; returns its width.
    static int paintLegend(QPainter& p, QPoint at, const QList<std::pair<QColor, QString>>& entries);
    QRect bodyRect() const;

private:
    QString title_;
};

// A bar for each list that holds pairs: "neu", "in Arbeit", "sicher". Up to
// 98 lists: the rows scroll under a fixed legend.
class ListsChart final : public Chart {
    Q_OBJECT
public:
    ListsChart(QWidget* parent, const QRect& geometry);
    void setBars(const QList<progress::ListBar>& lists);
    int rowHeight() const { return kRowHeight; }
    QScrollBar* scrollBar() const { return scroll_; }
    // "Tiere: 3 neu, 5 in Arbeit, 2 sicher."
    static QString line(const progress::ListBar& bar);

protected:
    void paintBody(QPainter& p, const QRect& area) override;
    QString tipAt(const QPoint& point) const override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kRowHeight = 20;
    static constexpr int kLegendHeight = 22;
    QRect rowsRect() const;
    int rowAt(const QPoint& point) const;
    void placeScrollBar();

    QList<progress::ListBar> lists_;
    QScrollBar* scroll_ = nullptr;
};

// Columns side by side over a scale from 0 up, each named under its foot:
// the due days, the weeks. The tooltip over a column or its name is that
// column's line.
class ColumnChart : public Chart {
    Q_OBJECT
protected:
    ColumnChart(QWidget* parent, const char* name, const QRect& geometry, const QString& title, int columns);
    // Where the columns stand, above their names.
    QRect barsRect() const;
    // The x where column `column` of `bars` begins; at `columns` the right end.
    int columnStart(const QRect& bars, int column) const;
    // What a column's tooltip says.
    virtual QString columnLine(int column) const = 0;
    QString tipAt(const QPoint& point) const final;

private:
    int columns_;
};

// The pairs due on each of the next 30 days; today's bar holds the overdue.
class DueChart final : public ColumnChart {
    Q_OBJECT
public:
    DueChart(QWidget* parent, const QRect& geometry);
    void setDays(const std::array<int, progress::kDays>& due, QDate today);
    static QString dayName(int day, QDate today);

protected:
    void paintBody(QPainter& p, const QRect& area) override;
    QString columnLine(int day) const override;

private:
    std::array<int, progress::kDays> due_{};
    QDate today_;
};

// Right and wrong answers in each of the last 12 weeks, Monday to Sunday.
class WeeksChart final : public ColumnChart {
    Q_OBJECT
public:
    WeeksChart(QWidget* parent, const QRect& geometry);
    void setWeeks(const std::array<progress::Tally, progress::kWeeks>& weeks, QDate firstWeek);

protected:
    void paintBody(QPainter& p, const QRect& area) override;
    QString columnLine(int week) const override;

private:
    std::array<progress::Tally, progress::kWeeks> weeks_{};
    QDate firstWeek_;
};
