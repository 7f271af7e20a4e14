/*
 * Keeps the detail pane's two fixed colours in one place and fills the panel's exposed area with
 * the first.
 */
#include "ui/SVInfoPanel.h"

#include <QPaintEvent>
#include <QPainter>

QColor paneColour()
{
    return QColor(219, 226, 236);
}

QColor paneLabelColour()
{
    return QColor(100, 112, 128);
}

SVInfoPanel::SVInfoPanel(QWidget *parent) : QWidget(parent) {}

void SVInfoPanel::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), paneColour());
}
