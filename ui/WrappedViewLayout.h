#pragma once

#include "ui/ViewLayout.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

// Flows views left to right in rows from the top of a view, wrapping when a view would pass
// the right edge. The arithmetic keeps the y-up form (origin bottom left) and converts once
// when a view is moved; a view placed with layoutSubView keeps its size.
class WrappedViewLayout : public ViewLayout
{
public:
    static constexpr float kInsetX = 15;
    static constexpr float kInsetY = 10;
    static constexpr float kGapX = 15;
    static constexpr float kGapY = 10;

    // Starts a flow in bounds (y-up, usually (0, 0, width, height)).
    void initPointRect(const QRectF &bounds);
    void initPointRect(QWidget *view);

    // The y-up origin of the next view of that size; advances the cursor.
    QPointF place(const QSizeF &size);
    // The same place as a frame in the view's Qt coordinates (top left, y down).
    QRect nextFrame(const QSize &size);
    // Places subview, one of view's children, at its next place.
    void layoutSubView(QWidget *subview, QWidget *view);
    void layoutSubviews(const QList<QWidget *> &views, QWidget *view) override;

    QPointF origin() const { return QPointF(m_origin[0], m_origin[1]); }
    void setOrigin(const QPointF &origin);
    float rowHeight() const { return m_rowHeight; }
    void setRowHeight(float height) { m_rowHeight = height; }
    QPointF pt() const { return QPointF(m_pt[0], m_pt[1]); }
    QRectF container1() const { return QRectF(m_container[0], m_container[1], m_container[2], m_container[3]); }

private:
    float m_origin[2] = {0, 0};
    float m_rowHeight = 0;
    float m_pt[2] = {0, 0};
    float m_container[4] = {0, 0, 0, 0};   // x, y, width, height
    float m_boundsHeight = 0;              // for the conversion to the view's top-left frame
};
