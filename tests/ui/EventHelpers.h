/*
 * Builds mouse and key events by hand and delivers them with sendEvent, so the widget's handlers
 * have finished when a helper returns and no event loop is needed.
 */
#pragma once

#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

inline void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPointF pos = {5, 5})
{
    // Qt reports the buttons held after the event, so a release lists none while a press or double
    // click includes its own button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void sendKey(QWidget *widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = {}, bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

// Press and release, as a user types the key once.
inline void typeKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = {})
{
    sendKey(widget, QEvent::KeyPress, key, modifiers, text);
    sendKey(widget, QEvent::KeyRelease, key, modifiers, text);
}
