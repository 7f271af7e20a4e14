/*
 * Turns the user's edits and Enter releases into posts on the default notification centre, so
 * listeners need no connection to the field itself.
 */
#include "ui/SVSearchField.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QKeyEvent>

SVSearchField::SVSearchField(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textEdited, this, [this] {
        NotificationCenter::defaultCenter().post(NotificationNames::kControlTextDidChange,
                                                 objectVariant(this));
    });
}

void SVSearchField::keyReleaseEvent(QKeyEvent *event)
{
    // Accepted for every key, so no release travels on to the parent widget.
    event->accept();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat())
        NotificationCenter::defaultCenter().post(NotificationNames::kPressEnterKey);
}
