// The browser page during and after a backup scan: records and progress from the library's
// thread, pause and stop with their question, the end of a scan or search, and the way home.
#include "backup/SVIphoneScanViewController.h"

#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserScanProgress.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVThumShowView.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTreeView>


namespace {

// Runs the page through a backup scan and back to the home page. Progress and found records arrive
// on the scan's thread and are handed to the main thread with a blocking call, so the page and
// tree are changed only there. Pause and stop act through flags on the shared notify object, while
// bclickPaused remembers whether the user asked for the pause. The end of a scan and the end of a
// search share one handler, told apart by bSearchFiled. Going home releases the tree, tables and
// saved records and resets the flags for the next scan.
constexpr int kHomeWidth = 896;
constexpr int kHomeHeight = 583;

// The value as written, accepted only when it is made of decimal digits alone.
bool percentOf(const QVariant &value, int *percent)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    // With digits alone, the conversion can fail only by overflow, so a failure is treated as a
    // very large number and capped. "42" gives 42, while "250" and a thirty-digit string both give
    // 100; "-5" and "4.2" were refused in the loop.
    const qint64 number = text.toLongLong(&ok);
    *percent = !ok || number > 100 ? 100 : int(number);
    return true;
}

} // namespace

void SVIphoneScanViewController::Iphone_mytimer_hander()
{
    if (m_scanProgress)
        m_scanProgress->tick();
}

void SVIphoneScanViewController::OPERATE_IPHONE_PROGRESS_Handle(const Notification &notification)
{
    const auto found = notification.userInfo.constFind(QStringLiteral("key2"));
    if (found == notification.userInfo.constEnd())
        return;
    int percent = 0;
    if (!percentOf(found.value(), &percent))
        return;
    runOnMainAndWait([this, percent] {
        if (m_view)
            m_scanProgress->showPercent(percent);
    });
}

void SVIphoneScanViewController::handleFindIphoneFile(const Notification &notification)
{
    // Reading the record touches neither the page nor the tree, so it is done here on the scan
    // thread (contact photos are decoded, file sizes read); the main thread only files it. The
    // library waits in its callback until the record is filed, so its object stays valid.
    CustomParamPtr param = notification.key3();
    const SVRecordIntake intake = readFoundRecord(param);
    // The lambda borrows two locals by reference, which is valid only because this call waits for
    // it to finish.
    runOnMainAndWait([this, &param, &intake] { fileFoundRecord(std::move(param), intake); });
}

// Reads and files the record in one go on the calling thread, so it must be called on the main
// thread.
void SVIphoneScanViewController::handleIphoneFileOnMainThread(const Notification &notification)
{
    const CustomParamPtr param = notification.key3();
    fileFoundRecord(param, readFoundRecord(param));
}

SVRecordIntake SVIphoneScanViewController::readFoundRecord(const CustomParamPtr &param) const
{
    // An incomplete notification gives an empty intake instead of failing; fileFoundRecord makes
    // its own check for a null parameter.
    if (!param || !param->param || !treeController)
        return {};
    return SVIphoneTreeController::readRecord(*static_cast<IfileInfo *>(param->param), treeController->deviceVersion());
}

void SVIphoneScanViewController::fileFoundRecord(CustomParamPtr param, const SVRecordIntake &intake)
{
    if (treeView)
        treeView->expand(treeOutline->index(0, 0));
    if (!param)
        return;
    // Moved, not copied: its count was last written on the scan thread.
    saveFindFileInfos.push_back(std::move(param));
    treeController->addTreeNode(saveFindFileInfos.back(), intake);
    m_categories->setFound(treeController->haveFindFilesNum(), treeController->haveFindFilesSize());
    m_categories->setSizeStatusLine("Files Found: %s in %d items", findFilesSize(), findFilesNum());
}

