/*
 * Implements the file entries and folders of the results tree. Names, size texts and folder icons
 * are copied in and out under one shared lock, while times and validity are kept as small numbers
 * and turned into text or images on request. Child lists are not locked and belong to the main
 * thread. Storing a child does not set its parent pointer, so whoever builds the tree must call
 * setParent too.
 */
#include "disk/SVScanInfoListNode.h"
#include "disk/SVScanInfoTreeNode.h"

#include "platform/Bundle.h"

#include <QMutex>

#include <cstdio>
#include <ctime>

namespace {

// Texts and images of the nodes are read by workers while the main thread may set them: one
// lock for all, held only for the copy of an implicitly shared value.
QMutex &textLock()
{
    static QMutex lock;
    return lock;
}

const QString &validityName(uint8_t code)
{
    // The order is the meaning of the stored code: 1 good, 2 average, 3 poor. validityImage,
    // setValidaty and validityOf depend on it, so change them together.
    static const QString names[] = {QString(), QStringLiteral("good"), QStringLiteral("average"),
                                    QStringLiteral("poor")};
    return names[code < 4 ? code : 0];
}

const QImage &validityImage(uint8_t code)
{
    // The images are loaded once, on first use, and shared by every entry. Code 0 keeps a null
    // image, which the list shows as no icon.
    static const QImage images[] = {QImage(), Bundle::imageNamed(validityName(1)),
                                    Bundle::imageNamed(validityName(2)), Bundle::imageNamed(validityName(3))};
    return images[code < 4 ? code : 0];
}

} // namespace

SVScanInfoTreeNode::SVScanInfoTreeNode()
{
    // Loaded once for all folders; each one then holds a cheap shared copy.
    static const QImage unselected = Bundle::imageNamed(QStringLiteral("unselected.png"));
    nodeIcon_ = unselected;
}

QString SVScanInfoTreeNode::nodeName() const
{
    QMutexLocker lock(&textLock());
    return nodeName_;
}

void SVScanInfoTreeNode::setNodeName(const QString &name)
{
    QMutexLocker lock(&textLock());
    nodeName_ = name;
}

QImage SVScanInfoTreeNode::nodeIcon() const
{
    QMutexLocker lock(&textLock());
    return nodeIcon_;
}

void SVScanInfoTreeNode::setNodeIcon(const QImage &icon)
{
    QMutexLocker lock(&textLock());
    nodeIcon_ = icon;
}

void SVScanInfoTreeNode::setChildren(const SVScanInfoTreeNodeList &children)
{
    // children() hands out the live list, so a caller may pass a folder's own list back.
    if (&children != &children_)
        children_ = children;
}

void SVScanInfoTreeNode::setFileChildren(const SVScanInfoListNodeList &files)
{
    if (&files != &fileChildren_)
        fileChildren_ = files;
}

void SVScanInfoTreeNode::addFileChildren(const SVScanInfoListNodePtr &file)
{
    fileChildren_.push_back(file);
}

int SVScanInfoTreeNode::rowIn(const SVScanInfoTreeNodeList &siblings) const
{
    const int n = int(siblings.size());
    if (rowHint_ < n && siblings[size_t(rowHint_)].get() == this)
        return rowHint_;
    // Insertions before this folder move it by a few places: look near the hint first.
    for (int d = 1; d < n; ++d) {
        // Searches outwards from the old position and remembers the hit. With hint 4 and the
        // folder now at 6, it tries 5 and 3, then finds 6. The range check drops positions past
        // either end.
        for (int r : {rowHint_ + d, rowHint_ - d})
            if (r >= 0 && r < n && siblings[size_t(r)].get() == this)
                return rowHint_ = r;
    }
    return -1;
}

QString SVScanInfoListNode::nodeName() const
{
    QMutexLocker lock(&textLock());
    return nodeName_;
}

void SVScanInfoListNode::setNodeName(const QString &name)
{
    QMutexLocker lock(&textLock());
    nodeName_ = name;
}

QString SVScanInfoListNode::nodeSizeString() const
{
    QMutexLocker lock(&textLock());
    return nodeSizeString_;
}

void SVScanInfoListNode::setNodeSizeString(const QString &size)
{
    QMutexLocker lock(&textLock());
    nodeSizeString_ = size;
}

QString SVScanInfoListNode::createTime() const
{
    // A separate flag tells unset times from second 0, which is a valid time.
    return hasTimes_ ? asctimeText(createSeconds_) : QString();
}

QString SVScanInfoListNode::modifyTime() const
{
    return hasTimes_ ? asctimeText(modifySeconds_) : QString();
}

void SVScanInfoListNode::setTimes(uint32_t createSeconds, uint32_t modifySeconds)
{
    createSeconds_ = createSeconds;
    modifySeconds_ = modifySeconds;
    hasTimes_ = true;
}

QString SVScanInfoListNode::validaty() const
{
    return validityName(validity_);
}

void SVScanInfoListNode::setValidaty(const QString &validity)
{
    // Starts from no class, so unknown text clears an earlier one. The comparison is
    // case-sensitive: "Good" stores 0.
    validity_ = 0;
    for (uint8_t code = 1; code < 4; ++code)
        if (validity == validityName(code))
            validity_ = code;
}

QImage SVScanInfoListNode::valiIcon() const
{
    return validityImage(validity_);
}

QString SVScanInfoListNode::validityOf(int engineValue)
{
    // For example 0 gives poor, 100 gives good, and 50 or 99 gives average.
    return validityName(engineValue == 0 ? 3 : engineValue == 100 ? 1 : 2);
}

QString SVScanInfoListNode::asctimeText(uint32_t seconds)
{
    const time_t t = time_t(seconds);
    struct tm local = {};
    // localtime_r fills the caller's own struct, so workers can format times at once; localtime
    // shares one static buffer.
    localtime_r(&t, &local);
    // asctime's fixed English form, built by hand: the C library's may follow the locale.
    static const char days[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The day is padded to width three and the clock fields to two digits: second 0 in UTC gives
    // "Thu Jan  1 00:00:00 1970" and a line feed.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", days[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  1900 + local.tm_year);
    return QString::fromLatin1(text);
}
