#pragma once

#include <QRectF>
#include <QWidget>

// One layer of the sector-range bar: the track (bNeedDrag false) or the draggable selection
// with a handle at each end. Geometry is kept in the y-up form of the bar (origin bottom
// left); x values of m_leftX and m_rightX are in the coordinates of the parent. A drag of a
// handle posts "MoveViewControl" with "LeftX" and "RightX" (floats); the window answers by
// giving the view its new frame.
class CDragButton : public QWidget
{
    Q_OBJECT
public:
    // Width of a handle's hit area, and the height of the bar and of a hit area.
    static constexpr int g_dragWidth = 7;
    static constexpr int g_dragHight = 17;

    // frame: y-up in parent, whose height the view must already know.
    CDragButton(const QRectF &frame, QWidget *parent);

    // Edges count as inside.
    static bool rectContainPt(const QRectF &rect, const QPointF &point);

    // Moves the view to frame (y-up in its parent).
    void setFrame(const QRectF &frame);
    // The hit areas again, from the current bounds.
    void RefreshSelf();

    bool bNeedDrag = true;
    float m_leftX = 0;
    float m_rightX = 0;

    // The pointer at a point of the view (y-up) without a button, and dragged to a point of
    // the parent (y-up); the mouse events come here.
    void mouseMoved(const QPointF &viewPoint);
    void mouseDragged(const QPointF &parentPoint);

    bool leftDragFlag() const { return m_bLeftDragFlag; }
    bool rightDragFlag() const { return m_bRightDragFlag; }
    QRectF leftDragRect() const { return m_leftDragRect; }
    QRectF rightDragRect() const { return m_rightDragRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointF yUpPoint(const QPointF &qtPoint) const;

    bool m_bLeftDragFlag = false;
    bool m_bRightDragFlag = false;
    float m_originalLeftX = 0;
    float m_originalRightX = 0;
    QRectF m_leftDragRect;
    QRectF m_rightDragRect;
};
