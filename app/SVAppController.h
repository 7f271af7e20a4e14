#pragma once

#include "common/inc/kssalvanelib.h"
#include "iPhoneHeaderFile/iPhoneLibInterface.h"
#include "platform/CustomParam.h"
#include "platform/Guarded.h"
#include "platform/PageModes.h"
#include "ui/SVAppServices.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

class CScanparam;
class SVAbout;
class SVChangeBtn;
class SVCheckUp;
class SVIphoneDeviceNode;
class SVIphoneNotify;
class SVUpdater;

// Number of slots in pLostDeviceList; an index given to SetLostDeviceList() or GetPLostDeviceEnt()
// has to stay below it.
constexpr int kLostDeviceListSize = 512;

class SVAppController : public QObject, public SVAppServices
{
    Q_OBJECT
public:
    SVAppController();
    ~SVAppController() override;
    SVAppController(const SVAppController &) = delete;
    SVAppController &operator=(const SVAppController &) = delete;

    // The registered controller as its own type, for the application core.
    static SVAppController *GetAppControllor();

    // Start-up and shutdown
    void awakeFromNib();
    void applicationDidFinishLaunching();
    // Only asks the workers to stop and returns; waiting for them is left to the destructor.
    void applicationWillTerminate();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    bool windowShouldClose() const { return true; }

    // Menu and preferences window commands
    void clickShowPreferenceWindow();
    void clickPreferenceOk();
    void clickPreferenceCancel();
    void clickAbout();
    void clickHelpOnlineURL();
    void clickSurveyURL();
    void CilckSupportCenter();
    void clickFeedBackLink_1();

    // Page state, callable from any thread
    Page currentPage() const override { return currentPage_; }
    void setCurrentPage(Page page) override { currentPage_ = page; }
    bool bScanFinish() const override { return bScanFinish_; }
    void setBScanFinish(bool finished) override { bScanFinish_ = finished; }
    bool bFilterRun() const override { return bFilterRun_; }
    void setBFilterRun(bool filtering) override { bFilterRun_ = filtering; }
    bool iScanFinish() const override { return iScanFinish_; }
    void setIScanFinish(bool finished) override { iScanFinish_ = finished; }
    bool scanningFlag() const { return scanningFlag_; }
    void setScanningFlag(bool scanning) override { scanningFlag_ = scanning; }
    bool bCloseFlag() const { return bCloseFlag_; }
    void setBCloseFlag(bool close) { bCloseFlag_ = close; }
    int macOsVer() const override { return macOsVer_; }
    void setMacOsVer(int minor) { macOsVer_ = minor; }
    int rightMenuRow() const override { return rightMenuRow_; }
    void setRightMenuRow(int row) override { rightMenuRow_ = row; }
    int nTalbeViewCount() const override { return nTalbeViewCount_; }
    void setNTalbeViewCount(int count) override { nTalbeViewCount_ = count; }
    SVMainWindowServices *m_mainWindowController() const override { return m_mainWindowController_; }
    void setM_mainWindowController(SVMainWindowServices *controller) { m_mainWindowController_ = controller; }
    bool isSelectedRawScan() const { return isSelectedRawScan_; }
    int nScanTimes() const { return nScanTimes_; }
    int pcSleepTime() const { return pcSleepTime_; }
    SVCheckUp *checkUper() const { return checkUper_; }
    SVUpdater *updater() const { return updater_; }

    // Usage-statistics hooks: no effect
    void helpCommIncreaseDataCollect(const QString &key) override;
    void helpAutoCreatedIncreaseDataCollect(const QString &key, const QString &value);
    void helpCustomStringDataCollect(const QString &key, const QString &value);
    void helpSetProductCollectStatus(bool status);
    void sendScanAccount();

    int GetStringLength(const QString &text) const override;

    void getSystemVersionMajor(uint32_t *major, uint32_t *minor, uint32_t *bugFix) const;

    // Disk engine bridge
    int initdll();
    IDevice *GetPDeviceEnt(int index) const override;
    int deviceNum() const override { return deviceNum_; }
    void setDeviceNum(int count) { deviceNum_ = count; }
    int scanDeviceIndex() const override { return scanDeviceIndex_; }
    void setScanDeviceIndex(int index) { scanDeviceIndex_ = index; }
    void ReleaseDevice();
    void RefreshDrives() override;
    void CloseDiskHandles() override;
    void SetLostDeviceList(IDevice *device, int index) override;
    IDevice *GetPLostDeviceEnt(int index) const override;
    void ReleaseLostDevice() override;
    IScanOperator *GetScanOperate() const override { return pScanoperate; }
    std::shared_ptr<CScanparam> GetScanParam() const override;
    IDevice *GetResumeStorageDevice() const override { return resumeStorageDevice; }
    void AddFileTypeToScan(IScanParam *param);
    int startScanThread(int index) override;
    void startScanLostpartitionThread(int index) override;
    int startLoadScanResultThread(const QString &path);
    void startFilterScanFilesThread(std::unique_ptr<wchar_t[]> filter) override;
    QString loadScanResultFilePath() const;
    void setLoadScanResultFilePath(const QString &path);
    IRecoveryManagement *GetRecoveryManagement() const { return pIRecoveryMng; }

