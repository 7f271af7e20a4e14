/*
 * Splitter whose handle has zero width; the default orientation is horizontal.
 */
#include "ui/SVSpliteView.h"

SVSpliteView::SVSpliteView(QWidget *parent) : SVSpliteView(Qt::Horizontal, parent) {}

SVSpliteView::SVSpliteView(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    setHandleWidth(0);
}
