/*
 * Flows views into rows using a cursor that holds the next left edge and the current row's top.
 * initPointRect sets the cursor, and each place call then advances it, so call order decides
 * position.
 */
#include "ui/WrappedViewLayout.h"

#include <QWidget>

void WrappedViewLayout::initPointRect(const QRectF &bounds)
{
    m_container[0] = float(bounds.x() + kInsetX);
    m_container[1] = float(bounds.y() + kInsetY);
    m_container[2] = float(bounds.width() - 2 * kInsetX);
    m_container[3] = float(bounds.height() - 2 * kInsetY);
    m_pt[0] = m_container[0];
    m_pt[1] = m_container[1] + m_container[3];
    m_boundsHeight = float(bounds.height());
}

void WrappedViewLayout::initPointRect(QWidget *view)
{
    initPointRect(QRectF(0, 0, view->width(), view->height()));
}

QPointF WrappedViewLayout::place(const QSizeF &size)
{
    const float w = float(size.width());
    const float h = float(size.height());
    // With a width of 500 the right limit is 485: views 140 wide land at 15, 170 and 325, and the
    // fourth, at 480, wraps.
    if (m_pt[0] + w > m_container[0] + m_container[2]) {
        m_pt[0] = m_container[0];
        // Drops by the finished row's tallest view, so this must precede the reset of m_rowHeight
        // below.
        m_pt[1] = float(double(m_pt[1]) - (double(kGapY) + double(m_rowHeight)));
        m_origin[0] = m_pt[0];
        m_origin[1] = m_pt[1] - h;
        m_pt[0] = float(double(m_pt[0]) + double(w) + double(kGapX));
        m_rowHeight = h;
    } else {
        m_origin[0] = m_pt[0];
        m_origin[1] = m_pt[1] - h;
        m_pt[0] = float(double(m_pt[0]) + double(w) + double(kGapX));
        if (h > m_rowHeight)
            m_rowHeight = h;
    }
    return origin();
}

QRect WrappedViewLayout::nextFrame(const QSize &size)
{
    const QPointF yUp = place(size);
    // Flips y: in a height of 300, a first view 140 high has y-up origin 150 and gets top 10.
    return QRect(int(yUp.x()), int(m_boundsHeight - yUp.y() - size.height()), size.width(), size.height());
}

void WrappedViewLayout::layoutSubView(QWidget *subview, QWidget *)
{
    subview->move(nextFrame(subview->size()).topLeft());
}

void WrappedViewLayout::layoutSubviews(const QList<QWidget *> &views, QWidget *view)
{
    initPointRect(view);
    for (QWidget *subview : views)
        layoutSubView(subview, view);
}

void WrappedViewLayout::setOrigin(const QPointF &origin)
{
    m_origin[0] = float(origin.x());
    m_origin[1] = float(origin.y());
}
