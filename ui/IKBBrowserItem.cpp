/*
 * Gives each item constructed here the next id from a process-wide atomic counter, "-1", then
 * "-2".
 */
#include "ui/IKBBrowserItem.h"

#include <atomic>

namespace {
std::atomic<qint32> uid{0};
}

IKBBrowserItem::IKBBrowserItem(const QImage &image, const QString &fullImagePath, bool isIcon)
    : m_image(image), m_imageID(QStringLiteral("-%1").arg(uid.fetch_add(1) + 1)),
      m_fullImagePath(fullImagePath), m_isIcon(isIcon)
{
}
