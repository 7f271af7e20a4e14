#include "ui/SVButton.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QMouseEvent>

SVButton::SVButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Keeps a dialog from making this button its default, which Enter would click.
    setAutoDefault(false);
}

void SVButton::enterEvent(QEnterEvent *event)
{
    event->accept();
    NotificationCenter::defaultCenter().post(NotificationNames::kMybuttonMouseEntered, objectVariant(this));
}

void SVButton::leaveEvent(QEvent *event)
{
    event->accept();
    NotificationCenter::defaultCenter().post(NotificationNames::kMybuttonMouseExited, objectVariant(this));
}

void SVButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        NotificationCenter::defaultCenter().post(NotificationNames::kMybuttonMouseDown, objectVariant(this));
}

// The second press of a double click is a press like any other.
void SVButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void SVButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void SVButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void SVButton::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SVButton::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

// A mnemonic in the title would otherwise click the button from the keyboard.
bool SVButton::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        event->accept();
        return true;
    }
    // Everything else takes the normal route, which calls the handlers above.
    return QPushButton::event(event);
}
