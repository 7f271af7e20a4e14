/*
 * Turns a plain text editor into a passive preview. The constructor switches off editing,
 * interaction and context menus, and the overrides accept input events without calling the base
 * class.
 */
#include "ui/SVTextView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

SVTextView::SVTextView(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Must follow setReadOnly, which sets the interaction flags itself and would bring text
    // selection back.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setContextMenuPolicy(Qt::NoContextMenu);
}

void SVTextView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SVTextView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void SVTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void SVTextView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void SVTextView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SVTextView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void SVTextView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
