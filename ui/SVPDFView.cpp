/*
 * Displays a PDF through one document object that is created with the view and reloaded in place,
 * either from a path or from bytes held in a buffer. The event overrides accept mouse and key
 * events without calling QPdfView, so its own handling of them does not run.
 */
#include "ui/SVPDFView.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPdfPageNavigator>

SVPDFView::SVPDFView(QWidget *parent) : QPdfView(parent), m_document(new QPdfDocument(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    // The viewport is a widget of its own, so it needs the policy as well as the outer view.
    viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    setPageMode(QPdfView::PageMode::MultiPage);
    setDocument(m_document);
}

SVPDFView::~SVPDFView()
{
    // The document closes when it is deleted, after this view: it must not tell the view then.
    setDocument(nullptr);
}

bool SVPDFView::openFile(const QString &path)
{
    return m_document->load(path) == QPdfDocument::Error::None;
}

bool SVPDFView::showFirstPage(const QByteArray &bytes)
{
    // The document lets go of the old buffer before that buffer is deleted. The new one must stay
    // alive and open as long as its document is shown.
    m_document->close();
    delete m_bytes;
    m_bytes = new QBuffer(this);
    m_bytes->setData(bytes);
    m_bytes->open(QIODevice::ReadOnly);
    m_document->load(m_bytes);
    // Loading from a device returns no error, so the status tells the result; an empty document
    // also fails, as there is no page 0 to jump to.
    if (m_document->status() != QPdfDocument::Status::Ready || m_document->pageCount() < 1)
        return false;
    setPageMode(QPdfView::PageMode::SinglePage);
    setZoomMode(QPdfView::ZoomMode::FitInView);
    pageNavigator()->jump(0, {});
    return true;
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