void SVIphoneScanViewController::pauseScan()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    const std::shared_ptr<SVIphoneNotify> sink = app ? app->getIphoneNotify() : nullptr;
    if (!sink)
        return;
    // While paused the found records can be checked and recovered, as after a scan.
    const bool pause = !sink->GetPauseScanFlag();
    if (m_scanProgress)
        m_scanProgress->setPaused(pause);
    app->setIScanFinish(pause);
    if (thumShowView)
        thumShowView->refreshNodeCheckBox();
    if (recoveryBtn)
        recoveryBtn->setEnabled(pause && selectFilesNum() > 0);
    sink->SetPauseScanFlag(pause ? 1 : 0);
}

void SVIphoneScanViewController::stopScan()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    const std::shared_ptr<SVIphoneNotify> sink = app ? app->getIphoneNotify() : nullptr;
    if (!sink)
        return;
    sink->SetPauseScanFlag(1);
    SVAlert alert(L("Stop Scan iTunes Backup"), L("Cancel"), L("Stop "), m_view ? m_view->window() : nullptr);
    const int answer = alert.run();
    // The question runs a nested event loop: the scan may have ended while it was open.
    if (app->getIphoneNotify() != sink)
        return;
    if (answer == 1) {
        sink->SetStopScanFlag(1);
        if (recoveryBtn)
            recoveryBtn->setEnabled(selectFilesNum() > 0);
    } else if (!(m_scanProgress && m_scanProgress->isPaused())) {
        sink->SetPauseScanFlag(0);
    }
}

void SVIphoneScanViewController::MyChangedButtonMouseDownedHandle(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    const SVBrowserScanProgress::Press press = m_scanProgress->press(object);
    if (press == SVBrowserScanProgress::Press::Stop) {
        stopScan();
    } else if (press == SVBrowserScanProgress::Press::Pause) {
        pauseScan();
    } else if (object == recoveryStopBtn) {
        recoveryStopBtn->setFaceImage(QStringLiteral("Down"));
        stopRecover();
    }
}

void SVIphoneScanViewController::MyChangedButtonMouseUpHandle(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    m_scanProgress->release(object);
    if (object == recoveryStopBtn)
        recoveryStopBtn->setFaceImage(QStringLiteral("current"));
}

void SVIphoneScanViewController::handleScanFinish()
{
    runOnMainAndWait([this] { handleScanFinishOnMainThread(); });
}

