/*
 * Fills just the exposed rectangle with white on each paint event.
 */
#include "ui/SVWhriteView.h"

#include <QPaintEvent>
#include <QPainter>

SVWhriteView::SVWhriteView(QWidget *parent) : QWidget(parent) {}

void SVWhriteView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), Qt::white);
}
