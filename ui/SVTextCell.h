#pragma once

#include <QStyledItemDelegate>

// Text cell drawn 7 points in from its left edge.
class SVTextCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kIndent = 7;

    explicit SVTextCell(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
