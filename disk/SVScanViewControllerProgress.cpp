// The results page's forwards to its progress part, and what a run's start and end ask of the
// page itself: the check cells and the source of a saved result.
#include "disk/SVScanViewController.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanProgress.h"

#include "common/inc/engineresult.h"
#include "common/inc/idevice.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "platform/SVWideText.h"
#include "ui/SVAppServices.h"
#include "ui/SVChangeBtn.h"

#include <QMainWindow>

using namespace SVDiskPageState;

QString SVScanViewController::scanPercentValue() const
{
    return progress_->scanPercentValue();
}

QString SVScanViewController::scanSector() const
{
    return progress_->scanSector();
}

QString SVScanViewController::fileFoundString() const
{
    return progress_->fileFoundString();
}

QString SVScanViewController::remainTimeString() const
{
    return progress_->remainTimeString();
}

int32_t SVScanViewController::findFilesNum() const
{
    return progress_->findFilesNum();
}

uint64_t SVScanViewController::remainTime() const
{
    return progress_->remainTime();
}

int32_t SVScanViewController::oldProgressorValue() const
{
    return progress_->oldProgressorValue();
}

bool SVScanViewController::bclickPaused() const
{
    return progress_->bclickPaused();
}

QTimer *SVScanViewController::timer() const
{
    return progress_->timer();
}

void SVScanViewController::setCheckCellsEnabled()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    bTableColumnEnable_ = app && app->bScanFinish();
    rightTableController_->setCheckColumnEnabled(bTableColumnEnable_);
}

void SVScanViewController::changeToProgressView()
{
    progress_->changeToProgressView();
    findView->hide();
    mainPreView->setGeometry(0, 29, mainPreView->width(), contentHeight() - 29);
}

void SVScanViewController::changeToFlashView()
{
    progress_->changeToFlashView();
}

void SVScanViewController::changeToMovImage()
{
    progress_->changeToMovImage();
}

void SVScanViewController::initFilterView()
{
    progress_->initFilterView();
}

void SVScanViewController::mytimer_hander()
{
    progress_->mytimer_hander();
}

void SVScanViewController::ThreadHandleFindFile(const Notification &notification)
{
    progress_->ThreadHandleFindFile(notification);
}

void SVScanViewController::ScanProgressHandle(const Notification &notification)
{
    progress_->ScanProgressHandle(notification);
}

void SVScanViewController::ScanSectorHandle(const Notification &notification)
{
    progress_->ScanSectorHandle(notification);
}

void SVScanViewController::pauseScan()
{
    progress_->pauseScan();
}

void SVScanViewController::stopScan()
{
    progress_->stopScan();
}

void SVScanViewController::ScanProgressFinished()
{
    runOnMainAndWait([this] { progress_->finishRun(false); });
}

void SVScanViewController::FilterScanProgressFinished()
{
    runOnMainAndWait([this] { progress_->finishRun(true); });
}

void SVScanViewController::setViewStateWhenActResumeFinished()
{
    progress_->setViewStateWhenActResumeFinished();
}

void SVScanViewController::initActResumeView()
{
    progress_->initActResumeView();
}

void SVScanViewController::initFilterViewButton()
{
    progress_->initFilterViewButton();
}

void SVScanViewController::showSavedResultSource(IDevice *source)
{
    if (!m_view)
        return;
    const ScanType scanType = currentScanType();
    applyColumnsForScanType(scanType);
    deepPredicateEditorView->setVisible(scanType == ScanType::Raw);
    otherPredicateEditorView->setVisible(scanType != ScanType::Raw);
    PartitionInfoRecord partition = {};
    DiskInfoRecord disk = {};
    QString name;
    if (source && source->GetDeviceKind() == 2 && source->GetPartitionInfo(&partition) == 0)
        name = SVWideText::decodeUtf32(SVWideText::terminated(partition.name, std::size(partition.name)));
    else if (source && source->GetDiskInfo(&disk) == 0)
        name = SVWideText::decodeUtf32(SVWideText::terminated(disk.name, std::size(disk.name)));
    diskNodeName->setText(u'"' + name + u'"');
    if (SVMainWindowServices *window = SVAppServices::mainWindowServices(); window && window->window())
        window->window()->setWindowTitle(scanType == ScanType::Raw ? QStringLiteral("Kestrune Salvane - Raw Recovery")
                                                                   : QStringLiteral("Kestrune Salvane - Deleted File Recovery"));
}

void SVScanViewController::savedResultRefused(int result)
{
    progress_->stopTimer();
    if (!m_view)
        return;
    Panels::showAlert(m_view->window(), result == EngineSourceChanged ? QStringLiteral("result source changed")
                                                                      : QStringLiteral("result unreadable"));
    actHome();
}
