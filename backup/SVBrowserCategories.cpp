#include "backup/SVBrowserCategories.h"

#include "backup/SVIphoneTreeNode.h"
#include "platform/Localization.h"
#include "ui/SVAppHelpers.h"

#include <QLabel>

#include <algorithm>

bool SVBrowserCategories::choose(SVIphoneTreeNode *node, bool searching)
{
    if (!node) {
        if (!searching)
            setSelectTreeNodeString(QString());
        return false;
    }
    m_category = node;
    if (!searching)
        setSelectTreeNodeString(node->nodeName());
    return true;
}

void SVBrowserCategories::setFound(qint64 count, qint64 size)
{
    m_foundCount = count;
    m_foundSize = size;
}

void SVBrowserCategories::setSizeStatusLine(const char *format, qint64 size, qint64 count)
{
    if (m_statusLine)
        m_statusLine->setText(sizeCountText(L(format), uint64_t(std::max<qint64>(size, 0)), count));
}

void SVBrowserCategories::clearStatusLine()
{
    if (m_statusLine)
        m_statusLine->clear();
}

void SVBrowserCategories::showSelection(qint64 count, qint64 size)
{
    if (!m_statusLine)
        return;
    if (count == 0) {
        if (m_foundCount != 0)
            setSizeStatusLine("Files Found: %s in %d items", m_foundSize, m_foundCount);
        return;
    }
    setSizeStatusLine("You select %s in %d items", size, count);
    const QString selected = m_statusLine->text();
    setSizeStatusLine("of %s in %d items", m_foundSize, m_foundCount);
    m_statusLine->setText(QStringLiteral("%1 %2").arg(selected, m_statusLine->text()));
}