void SVIphoneScanViewController::handleScanFinishOnMainThread()
{
    if (!m_view)
        return;
    initFinishView();
    const bool scan = !bSearchFiled_;
    if (scan) {
        m_scanProgress->finish();
        setScanStripShown(false);
        resizeScanView();
        treeController->setHaveFindFilesSize_Backup(treeController->haveFindFilesSize());
    }
    const qint64 found = treeController->haveFindFilesNum();
    qint64 foundSize = treeController->haveFindFilesSize();
    if (foundSize == 0 && found > 0)
        foundSize = treeController->haveFindFilesSize_Backup();
    m_categories->setFound(found, foundSize);

    int row = 0;
    if (!scan && !selectTreeNodeString().isNull()) {
        treeView->expand(treeOutline->index(0, 0));
        const SVIphoneTreeNodePtr &root = treeController->getRootNode();
        if (root) {
            const SVIphoneTreeNodeList &children = root->children();
            for (size_t i = 0; i < children.size(); ++i) {
                if (children[i]->TreeNodeType() == SearchFileType_) {
                    row = 1 + int(i);
                    break;
                }
            }
        }
    }
    selectTreeRow(row);
    if (scan)
        setPStrFinishDate(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    letWindowGrow();
    filterProgressor->hide();
    if (scan && bBackupUnreadable_)
        Panels::showAlert(m_view->window(), L("Backup Unreadable"), L("OK"));
    else if (scan && found == 0)
        Panels::showAlert(m_view->window(), L("No Find iTunes Data"), L("OK"));
    m_categories->setSizeStatusLine(scan ? "Files Found: %s in %d items" : "Results Found: %s in %d items", foundSize, found);
    if (scan) {
        facebook->show();
        twitter->show();
        feedback->show();
    }
    bSearchFiled_ = false;
    bScanFinish_ = true;
    for (QMenu *menu : {FullMenu, PartMenu})
        for (QAction *item : menu->actions())
            item->setEnabled(true);
}

// Row n of the outline as shown: row 0 the root, row 1 + i its category i.
void SVIphoneScanViewController::selectTreeRow(int row)
{
    treeView->clearSelection();
    const QModelIndex root = treeOutline->index(0, 0);
    // Undoes the numbering of the caller: row 3 becomes child 2 of the root. An index that is not
    // valid leaves the tree with nothing selected.
    const QModelIndex index = row == 0 ? root : treeOutline->index(row - 1, 0, root);
    if (index.isValid())
        treeView->selectionModel()->select(index, QItemSelectionModel::Select);
}

void SVIphoneScanViewController::letWindowGrow()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    QMainWindow *main = window ? window->window() : nullptr;
    if (!main)
        return;
    window->setZoomButtonEnabled(true);
    QWidget *content = window->contentView();
    const QScreen *screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    content->setMinimumSize(kHomeWidth, kHomeHeight);
    content->setMaximumSize(screen ? screen->geometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    main->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void SVIphoneScanViewController::fixWindowAtHomeSize()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    QMainWindow *main = window ? window->window() : nullptr;
    if (!main)
        return;
    window->setZoomButtonEnabled(false);
    if (main->isMaximized())
        main->showNormal();
    window->contentView()->setFixedSize(kHomeWidth, kHomeHeight);
    main->layout()->setSizeConstraint(QLayout::SetFixedSize);
    main->layout()->activate();
}

void SVIphoneScanViewController::actHome()
{
    if (!m_view)
        return;
    const bool ask = findFilesNum() > 0 || !treeController->getSubNodeArrayBackup().empty();
    if (ask) {
        homeFlag = true;
        SVAlert alert(L("Home Scan Window"), L("Cancel"), L("Back "), m_view->window());
        if (alert.run() != 1) {
            changeHomeBtnState();
            return;
        }
        selectTreeRow(0);
        changeHomeBtnState();
        releaseOutlineMemory();
    } else {
        releaseTreeContent();
    }
    selectTreeRow(0);
    searchBtn->clear();
    bActBackReSize = true;
    saveFindFileInfos.clear();
    treeController->getSubNodeArrayBackup().clear();
    releaseTableMemory();
    setScanStripShown(true);
    resizeScanView();
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (app)
        app->setCurrentPage(Page::Start);
    fixWindowAtHomeSize();
    m_view->hide();
    SVMainWindowServices *window = app ? app->m_mainWindowController() : nullptr;
    if (window) {
        window->HideLineBox(false);
        if (SVIphoneDiskViewController *list = window->GetiPhoneDiskViewController(); list && list->view())
            list->view()->show();
    }
    bActBackReSize = false;
    m_categories->setSelectTreeNode(nullptr);
    treeController->bookMarkFolders().clear();
    bScanFinish_ = false;
    RemoveAllBubble();
    // The close check must not ask about records that are gone.
    m_categories->setFound(0, 0);
    if (app)
        app->ReleaseMemory();
}

void SVIphoneScanViewController::releaseOutlineMemory()
{
    releaseTreeContent();
}

// The outline lets go of the tree first, so no view sees the categories leave one by one.
void SVIphoneScanViewController::releaseTreeContent()
{
    treeOutline->setTreeController(nullptr);
    // Categories are held both by this array and by the root's child list, so both must be emptied
    // for them to go. The backup array is separate and is cleared by actHome.
    treeController->getSubNodeArray().clear();
    if (const SVIphoneTreeNodePtr &root = treeController->getRootNode())
        root->children().clear();
}

// The table models keep their own copies of the record lists, so releasing the tree alone would
// leave those records alive.
void SVIphoneScanViewController::releaseTableMemory()
{
    thumShowView->removeSubView();
    for (const KindView &kv : m_kindViews)
        if (kv.controller)
            kv.controller->setContent({});
}
