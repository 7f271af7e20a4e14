#include "ui/SVCheckCell.h"

#include "ui/SVCheckBoxPainter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

QRect SVCheckCell::boxRect(const QRect &cell)
{
    constexpr int side = SVCheckBoxPainter::kSide;
    return {cell.x() + (cell.width() - side) / 2, cell.y() + (cell.height() - side) / 2, side, side};
}

void SVCheckCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    const int value = state.toInt();
    SVCheckBoxPainter::paint(*painter, boxRect(option.rect), value == Qt::Checked ? 1 : value == Qt::PartiallyChecked ? 2 : 0);
}

QSize SVCheckCell::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {SVCheckBoxPainter::kSide + 8, SVCheckBoxPainter::kSide + 2};
}

bool SVCheckCell::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    const Qt::ItemFlags flags = model ? model->flags(index) : Qt::ItemFlags();
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !boxRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    // The press on the box is the box's: the row's selection stays as it was.
    if (type != QEvent::MouseButtonRelease)
        return true;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
