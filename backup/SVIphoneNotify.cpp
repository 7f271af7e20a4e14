#include "SVIphoneNotify.h"

#include "iPhoneHeaderFile/BackupCodes.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QString>

#include <chrono>
#include <thread>

int SVIphoneNotify::callBack(int type, int a, int b, void *p)
{
    // Stop and pause hold before anything is posted, for every type; a stop ends a pause too,
    // also one set while the library was between callbacks.
    while (!m_stop && m_pause)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    if (m_stop) {
        m_pause = false;
        return kNotifyStop;
    }

    QString name;
    switch (type) {
    case kNotifyBackupFound:
        name = NotificationNames::kOperateIphoneDevice;
        break;
    case kNotifyRecordFound:
        name = NotificationNames::kOperateIphoneFile;
        break;
    case kNotifyScanProgress:
        name = NotificationNames::kOperateIphoneProgress;
        break;
    default:
        return kNotifyGoOn;
    }
    NotificationCenter::defaultCenter().post(name, {}, sinkUserInfo(a, b, p));
    return kNotifyGoOn;
}
