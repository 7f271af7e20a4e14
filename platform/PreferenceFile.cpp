/*
 * Picks between two copies of the preference list by checking the disk afresh on each call. Once
 * write() has created the user copy, its existence alone steers later reads and writes there.
 */
#include "platform/PreferenceFile.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace PreferenceFile {

QString bundlePath()
{
    return Bundle::pathForResource(QStringLiteral("KsSV"), QStringLiteral("plist"));
}

QString userPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Salvane/KsSV.plist");
}

QVariant read()
{
    const QString user = userPath();
    return PropertyList::read(QFileInfo::exists(user) ? user : bundlePath());
}

bool write(const QVariant &root)
{
    const QString user = userPath();
    const QString bundle = bundlePath();
    // A read-only file stays as it is: the atomic write would replace it, even for root.
    const QFileInfo file(bundle);
    // The folder must be writable too, because the atomic write creates a new file beside the
    // target and renames it.
    const bool bundleWritable = !bundle.isEmpty() && file.isWritable()
        && file.permissions().testFlag(QFileDevice::WriteOwner) && QFileInfo(file.absolutePath()).isWritable();
    if (bundleWritable && !QFileInfo::exists(user))
        return PropertyList::write(bundle, root);
    // Succeeds as well when the folder already exists.
    if (!QDir().mkpath(QFileInfo(user).absolutePath()))
        return false;
    return PropertyList::write(user, root);
}

} // namespace PreferenceFile
