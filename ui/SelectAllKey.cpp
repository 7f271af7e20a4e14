#include "ui/SelectAllKey.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QKeyEvent>

void handleSelectAllKey(QKeyEvent *event)
{
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->key() == Qt::Key_A && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier))
        NotificationCenter::defaultCenter().post(NotificationNames::kMenuSelectedAllArray);
}
