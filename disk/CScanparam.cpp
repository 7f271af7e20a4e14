#include "disk/CScanparam.h"

#include "disk/SVDiskPageState.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"

#include <QString>

#include <chrono>
#include <cstring>
#include <thread>

int CScanparam::answerFlags()
{
    // A stop ends a pause too, also one set while the engine was between callbacks.
    while (!m_stop && m_pause)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    if (!m_stop)
        return 0;
    m_pause = 0;
    return -1;
}

int CScanparam::OnStateChange(Notify n, unsigned long long a, unsigned long long b, void *p)
{
    // In a deleted-file scan a paused engine is held before its report is posted; in the
    // other modes, and a run without a main window, the report goes out first.
    if (SVDiskPageState::currentScanType() == ScanType::DeletedFiles && answerFlags() == -1)
        return -1;
    post(n, a, b, p);
    if (SVDiskPageState::currentScanType() == ScanType::DeletedFiles)
        return 0;
    return answerFlags();
}

void CScanparam::post(Notify n, unsigned long long a, unsigned long long b, void *p) const
{
    QString name;
    switch (n) {
    case NotifyProgress:
        if (m_save == 1)
            name = NotificationNames::kOperateSaveScan;
        else if (m_lostPartition != 1)
            name = NotificationNames::kOperateProgress;
        else
            name = NotificationNames::kOperatePartition;
        break;
    case NotifyFoundFile:
    case NotifyFoundRawFile:
        name = NotificationNames::kOperateFindFile;
        break;
    case NotifyScanSector:
        name = NotificationNames::kOperateScanSector;
        break;
    case NotifyFoundPartition:
        name = NotificationNames::kOperateFindAPar;
        break;
    case NotifyHomePath:
        // gHomePath holds at most 511 bytes and its NUL.
        if (p)
            std::memcpy(p, gHomePath, std::strlen(gHomePath) + 1);
        return;
    default:
        return;
    }
    NotificationCenter::defaultCenter().post(name, {}, sinkUserInfo(qint64(a), qint64(b), p));
}
