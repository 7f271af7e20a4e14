/*
 * Turns mouse movement over the sector-range bar into new left and right edges, and paints the
 * bar. Hovering without a button arms the handle under the pointer; a later drag reads those
 * flags, moves the matching edge within the limits taken at construction, and posts the result
 * instead of moving the view itself. The new frame comes back through setFrame, which also renews
 * the hit areas. Mouse points are flipped to y-up before they reach this logic, and painting uses
 * the same orientation.
 */
#include "disk/CDragButton.h"

#include "disk/SVSectorRange.h"
#include "platform/Bundle.h"
#include "platform/Geometry.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CDragButton::CDragButton(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    // The starting edges double as the outer limits of later drags; setFrame leaves them as they
    // are.
    m_originalLeftX = float(frame.x());
    m_originalRightX = float(frame.x() + frame.width());
    m_leftX = m_originalLeftX;
    m_rightX = m_originalRightX;
    // Without tracking, Qt sends move events only while a button is held, so no hover could arm a
    // handle.
    setMouseTracking(true);
    setFrame(frame);
}

bool CDragButton::rectContainPt(const QRectF &rect, const QPointF &point)
{
    return rect.x() <= point.x() && point.x() <= rect.x() + rect.width() && rect.y() <= point.y()
        && point.y() <= rect.y() + rect.height();
}

void CDragButton::setFrame(const QRectF &frame)
{
    const int parentHeight = parentWidget() ? parentWidget()->height() : int(frame.height());
    // Truncated toward zero, as every float that becomes a whole pixel.
    setGeometry(flipFrame(QRect(int(frame.x()), int(frame.y()), int(frame.width()), int(frame.height())), parentHeight));
    RefreshSelf();
}

void CDragButton::RefreshSelf()
{
    const QRectF bounds(0, 0, width(), height());
    m_leftDragRect = QRectF(bounds.x(), bounds.y(), g_dragWidth, g_dragHight);
    m_rightDragRect = QRectF(bounds.x() + bounds.width() - g_dragWidth, bounds.y(), g_dragWidth, g_dragHight);
}

QPointF CDragButton::yUpPoint(const QPointF &qtPoint) const
{
    return {qtPoint.x(), height() - qtPoint.y()};
}

void CDragButton::mouseMoved(const QPointF &viewPoint)
{
    if (!bNeedDrag)
        return;
    // Both flags are cleared first, so a pointer off the handles leaves neither armed and a drag
    // from there does nothing.
    m_bLeftDragFlag = false;
    m_bRightDragFlag = false;
    setCursor(Qt::ArrowCursor);
    if (rectContainPt(m_leftDragRect, viewPoint)) {
        m_bLeftDragFlag = true;
        setCursor(Qt::SizeHorCursor);
    }
    if (rectContainPt(m_rightDragRect, viewPoint)) {
        m_bRightDragFlag = true;
        setCursor(Qt::SizeHorCursor);
    }
}

void CDragButton::mouseDragged(const QPointF &parentPoint)
{
    if (m_bLeftDragFlag) {
        m_leftX = float(parentPoint.x());
        // The outer limit comes before the minimum width, so the width rule has the last word.
        // With the limit at 20, a pointer at x 5 gives 20; the edge is then pushed back only if
        // the right edge is g_minWidth or less away.
        if (m_originalLeftX > m_leftX)
            m_leftX = m_originalLeftX;
        if (g_minWidth >= m_rightX - m_leftX)
            m_leftX = m_rightX - g_minWidth;
    } else if (m_bRightDragFlag) {
        m_rightX = float(parentPoint.x());
        if (m_rightX > m_originalRightX)
            m_rightX = m_originalRightX;
        if (g_minWidth >= m_rightX - m_leftX)
            m_rightX = m_leftX + g_minWidth;
    } else {
        return;
    }
    NotificationCenter::defaultCenter().post(NotificationNames::kMoveViewControl, objectVariant(this),
                                             {{QStringLiteral("LeftX"), m_leftX}, {QStringLiteral("RightX"), m_rightX}});
    RefreshSelf();
}

void CDragButton::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        // The parent's coordinates stay put while the view gets new frames under the pointer, so
        // the drag is measured there.
        const QPointF inParent = mapToParent(event->position());
        const int parentHeight = parentWidget() ? parentWidget()->height() : height();
        mouseDragged({inParent.x(), parentHeight - inParent.y()});
    } else {
        mouseMoved(yUpPoint(event->position()));
    }
}

// Clicks on the bar go no further.
void CDragButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CDragButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void CDragButton::leaveEvent(QEvent *)
{
    // Only the cursor is reset; the drag flags keep what the last hover set.
    setCursor(Qt::ArrowCursor);
}

namespace {

QBrush pattern(const QString &name)
{
    const QPixmap image = Bundle::pixmapNamed(name);
    return image.isNull() ? QBrush(Qt::gray) : QBrush(image);
}

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

} // namespace

void CDragButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are given y-up.
    p.translate(0, height());
    // With a height of 17, y 5 is drawn 12 below the top.
    p.scale(1, -1);
    const qreal w = width();
    if (!bNeedDrag) {
        p.setPen(QPen(pattern(QStringLiteral("background")), 5, Qt::SolidLine, Qt::RoundCap));
        // The inset of 4 leaves room for the round caps, which reach 2.5 beyond each end.
        p.drawLine(QPointF(4, 7), QPointF(w - 4, 7));
        return;
    }
    const QBrush main = pattern(QStringLiteral("mainground"));
    p.setPen(QPen(main, 1));
    p.setBrush(main);
    p.drawRect(QRectF(6, 5, w - 12, 6));

    const QBrush drag = pattern(QStringLiteral("drag"));
    const QPen outline(Qt::gray, 1);
    auto handle = [&](const QPolygonF &fill, const QPolygonF &edge) {
        p.setPen(Qt::NoPen);
        p.setBrush(drag);
        p.drawPolygon(fill);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(edge);
    };
    // A pentagon 10 wide with its tip at the bottom; the edge stops at 9 and 15 to keep the line
    // within the fill.
    handle(polygon({{0, 16}, {0, 5}, {5, 0}, {10, 5}, {10, 16}}),
           polygon({{0, 15}, {0, 5}, {5, 0}, {9, 5}, {9, 15}, {1, 15}}));
    handle(polygon({{w - 10, 16}, {w - 10, 5}, {w - 5, 0}, {w, 5}, {w, 16}}),
           polygon({{w - 10, 15}, {w - 10, 5}, {w - 5, 0}, {w - 1, 5}, {w - 1, 15}, {w - 10, 15}}));
}
