#include "whole_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

QString cut(const QString& what, int width, int room)
{
    return QStringLiteral("%1: %2 px in %3 px").arg(what).arg(width).arg(room);
}

}  // namespace

QString widestWord()
{
    return QString(30, u'W');
}

QString clippedRows(const QListWidget* list)
{
    // A row is as wide as the viewport and draws its text inside the focus
    // frame's margin and one pixel more, on each side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->viewport()->width() - 2 * margin;
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        if (metrics.horizontalAdvance(text) > room)
            return cut(QStringLiteral("row %1 \"%2\"").arg(row).arg(text), metrics.horizontalAdvance(text),
                       room);
    }
    return {};
}

QString clippedWord(const QLineEdit* edit, const QString& text)
{
    // The text area as the field lays it out: inside the frame, its text
    // margins and two pixels on each side; the cursor behind the last letter
    // takes one pixel more.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    const int room = area.width() - margins.left() - margins.right() - 2 * 2 - 1;
    const int width = QFontMetrics(edit->font()).horizontalAdvance(text);
    return width > room ? cut(edit->objectName(), width, room) : QString();
}

QString clippedWord(const QLabel* label, const QString& text)
{
    const int room = label->contentsRect().width() - 2 * label->margin();
    const int width = QFontMetrics(label->font()).horizontalAdvance(text);
    return width > room ? cut(label->objectName(), width, room) : QString();
}
