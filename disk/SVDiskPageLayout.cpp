#include "disk/SVDiskPageLayout.h"

#include "platform/Geometry.h"

#include <QEvent>
#include <QWidget>

SVDiskPageLayout::SVDiskPageLayout(QWidget *page) : QObject(page), m_page(page)
{
    page->installEventFilter(this);
    if (QWidget *parent = page->parentWidget())
        parent->installEventFilter(this);
}

void SVDiskPageLayout::place(QWidget *widget, const QRect &yUpFrame)
{
    place(widget, [yUpFrame](const QSize &) { return yUpFrame; });
}

void SVDiskPageLayout::place(QWidget *widget, Frame frame)
{
    apply(widget, frame);
    if (!m_frames.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget] { m_frames.remove(widget); });
    m_frames.insert(widget, std::move(frame));
}

void SVDiskPageLayout::fillParent()
{
    if (const QWidget *parent = m_page->parentWidget())
        m_page->setGeometry(parent->rect());
}

void SVDiskPageLayout::apply(QWidget *widget, const Frame &frame) const
{
    widget->setGeometry(flipFrame(frame(m_page->size()), m_page->height()));
}

bool SVDiskPageLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_page) {
            for (auto it = m_frames.cbegin(); it != m_frames.cend(); ++it)
                apply(it.key(), it.value());
        } else if (watched == m_page->parentWidget()) {
            fillParent();
        }
    }
    return QObject::eventFilter(watched, event);
}
