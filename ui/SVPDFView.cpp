#include "ui/SVPDFView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPdfDocument>

SVPDFView::SVPDFView(QWidget *parent) : QPdfView(parent), m_document(new QPdfDocument(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    setPageMode(QPdfView::PageMode::MultiPage);
    setDocument(m_document);
}

bool SVPDFView::openFile(const QString &path)
{
    return m_document->load(path) == QPdfDocument::Error::None;
}

void SVPDFView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SVPDFView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void SVPDFView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void SVPDFView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void SVPDFView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SVPDFView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void SVPDFView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
