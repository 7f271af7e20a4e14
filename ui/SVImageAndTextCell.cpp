/*
 * Draws table rows as an image followed by text, and turns left clicks into check requests to the
 * model. In paint the display hook supplies the image and row kind, the style paints the bare row,
 * and layoutForDraw places the image and text drawn over it. In editorEvent the tracking hook
 * runs, trackMouse decides the hit, and setData lets the model act on it. Row kind and hit travel
 * through two globals shared by all cells, so each hook has to run right before the step that
 * reads them.
 */
#include "ui/SVImageAndTextCell.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

int imageAndTextFlag = 0;
bool bSelected = false;

namespace {
constexpr qreal kTallRowTextDrop = 30;
// A text cell keeps its text this far in from its frame's left edge, clear of the image.
constexpr int kTextInset = 2;
}

QRectF SVImageAndTextCell::imageRectForBounds(const QRectF &bounds, const QSizeF &imageSize, bool hasImage)
{
    if (!hasImage)
        return {};
    // Rounding up puts the odd spare pixel above the image: height 20 with a 15 high image gives
    // ceil(2.5) = 3.
    return {QPointF(bounds.x() + kImageInset, bounds.y() + std::ceil((bounds.height() - imageSize.height()) / 2)),
            imageSize};
}

QRectF SVImageAndTextCell::titleRectForBounds(const QRectF &bounds, const QSizeF &imageSize, bool hasImage)
{
    if (!hasImage)
        return {};
    const qreal column = kImageInset + imageSize.width();
    return bounds.adjusted(column, 0, 0, 0);
}

SVImageAndTextCell::DrawLayout SVImageAndTextCell::layoutForDraw(const QRectF &frame, const QSizeF &imageSize,
                                                                 bool hasImage, bool inBackupListTable)
{
    DrawLayout layout;
    // This path leaves imageAndTextFlag as it was; only a draw with an image uses it up.
    if (!hasImage) {
        layout.textFrame = frame.adjusted(0, kTallRowTextDrop, 0, 0);
        return layout;
    }
    const qreal column = kImageInset + imageSize.width();
    layout.drawsImage = true;
    layout.textFrame = frame.adjusted(column, 0, 0, 0);
    // The image's bottom edge sits at y + ceil((h + image h) / 2) in the flipped row.
    const qreal bottom = frame.y() + std::ceil((frame.height() + imageSize.height()) / 2);
    layout.imageTopLeft = QPointF(frame.x() + kImageInset, bottom - imageSize.height());
    // Translating keeps the text frame's height, so its bottom passes the row's by 4 or 5 points;
    // adjusting moves only the top edge and makes the frame 30 points shorter.
    switch (imageAndTextFlag) {
    case 0:
        layout.textFrame.translate(0, 4);
        break;
    case 1:
        layout.imageTopLeft.ry() -= 1;
        if (inBackupListTable)
            layout.textFrame.adjust(0, kTallRowTextDrop, 0, 0);
        else
            layout.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    default:
        layout.textFrame.translate(0, 5);
        break;
    }
    // The kind counts for one draw: a second layout call for the same row would see 0 and place it
    // as a plain row.
    imageAndTextFlag = 0;
    return layout;
}

bool SVImageAndTextCell::trackMouse(qreal x, const QRectF &cellFrame, qreal imageWidth, bool hasImage)
{
    // The check image's limits are fixed view positions with both ends excluded: in a group row 25
    // hits, 24 and 37 do not. Other rows count a click up to the middle of the image's width from
    // the frame's left edge, so 8 for a 16 wide image at x 0.
    switch (imageAndTextFlag) {
    case 2:
        bSelected = x > 24 && x < 37;
        break;
    case 3:
        bSelected = x > 86 && x < 99;
        break;
    default:
        bSelected = x <= cellFrame.x() + (hasImage ? imageWidth / 2 : 0);
        return true;
    }
    if (bSelected)
        imageAndTextFlag = 0;
    return true;
}

SVImageAndTextCell::SVImageAndTextCell(QObject *parent) : QStyledItemDelegate(parent) {}

QSizeF SVImageAndTextCell::imageSize() const
{
    // Layout works in view units: a 32 pixel pixmap with device pixel ratio 2 takes up 16.
    return m_image.isNull() ? QSizeF(0, 0) : m_image.deviceIndependentSize();
}

void SVImageAndTextCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Has to come before anything reads m_image or the flag. The cast is needed because paint is
    // const while the hook changes the cell.
    if (m_willDisplayCell)
        m_willDisplayCell(const_cast<SVImageAndTextCell &>(*this), index);

    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Emptied so that the style paints only the row's background and state; the text is read from
    // the index again below.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool hasImage = !m_image.isNull();
    const DrawLayout layout = layoutForDraw(QRectF(option.rect), imageSize(), hasImage, m_inBackupListTable);

    painter->save();
    if (layout.drawsImage)
        painter->drawPixmap(layout.imageTopLeft, m_image);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect textRect = layout.textFrame.toAlignedRect().adjusted(kTextInset, 0, 0, 0);
    const QString shown = opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, layout.textAlignment | Qt::TextSingleLine, shown);
    painter->restore();
}

QSize SVImageAndTextCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    QSize size = QStyledItemDelegate::sizeHint(opt, index);
    // The display hook does not run here, so the room added is that of the image set last.
    size.rwidth() += int(std::ceil(kImageInset + imageSize().width()));
    return size;
}

bool SVImageAndTextCell::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // The second press of a fast pair arrives as a double click; ignoring it would lose every
    // other quick toggle.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (m_shouldTrackCell)
        m_shouldTrackCell(*this, index);
    trackMouse(mouse->position().x(), QRectF(option.rect), imageSize().width(), !m_image.isNull());
    // The value written is the current state, not a new one; the call itself is the message, and
    // bSelected must already be set.
    if (model)
        model->setData(index, index.data(Qt::CheckStateRole), Qt::CheckStateRole);
    // The row's selection stays the view's business.
    return false;
}

void SVImageAndTextCell::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    const qreal column = kImageInset + imageSize().width();
    editor->setGeometry(option.rect.adjusted(int(std::ceil(column)), 0, 0, 0));
}
