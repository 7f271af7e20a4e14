#include "backup/SVBackupRecoveryPage.h"

#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "ui/SVAppServices.h"

#include <QMainWindow>

QWidget *SVBackupRecoveryPage::recoveryWindow() const
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (window && window->window())
        return window->window();
    return m_page.view() ? m_page.view()->window() : nullptr;
}

SVIphoneTreeController *SVBackupRecoveryPage::recoveryTree() const
{
    return m_page.getiPhoneTreeController().get();
}

SVRecordChoice SVBackupRecoveryPage::recoveryRequest() const
{
    SVRecordChoice request;
    request.menuItemFlag = m_page.MenuItemFlag();
    request.phoneFileType = m_page.PhoneFileType();
    request.markedMode = m_page.bThumRecovery();
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        request.rightMenuRow = app->rightMenuRow();
    if (request.menuItemFlag == 3)
        request.highlightedRows = m_page.GetSelectedRowArray(m_page.GetCurrentTablew(), -1);
    return request;
}

QString SVBackupRecoveryPage::recoveryDeviceName() const
{
    const SVIphoneTreeController *tree = recoveryTree();
    return tree && tree->getRootNode() ? tree->getRootNode()->nodeName() : QString();
}

QString SVBackupRecoveryPage::recoveryBackupFolder() const
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const SVIphoneDiskViewController *list = window ? window->GetiPhoneDiskViewController() : nullptr;
    const std::shared_ptr<SVIphoneDeviceNode> node = list ? list->getScanDeviceNode() : nullptr;
    return node ? node->strBackupFolder() : QString();
}

bool SVBackupRecoveryPage::scanRunsUnpaused() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return !(m_page.bScanFinish() || (app && app->iScanFinish()));
}

void SVBackupRecoveryPage::recoveryRequested()
{
    m_page.setRecoveryFlag(true);
}

void SVBackupRecoveryPage::recoveryEnded()
{
    m_page.setMenuItemFlag(0);
    m_page.setBThumRecovery(false);
    m_page.changeRecoverBtnState();
}

// The page's recovery commands: the Recover button and the menus, and the sheet's Stop.
void SVIphoneScanViewController::actRecover()
{
    // Created at the first recovery and then reused; stopRecover() and isRecoveryRunning() accept
    // that it may not exist yet.
    if (!m_recovery)
        m_recovery = std::make_shared<SVBackupRecoveryPage>(*this);
    m_recovery->run().actRecover();
}

void SVIphoneScanViewController::stopRecover()
{
    if (m_recovery)
        m_recovery->run().stopRecover();
}

bool SVIphoneScanViewController::isRecoveryRunning() const
{
    return m_recovery && m_recovery->run().isRunning();
}
