#pragma once

#include <QStyledItemDelegate>

// A list's check-box column: the box of SVCheckBoxPainter centred in the cell; a click on it
// reaches the model as the view's own check indicator would (setData with CheckStateRole).
class SVCheckCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the box of a cell goes.
    static QRect boxRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
