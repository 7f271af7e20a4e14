#pragma once

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneScanViewController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class SVIphoneNotify;

// Reaches the controller's running backup sink, which only its scan thread sets.
struct SVAppControllerTestAccess
{
    static void setIphoneNotify(SVAppController &app, std::shared_ptr<SVIphoneNotify> sink);
};

// A bundle of the test's own: Contents/{MacOS,Resources}. The bundle root is pointed at it
// for the life of the object.
class TestBundle
{
public:
    TestBundle();
    ~TestBundle();
    QString root() const { return m_dir.path(); }
    QString resourcePath(const QString &file) const;
    QString macosPath(const QString &file) const;
    void writePreferences(const QVariant &root) const;

private:
    QTemporaryDir m_dir;
};

// The main window controller with its pages reachable by the tests.
class TestMainWindowController : public SVMainWindowController
{
public:
    void setBrowser(std::unique_ptr<SVIphoneScanViewController> browser) { iPhoneScanViewController = std::move(browser); }
    int showDiskView(ScanType mode) override
    {
        shownDiskModes.append(mode);
        return SVMainWindowController::showDiskView(mode);
    }

    QList<ScanType> shownDiskModes;
};
