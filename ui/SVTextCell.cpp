/*
 * Indents a cell by moving the left edge of a copied option; the right edge stays, so the content
 * gets 7 less width.
 */
#include "ui/SVTextCell.h"

SVTextCell::SVTextCell(QObject *parent) : QStyledItemDelegate(parent) {}

void SVTextCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem moved = option;
    moved.rect.adjust(kIndent, 0, 0, 0);
    QStyledItemDelegate::paint(painter, moved, index);
}