    // Disk worker thread bodies
    void scanThread(IScanOperator *scanOperator);
    void scanLostPartitionThread(IDevice *drive);
    void loadScanResultThread(const QString &path);
    // Takes the filter by value, so the text lives as long as the worker and is freed on each way
    // out.
    void filterScanFilesThread(IScanOperator *scanOperator, std::unique_ptr<wchar_t[]> filter);

    // Backup library bridge
    int initiPhoneDll();
    iPhoneLibInterface *GetPiPhoneLibInterface() const override { return pIPhoneLib; }
    void scaniPhoneDev(const std::shared_ptr<SVIphoneDeviceNode> &node) override;
    void scaniPhoneDevThread(const std::shared_ptr<SVIphoneDeviceNode> &node);
    // Shared with the scan thread, like GetScanParam.
    std::shared_ptr<SVIphoneNotify> getIphoneNotify() const override;
    void ReleaseMemory() override;

    // A disk or backup worker of this controller has not ended yet.
    bool hasRunningWorker() const;

    // Preferences window
    QWidget *preferencesWindow = nullptr;
    // Has no parent, like preferencesWindow, so the destructor deletes both; the widgets below are
    // children of one or the other and are not deleted on their own.
    QWidget *aboutWindow = nullptr;
    SVAbout *aboutView = nullptr;
    QLabel *preferencesImageView = nullptr;
    QComboBox *languageBox = nullptr;
    QCheckBox *selcetedRawScanTypeBtn = nullptr;
    QCheckBox *selcetedOpenFolderBtn = nullptr;
    QLabel *interfaceTextField = nullptr;
    QLabel *interfaceTitle = nullptr;
    QLabel *settingTitle = nullptr;
    QLabel *updateTitle = nullptr;
    QLabel *updateText = nullptr;
    // Both title buttons report through a notification, and handlePreferenceButtonUp() compares
    // its sender with these pointers.
    SVChangeBtn *okBtn = nullptr;
    SVChangeBtn *cancelBtn = nullptr;

private:
    friend struct SVAppControllerTestAccess;

    void buildPreferencesWindow();
    void buildAboutWindow();
    void handlePreferenceButtonUp(QObject *button);
    void stopWorkersAndWait();

    SVMainWindowServices *m_mainWindowController_ = nullptr;
    std::atomic<bool> bScanFinish_{false};
    std::atomic<bool> bFilterRun_{false};
    std::atomic<Page> currentPage_{Page::Start};
    std::atomic<bool> isSelectedRawScan_{false};
    // -1 while there is no sleep time to set back at the end of the program.
    int pcSleepTime_ = -1;
    std::atomic<int> macOsVer_{0};
    std::atomic<bool> scanningFlag_{false};
    std::atomic<bool> bCloseFlag_{false};
    std::atomic<bool> iScanFinish_{false};
    // Holds this controller as its delegate from awakeFromNib() on; deleted only after the workers
    // have ended.
    SVUpdater *updater_ = nullptr;
    std::atomic<int> rightMenuRow_{0};
    std::atomic<int> nTalbeViewCount_{0};
    std::atomic<int> nScanTimes_{0};
    SVCheckUp *checkUper_ = nullptr;

    // Disk engine
    InitKsSalvaneLibFunc InitKsSalvaneLibFun = nullptr;
    IRecoveryManagement *pIRecoveryMng = nullptr;
    IDevice *pLostDeviceList[kLostDeviceListSize] = {};
    IDevice *pDeviceList[kMaxDeviceCount] = {};
    std::atomic<int> deviceNum_{0};
    std::atomic<int> scanDeviceIndex_{-1};
    IScanOperator *pScanoperate = nullptr;
    IFileManager *pFileManager = nullptr;
    std::shared_ptr<CScanparam> pScanParam;        // guarded by sinkMutex
    // Workers run on threads of their own (platform/SVWorker.h); each flag is set while its worker runs.
    std::atomic<bool> theScanThread{false};
    std::atomic<bool> theScanLostPartitionThread{false};
    std::atomic<bool> theLoadScanResultThread{false};
    std::atomic<bool> theFilterScanFilesThread{false};
    Guarded<QString> loadScanResultFilePath_;
    IDevice *resumeStorageDevice = nullptr;

    // Backup library
    GetiPhoneLibInterfaceFunc libFun = nullptr;
    iPhoneLibInterface *pIPhoneLib = nullptr;
    std::atomic<IscanMng *> pScanMng{nullptr};
    std::atomic<bool> scaniPhoneThread{false};
    std::shared_ptr<SVIphoneNotify> pNotify;       // guarded by sinkMutex
    // Guards the two sink pointers, not what they point to: the flags inside CScanparam are
    // atomics and can be set without it. The mutex is not recursive, so a method that holds it
    // must not call one that locks it.
    mutable std::mutex sinkMutex;
};
