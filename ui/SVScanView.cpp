/*
 * Fills the exposed rectangle with black on each paint, nothing more.
 */
#include "ui/SVScanView.h"

#include <QPaintEvent>
#include <QPainter>

SVScanView::SVScanView(QWidget *parent) : QWidget(parent) {}

void SVScanView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), Qt::black);
}
