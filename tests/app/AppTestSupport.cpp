/*
 * Gives the tests two ways into the app's state: a backup sink can be planted in the app
 * controller's private slot, and a temporary bundle directory can take over the bundle root. The
 * root returns to the built bundle when the TestBundle is destroyed.
 */
#include "AppTestSupport.h"

#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneScanViewController.h"
#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QDir>

void SVAppControllerTestAccess::setIphoneNotify(SVAppController &app, std::shared_ptr<SVIphoneNotify> sink)
{
    // The scan side shares this slot, so the swap happens under its mutex.
    std::lock_guard lock(app.sinkMutex);
    app.pNotify = std::move(sink);
}

TestBundle::TestBundle()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Contents/MacOS"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Contents/Resources"));
    Bundle::setRootPath(m_dir.path());
}

TestBundle::~TestBundle()
{
    // This sets a fixed root, not the previous one, so two TestBundle lifetimes must not overlap.
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
}

QString TestBundle::resourcePath(const QString &file) const
{
    return m_dir.path() + QStringLiteral("/Contents/Resources/") + file;
}

QString TestBundle::macosPath(const QString &file) const
{
    return m_dir.path() + QStringLiteral("/Contents/MacOS/") + file;
}

void TestBundle::writePreferences(const QVariant &root) const
{
    PropertyList::write(resourcePath(QStringLiteral("KsSV.plist")), root);
}
