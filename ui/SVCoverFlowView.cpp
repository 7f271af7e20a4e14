/*
 * Draws and hit-tests a row of pictures from one piece of geometry, quadFor, so a click lands on
 * what was painted. The items stay with the data source and are asked for again at each paint and
 * click; the view itself keeps just the two callbacks and the selected index. Keys and clicks go
 * through choose, which emits the signal, while setSelectedIndex changes the selection silently.
 * When the number of items changes, reloadData has to run to bring the selection back into range.
 */
#include "ui/SVCoverFlowView.h"

#include "ui/IKBBrowserItem.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSideItems = 6;           // drawn on each side of the chosen item
constexpr double kSideScale = 0.72;
constexpr double kReflection = 0.35;     // share of the picture mirrored below it

double coverSide(const QSize &view)
{
    // Side of the square a chosen picture is fitted into. A view of 600 by 400 gives min(232, 192)
    // = 192; tiny views stop at 40.
    return std::max(40.0, std::min(view.height() * 0.58, view.width() * 0.32));
}
}

SVCoverFlowView::SVCoverFlowView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget with black first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SVCoverFlowView::setDataSource(std::function<int()> count, std::function<const IKBBrowserItem *(int)> item)
{
    m_count = std::move(count);
    m_item = std::move(item);
    reloadData();
}

void SVCoverFlowView::reloadData()
{
    // With no items the upper bound becomes max(-1, 0) = 0, which keeps the clamp valid and the
    // selection at 0.
    m_selected = std::clamp(m_selected, 0, std::max(count() - 1, 0));
    update();
}

void SVCoverFlowView::reloadCellAtIndex(int index)
{
    // Items more than six places from the selection are not drawn, so a change to them needs no
    // repaint.
    if (std::abs(index - m_selected) <= kSideItems)
        update();
}

void SVCoverFlowView::setSelectedIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_selected = index;
    update();
}

QPair<int, int> SVCoverFlowView::rangeOfVisibleIndexesAtSelection() const
{
    const int n = count();
    // Centres 25 items on the selection and shifts the window at the ends. Of 100 items, selection
    // 50 starts it at 38 and selection 95 at 75 instead of 83; with 10 items it starts at 0 and
    // holds 10.
    const int location = std::clamp(m_selected - kVisibleRange / 2, 0, std::max(n - kVisibleRange, 0));
    return {location, std::min(kVisibleRange, n - location)};
}

QPolygonF SVCoverFlowView::quadFor(int offset, const QSizeF &image) const
{
    const double side = coverSide(size());
    // The 1.0 prevents a division by zero for an empty size. Smaller pictures are enlarged to the
    // same side.
    const double scale = side / std::max({image.width(), image.height(), 1.0});
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    const double floor = height() * 0.66;
    const double centre = width() / 2.0;
    if (offset == 0)
        return QPolygonF({QPointF(centre - w / 2, floor - h), QPointF(centre + w / 2, floor - h), QPointF(centre + w / 2, floor),
                          QPointF(centre - w / 2, floor)});
    // Turned away: the far edge shorter, items packed towards the sides.
    const double sw = w * kSideScale * 0.55;
    const double sh = h * kSideScale;
    // The first neighbour's inner edge lies 0.55 of a side from the centre and each further one
    // 0.22 more: for a side of 200 that is 110, 154, 198.
    const double x0 = centre + (offset > 0 ? 1 : -1) * (side * 0.55 + (std::abs(offset) - 1) * side * 0.22);
    const double near = sh;
    const double far = sh * 0.8;
    // Corners run top left, top right, bottom right, bottom left, as in the source rectangle; the
    // reflection relies on 2 and 3 being the bottom ones. For sh = 100 the inner edge is 100 high,
    // and the outer one runs from 78 to 2 above the floor.
    if (offset > 0)
        return QPolygonF({QPointF(x0, floor - near), QPointF(x0 + sw, floor - far + (near - far) * 0.1),
                          QPointF(x0 + sw, floor - (near - far) * 0.1), QPointF(x0, floor)});
    return QPolygonF({QPointF(x0 - sw, floor - far + (near - far) * 0.1), QPointF(x0, floor - near), QPointF(x0, floor),
                      QPointF(x0 - sw, floor - (near - far) * 0.1)});
}

void SVCoverFlowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int n = count();
    if (n == 0 || !m_item)
        return;
    // Farthest first, so that nearer items cover them and the chosen one is on top.
    std::vector<int> order;
    for (int distance = kSideItems; distance >= 1; --distance) {
        order.push_back(m_selected - distance);
        order.push_back(m_selected + distance);
    }
    order.push_back(m_selected);
    for (const int index : order) {
        // Positions past either end are still in the order list; the range test keeps them from
        // the data source.
        const IKBBrowserItem *item = index >= 0 && index < n ? m_item(index) : nullptr;
        if (!item || item->image().isNull())
            continue;
        const QImage &image = item->image();
        const QPolygonF quad = quadFor(index - m_selected, image.size());
        QTransform transform;
        // A polygon made from a rectangle repeats its first point to close itself, while
        // quadToQuad takes exactly four, hence first(4).
        const QPolygonF source(QRectF(QPointF(0, 0), QSizeF(image.size())));
        if (!QTransform::quadToQuad(source.first(4), quad, transform))
            continue;
        painter.save();
        painter.setTransform(transform);
        painter.drawImage(0, 0, image);
        painter.restore();
        // The reflection: the picture mirrored below the floor, fading out.
        QImage reflection = image.mirrored(false, true).copy(0, 0, image.width(), std::max(1, int(image.height() * kReflection)))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            // The inner scope ends this painter before the reflection is itself drawn.
            // DestinationIn multiplies the picture's alpha by the gradient's, from 110 of 255 at
            // the floor down to 0, which needs the alpha format chosen above.
            QPainter fade(&reflection);
            fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            QLinearGradient gradient(0, 0, 0, reflection.height());
            gradient.setColorAt(0, QColor(0, 0, 0, 110));
            gradient.setColorAt(1, QColor(0, 0, 0, 0));
            fade.fillRect(reflection.rect(), gradient);
        }
        QPolygonF mirrored;
        const double lift = 2;
        // The reflection hangs 2 pixels below the floor. Each side edge reaches down by 35% of its
        // own height, so a turned picture gets an equally slanted reflection.
        mirrored << quad[3] + QPointF(0, lift) << quad[2] + QPointF(0, lift)
                 << quad[2] + QPointF(0, lift + (quad[2].y() - quad[1].y()) * kReflection)
                 << quad[3] + QPointF(0, lift + (quad[3].y() - quad[0].y()) * kReflection);
        QTransform down;
        if (QTransform::quadToQuad(QPolygonF(QRectF(QPointF(0, 0), QSizeF(reflection.size()))).first(4), mirrored, down)) {
            painter.save();
            painter.setTransform(down);
            painter.drawImage(0, 0, reflection);
            painter.restore();
        }
    }
    if (const IKBBrowserItem *chosen = m_item(m_selected)) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, int(height() * 0.88), width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
                         chosen->imageTitle());
    }
}

int SVCoverFlowView::indexAt(const QPoint &point) const
{
    const int n = count();
    if (n == 0 || !m_item)
        return -1;
    // Nearest first: the chosen item covers its neighbours.
    for (int distance = 0; distance <= kSideItems; ++distance)
        for (const int index : {m_selected - distance, m_selected + distance}) {
            // At distance 0 both entries are the chosen item, and testing it twice changes
            // nothing. Items without a picture and the reflections cannot be hit.
            const IKBBrowserItem *item = index >= 0 && index < n ? m_item(index) : nullptr;
            if (item && !item->image().isNull()
                && quadFor(index - m_selected, item->image().size()).containsPoint(point, Qt::OddEvenFill))
                return index;
        }
    return -1;
}

void SVCoverFlowView::choose(int index)
{
    // Callers may pass any index: Left on the first item gives -1 and End on an empty source gives
    // -1 too, and both are ignored. Choosing the current item again still emits the signal.
    if (index < 0 || index >= count())
        return;
    m_selected = index;
    update();
    emit didSelectItemAtIndex(index);
}

void SVCoverFlowView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: choose(m_selected - 1); break;
    case Qt::Key_Right: choose(m_selected + 1); break;
    case Qt::Key_Home: choose(0); break;
    case Qt::Key_End: choose(count() - 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void SVCoverFlowView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // A click beside the pictures yields -1, so the selection stays.
    choose(indexAt(event->position().toPoint()));
}
