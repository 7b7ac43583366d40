#pragma once
// The list of word pairs that the editor, the learning and the rehearsal
// screens show: one list line (see list_line) per row, in the pairs' font,
// 21 pixels a line, one selectable line, no horizontal scroll bar (a full
// line fits beside the vertical one).

#include <QListWidget>
#include <QStyledItemDelegate>

class QRect;

// Rows of exactly 21 pixels, whatever the fallback font's own height.
class LineHeightDelegate : public QStyledItemDelegate {
public:
    static constexpr int kLineHeight = 21;
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class WordListView : public QListWidget {
    Q_OBJECT
public:
    // Named as the designed control, so tests find it by name; the accessible
    // name says to a screen reader what the lines are.
    WordListView(QWidget* parent, const char* name, const QRect& geometry, const QString& accessibleName);
};
