/*
 * Configures the list once, in its constructor; the delegate then answers Qt's size requests with
 * the base class's width and a fixed height.
 */
#include "common/word_list_view.h"

#include "common/look.h"

QSize LineHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
}

WordListView::WordListView(QWidget* parent, const char* name, const QRect& geometry,
                           const QString& accessibleName)
    : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setFont(look::pairFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt reuse one row's size for the rest, which the delegate's fixed height permits.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new LineHeightDelegate(this));
    setAccessibleName(accessibleName);
}
