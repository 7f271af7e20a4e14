#include "Bundle.h"

#include "Localization.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace {

std::mutex bundleMutex;
QString rootOverride;
bool infoLoaded = false;
QVariantMap info;
QHash<QString, QImage> images;

} // namespace

namespace Bundle {

QString rootPath()
{
    {
        std::lock_guard lock(bundleMutex);
        if (!rootOverride.isEmpty())
            return rootOverride;
    }
    // .../Salvane.app/Contents/MacOS/Salvane -> .../Salvane.app
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../.."));
}

QString executableFolder()
{
    return rootPath() + QStringLiteral("/Contents/MacOS");
}

QString resourcesPath()
{
    return rootPath() + QStringLiteral("/Contents/Resources");
}

QString pathForResource(const QString &name, const QString &type)
{
    if (name.isEmpty())
        return {};
    const QString fileName = type.isEmpty() ? name : name + u'.' + type;
    const QString resources = resourcesPath();
    // Resources itself wins over English.lproj when both hold the file.
    for (const QString &folder : {resources, resources + QStringLiteral("/English.lproj")}) {
        const QString candidate = folder + u'/' + fileName;
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QVariant infoValue(const QString &key)
{
    const QString path = rootPath() + QStringLiteral("/Contents/Info.plist");
    std::lock_guard lock(bundleMutex);
    if (!infoLoaded) {
        info = PropertyList::read(path).toMap();
        infoLoaded = true;
    }
    return info.value(key);
}

// The file is read outside the lock, so two threads may load the same image, and the later insert
// replaces the earlier. A null image is cached too: a missing file is not searched for again until
// setRootPath clears the cache.
QImage imageNamed(const QString &name)
{
    const QString base = name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    {
        std::lock_guard lock(bundleMutex);
        const auto it = images.constFind(base);
        if (it != images.constEnd())
            return it.value();
    }
    const QString path = pathForResource(base, QStringLiteral("png"));
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    std::lock_guard lock(bundleMutex);
    images.insert(base, image);
    return image;
}

QPixmap pixmapNamed(const QString &name)
{
    return QPixmap::fromImage(imageNamed(name));
}

QIcon iconNamed(const QString &name, const QSize &size)
{
    QIcon icon(pixmapNamed(name));
    const QPixmap sized = pixmapNamed(QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height()));
    if (!sized.isNull())
        icon.addPixmap(sized);
    return icon;
}

void setRootPath(const QString &root)
{
    {
        std::lock_guard lock(bundleMutex);
        rootOverride = root.isEmpty() ? QString() : QDir::cleanPath(root);
        infoLoaded = false;
        info.clear();
        images.clear();
    }
    // Runs after the lock is released, because resourcesPath takes the same mutex. When the new
    // root has no readable strings file, an empty table replaces the old root's texts.
    if (!Localization::load(resourcesPath() + QStringLiteral("/English.lproj/Localizable.strings")))
        Localization::setTable({});
}

} // namespace Bundle
