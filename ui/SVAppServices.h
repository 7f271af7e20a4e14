#pragma once

#include "common/inc/kssalvanelib.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/CustomParam.h"
#include "platform/PageModes.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class QMainWindow;
class QWidget;

class CScanparam;
class SVDiskViewController;
class SVIphoneDeviceNode;
class SVIphoneDiskViewController;
class SVIphoneNotify;
class SVIphoneScanViewController;
class SVScanViewController;

// The first command-line argument, handed to the disk engine on request.
extern char gHomePath[512];
// Every file found by the running disk scan, in order of arrival; main thread only.
extern std::vector<CustomParamPtr> HandleArray;
// Preference "isAutoOpenFile": open the destination folder after a recovery.
extern std::atomic<bool> selcetedOpenFolder;

// What the pages use of the main window controller: the window, its pages and switching
// between them.
class SVMainWindowServices
{
public:
    virtual ~SVMainWindowServices() = default;

    virtual void showIPhoneScanView() = 0;
    virtual int showScanView(ScanType mode) = 0;
    virtual void showMainView() = 0;
    virtual void HideLineBox(bool hide) = 0;

    virtual SVDiskViewController *GetDiskViewController() const = 0;
    virtual SVScanViewController *GetScanViewController() const = 0;
    virtual SVIphoneDiskViewController *GetiPhoneDiskViewController() const = 0;
    virtual SVIphoneScanViewController *GetiPhoneScanViewController() const = 0;

    virtual QMainWindow *window() const = 0;
    virtual QWidget *contentView() const = 0;
    virtual void setZoomButtonEnabled(bool enabled) = 0;
    virtual bool bIsResume() const = 0;
    virtual void setBIsResume(bool resume) = 0;
    virtual ScanType currentScanType() const = 0;
    virtual void setCurrentScanType(ScanType type) = 0;
};

// What the pages use of the application controller: page state, both engine bridges and the
// formatting helpers. There is one controller; it registers itself while it lives.
class SVAppServices
{
public:
    virtual ~SVAppServices() = default;

    static SVAppServices *GetAppControllor();
    // The registered controller's main window controller; none without either.
    static SVMainWindowServices *mainWindowServices();

    // Page state, callable from any thread
    virtual Page currentPage() const = 0;
    virtual void setCurrentPage(Page page) = 0;
    virtual bool bScanFinish() const = 0;
    virtual void setBScanFinish(bool finished) = 0;
    // YES while a filter run places files that HandleArray already holds.
    virtual bool bFilterRun() const = 0;
    virtual void setBFilterRun(bool filtering) = 0;
    virtual bool iScanFinish() const = 0;
    virtual void setIScanFinish(bool finished) = 0;
    virtual void setScanningFlag(bool scanning) = 0;
    virtual int macOsVer() const = 0;
    virtual int rightMenuRow() const = 0;
    virtual void setRightMenuRow(int row) = 0;
    virtual int nTalbeViewCount() const = 0;
    virtual void setNTalbeViewCount(int count) = 0;
    virtual SVMainWindowServices *m_mainWindowController() const = 0;

    // Usage-statistics hook: no effect
    virtual void helpCommIncreaseDataCollect(const QString &key) = 0;
    virtual int GetStringLength(const QString &text) const = 0;

    // Size, duration and file-type helpers
    static char *size_to_unit(uint64_t bytes, char *out_buffer);
    static uint64_t sizeFormString(const QString &text);
    static uint64_t getSizeFormString(const QString &text);
    static int getSuffix(const char *path, char *outsuffix);
    static int GetViedoType(const char *suffix);
    static int GetDocumentType(const char *suffix);
    static int GetFileType(const char *suffix);
    static int GetAudioType(const char *suffix);
    static int GetArchiveType(const char *suffix);
    static int GetEmailType(const char *suffix);
    static QString getDateString(uint64_t seconds);

    // Disk engine bridge
    virtual IDevice *GetPDeviceEnt(int index) const = 0;
    virtual int deviceNum() const = 0;
    virtual int scanDeviceIndex() const = 0;
    virtual void RefreshDrives() = 0;
    virtual void CloseDiskHandles() = 0;
    virtual void SetLostDeviceList(IDevice *device, int index) = 0;
    virtual IDevice *GetPLostDeviceEnt(int index) const = 0;
    virtual void ReleaseLostDevice() = 0;
    virtual IScanOperator *GetScanOperate() const = 0;
    // Shared with the worker: a page may keep it across a modal question without it dangling.
    virtual std::shared_ptr<CScanparam> GetScanParam() const = 0;
    virtual IDevice *GetResumeStorageDevice() const = 0;
    // EngineOk when the scan thread started; else why not (EngineResult).
    virtual int startScanThread(int index) = 0;
    virtual void startScanLostpartitionThread(int index) = 0;
    // Takes the NUL-terminated filter text over; its worker frees it.
    virtual void startFilterScanFilesThread(std::unique_ptr<wchar_t[]> filter) = 0;

    // Backup library bridge
    virtual iPhoneLibInterface *GetPiPhoneLibInterface() const = 0;
    virtual void scaniPhoneDev(const std::shared_ptr<SVIphoneDeviceNode> &node) = 0;
    virtual std::shared_ptr<SVIphoneNotify> getIphoneNotify() const = 0;
    virtual void ReleaseMemory() = 0;

protected:
    SVAppServices() = default;
    // The controller registers itself once it is built and before it goes.
    static void setAppControllor(SVAppServices *controller);
};
