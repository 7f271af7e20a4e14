/*
 * Accepts every key release, so none travels on to the parent widget.
 */
#include "ui/SVIphoneSearchField.h"

#include <QKeyEvent>

SVIphoneSearchField::SVIphoneSearchField(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void SVIphoneSearchField::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}
