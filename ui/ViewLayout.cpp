/*
 * Supplies the empty default placement, which leaves views untouched until overridden.
 */
#include "ui/ViewLayout.h"

void ViewLayout::layoutSubviews(const QList<QWidget *> &, QWidget *)
{
}
