#include "app/SVAppController.h"

#include "app/SVAbout.h"
#include "app/SVCheckUp.h"
#include "app/SVMainWindowController.h"
#include "app/SVUpdater.h"
#include "backup/SVIphoneNotify.h"
#include "disk/CScanparam.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PreferenceFile.h"
#include "platform/Sheets.h"
#include "platform/SystemVersion.h"
#include "platform/Workspace.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppHelpers.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QUrl>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

namespace {

// 30 days of 86,400 seconds, the period that the label in the preferences window names; change
// both together.
constexpr double kUpdateCheckInterval = 2'592'000;
constexpr int kPreferencesWidth = 440;
constexpr int kPreferencesHeight = 270;
const QSize kAboutSize(360, 300);

const char kHelpOnlineAddress[] = "http://www.kestrune.com/help/salvane.html";
const char kSurveyAddress[] = "http://www.kestrune.com/survey/salvane.html";
const char kSupportCenterAddress[] = "http://www.kestrune.com/support/";

// The loader's last error text, empty when it has none.
const char *loaderError()
{
    // dlerror() clears the message it returns, so it is called once and the result kept. Null is
    // replaced because the text goes to a %s.
    const char *error = dlerror();
    return error ? error : "";
}

} // namespace

SVAppController::SVAppController()
{
    HandleArray.clear();
    uint32_t minor = 0;
    getSystemVersionMajor(nullptr, &minor, nullptr);
    macOsVer_ = static_cast<int>(minor);
    initiPhoneDll();
    initdll();
    setAppControllor(this);
    checkUper_ = new SVCheckUp(Bundle::rootPath());
    updater_ = new SVUpdater;
    buildPreferencesWindow();
    buildAboutWindow();
}

SVAppController::~SVAppController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    stopWorkersAndWait();
    delete checkUper_;
    delete updater_;
    delete preferencesWindow;
    delete aboutWindow;
    if (SVAppServices::GetAppControllor() == this)
        setAppControllor(nullptr);
}

// Workers touch this controller until their last line: each is stopped through its sink and
// waited for, its hand-overs served meanwhile. The stop is asked again while waiting, for a
// worker that had not published its sink yet. (The program ends the process instead when a
// worker still runs at its end: one inside a long engine call is not waited for.)
void SVAppController::stopWorkersAndWait()
{
    waitServingHandOvers([this] {
        std::lock_guard lock(sinkMutex);
        if (pScanParam)
            pScanParam->SetStopScanFlag(1);
        if (pNotify)
            pNotify->SetStopScanFlag(1);
        // sinkMutex is still locked while this is evaluated, so hasRunningWorker() must not lock
        // it itself.
        return !hasRunningWorker();
    });
}

SVAppController *SVAppController::GetAppControllor()
{
    return static_cast<SVAppController *>(SVAppServices::GetAppControllor());
}

void SVAppController::buildPreferencesWindow()
{
    auto *window = new QDialog;
    window->setObjectName(QStringLiteral("preferencesWindow"));
    window->setWindowTitle(L("Preferences"));
    window->setFixedSize(kPreferencesWidth, kPreferencesHeight);
    // Closing the main window ends the program even while this window is open.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Over the main window also where no window manager places it.
    Sheets::centreOverWindow(window);
    preferencesWindow = window;

    preferencesImageView = new QLabel(window);
    preferencesImageView->setGeometry(20, 20, 64, 64);
    preferencesImageView->setPixmap(Bundle::pixmapNamed(QStringLiteral("preferences")));

    interfaceTitle = makeLabel(window, window->font(), L("Interface"), QRect(100, 16, 320, 18));
    interfaceTextField = makeLabel(window, window->font(), L("Language:"), QRect(116, 40, 90, 22));
    languageBox = new QComboBox(window);
    languageBox->setGeometry(210, 40, 160, 22);

    settingTitle = makeLabel(window, window->font(), L("Settings"), QRect(100, 76, 320, 18));
    selcetedRawScanTypeBtn = new QCheckBox(L("Raw scan by file signatures only"), window);
    selcetedRawScanTypeBtn->setGeometry(116, 98, 310, 20);
    selcetedOpenFolderBtn = new QCheckBox(L("Open the destination folder after recovery"), window);
    selcetedOpenFolderBtn->setGeometry(116, 122, 310, 20);

    updateTitle = makeLabel(window, window->font(), L("Update"), QRect(100, 156, 320, 18));
    updateText = makeLabel(window, window->font(), L("Check for updates automatically every 30 days."), QRect(116, 178, 310, 18));

    cancelBtn = new SVChangeBtn(QStringLiteral("Cancel"), 0, window);
    cancelBtn->setGeometry(kPreferencesWidth - 200, kPreferencesHeight - 44, 84, 26);
    okBtn = new SVChangeBtn(QStringLiteral("OK"), 0, window);
    okBtn->setGeometry(kPreferencesWidth - 104, kPreferencesHeight - 44, 84, 26);

    // The title buttons send no actions; their release is the press.
    NotificationCenter::defaultCenter().addObserver(
        this, NotificationNames::kMyChangedButtonMouseUp,
        [this](const Notification &notification) { handlePreferenceButtonUp(notification.senderObject()); });
}

void SVAppController::buildAboutWindow()
{
    auto *window = new QDialog;
    window->setObjectName(QStringLiteral("aboutWindow"));
    window->setWindowTitle(L("About Salvane"));
    window->setFixedSize(kAboutSize);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    Sheets::centreOverWindow(window);
    aboutWindow = window;
    aboutView = new SVAbout(kAboutSize, window);
}

void SVAppController::handlePreferenceButtonUp(QObject *button)
{
    if (!button)
        return;
    // The observer is registered by name alone, so releases of other buttons can arrive here too;
    // the sender tells them apart, and a sender that is neither button is ignored.
    if (button == okBtn)
        clickPreferenceOk();
    else if (button == cancelBtn)
        clickPreferenceCancel();
}

// Meant to run once, after the main window controller is set: a second call would add both menus
// again, and without a main window no menus are made at all.
void SVAppController::awakeFromNib()
{
    const QFont font = uiFont(11);
    for (QWidget *widget : QList<QWidget *>{interfaceTextField, interfaceTitle, settingTitle, updateTitle,
                                            updateText, selcetedRawScanTypeBtn, selcetedOpenFolderBtn})
        widget->setFont(font);

    languageBox->clear();
    languageBox->addItem(QStringLiteral("English"));
    languageBox->setFont(font);
    languageBox->setCurrentIndex(0);

    const QVariantList preferences = PreferenceFile::read().toList();
    // The setting is read from the third entry of the list. A file that is not a list, a shorter
    // list, an entry that is no dictionary, or a value other than the text "YES" all count as off;
    // a stored boolean true would read as "true" and so be off as well.
    const bool open = preferences.size() > 2
        && preferences.at(2).toMap().value(QStringLiteral("isAutoOpenFile")).toString() == QStringLiteral("YES");
    selcetedOpenFolderBtn->setChecked(open);
    selcetedOpenFolder = open;

    updater_->setDelegate(this);
    updater_->setAutomaticallyChecksForUpdates(true);
    updater_->setUpdateCheckInterval(kUpdateCheckInterval);

    QPalette palette = aboutWindow->palette();
    palette.setColor(QPalette::Window, Qt::white);
    aboutWindow->setPalette(palette);
    aboutWindow->setAutoFillBackground(true);

    if (m_mainWindowController_ && m_mainWindowController_->window()) {
        QMenuBar *menuBar = m_mainWindowController_->window()->menuBar();
        QMenu *appMenu = menuBar->addMenu(QStringLiteral("Salvane"));
        appMenu->addAction(L("About Salvane"), this, &SVAppController::clickAbout);
        appMenu->addAction(L("Preferences..."), this, &SVAppController::clickShowPreferenceWindow);
        appMenu->addSeparator();
        // Closing the main window, and not quitting outright, lets its close handling run first.
        appMenu->addAction(L("Quit Salvane"), m_mainWindowController_->window(), &QWidget::close);
        QMenu *helpMenu = menuBar->addMenu(L("Help"));
        helpMenu->addAction(L("Online Help"), this, &SVAppController::clickHelpOnlineURL);
        helpMenu->addAction(L("Customer Survey"), this, &SVAppController::clickSurveyURL);
        helpMenu->addAction(L("Support Center"), this, &SVAppController::CilckSupportCenter);
        helpMenu->addAction(L("Feedback"), this, &SVAppController::clickFeedBackLink_1);
    }
}

void SVAppController::applicationDidFinishLaunching()
{
    setCurrentPage(Page::Start);
    if (m_mainWindowController_ && m_mainWindowController_->window())
        m_mainWindowController_->window()->setWindowTitle(L("iTunes Recovery"));
}

void SVAppController::applicationWillTerminate()
{
    sendScanAccount();
    if (m_mainWindowController_) {
        if (SVScanViewController *page = m_mainWindowController_->GetScanViewController())
            page->closeChildProcessWhenApplicationClosed();
    }
    // -1 is the initial value and means that there is no sleep time to set back.
    if (pcSleepTime_ != -1)
        SetPCSleepTime(pcSleepTime_);
    // A worker inside an engine call is never waited for: it sees the stop at its next
    // callback, and the process ends without it.
    if (const std::shared_ptr<CScanparam> sink = GetScanParam())
        sink->SetStopScanFlag(1);
    // The local shared pointer keeps the sink alive until the flag is set, even if its worker
    // finishes at the same moment.
    if (const std::shared_ptr<SVIphoneNotify> sink = getIphoneNotify())
        sink->SetStopScanFlag(1);
    if (checkUper_)
        checkUper_->SenderMessageWhenTerminateNatural();
}

void SVAppController::clickShowPreferenceWindow()
{
    preferencesWindow->show();
    preferencesWindow->raise();
    preferencesWindow->activateWindow();
}

void SVAppController::clickPreferenceOk()
{
    // A partly checked box matches neither branch and leaves the setting as it was. The raw scan
    // choice is held in memory only; just the folder choice goes to the file below.
    const Qt::CheckState raw = selcetedRawScanTypeBtn->checkState();
    if (raw == Qt::Checked)
        isSelectedRawScan_ = true;
    else if (raw == Qt::Unchecked)
        isSelectedRawScan_ = false;
    const Qt::CheckState open = selcetedOpenFolderBtn->checkState();
    if (open == Qt::Checked)
        selcetedOpenFolder = true;
    else if (open == Qt::Unchecked)
        selcetedOpenFolder = false;

    const QVariant root = PreferenceFile::read();
    // Without a list in the file nothing is written, and the folder choice then holds only until
    // the program ends.
    if (root.typeId() == QMetaType::QVariantList) {
        QVariantList preferences = root.toList();
        const QString value = selcetedOpenFolder ? QStringLiteral("YES") : QStringLiteral("NO");
        for (QVariant &element : preferences) {
            // Every dictionary in the list gets the value, including the third entry that
            // awakeFromNib() reads; entries of another type stay untouched.
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            QVariantMap dictionary = element.toMap();
            dictionary.insert(QStringLiteral("isAutoOpenFile"), value);
            // toMap() returned a copy, so the changed dictionary has to be put back or the list
            // would be written without the new value.
            element = dictionary;
        }
        PreferenceFile::write(preferences);
    }
    preferencesWindow->close();
}

void SVAppController::clickPreferenceCancel()
{
    // Both boxes go back to what is in force, so a later OK changes nothing unasked.
    selcetedRawScanTypeBtn->setChecked(isSelectedRawScan_);
    selcetedOpenFolderBtn->setChecked(selcetedOpenFolder);
    preferencesWindow->close();
}

void SVAppController::clickAbout()
{
    // A second click while the window is open must not start the scrolling over.
    if (aboutWindow->isVisible())
        return;
    aboutWindow->show();
    // Comes after show(), and rebuilds the panels so that each opening begins at the first frame.
    aboutView->startLocation();
}

void SVAppController::clickHelpOnlineURL()
{
    Workspace::openUrl(QUrl(QString::fromLatin1(kHelpOnlineAddress)));
}

void SVAppController::clickSurveyURL()
{
    Workspace::openUrl(QUrl(QString::fromLatin1(kSurveyAddress)));
}

void SVAppController::CilckSupportCenter()
{
    Workspace::openUrl(QUrl(QString::fromLatin1(kSupportCenterAddress)));
}

void SVAppController::clickFeedBackLink_1()
{
    // Unlike the other help commands, this address is looked up with L(), so it is kept with the
    // translated texts.
    Workspace::openUrl(QUrl(L("FeedBack Link")));
}

void SVAppController::helpCommIncreaseDataCollect(const QString &) {}

void SVAppController::helpAutoCreatedIncreaseDataCollect(const QString &, const QString &) {}

void SVAppController::helpCustomStringDataCollect(const QString &, const QString &) {}

void SVAppController::helpSetProductCollectStatus(bool) {}

void SVAppController::sendScanAccount()
{
    // After three scans the key is "ScanTimes_3"; the hook that receives it has an empty body.
    helpCommIncreaseDataCollect(QStringLiteral("ScanTimes_%1").arg(nScanTimes_.load()));
}

int SVAppController::GetStringLength(const QString &text) const
{
    const int n = static_cast<int>(text.size());
    const int u = static_cast<int>(text.toUtf8().size());
    // Estimates display width from the UTF-16 length n and the UTF-8 length u. ASCII text has u
    // equal to n and counts one per character; two Chinese characters give n = 2, u = 6 and so 4,
    // two each. Two-byte letters count one and a half, rounded down over the whole text: one gives
    // 1, two give 3.
    return u <= n ? n : n + (u - n) / 2;
}

void SVAppController::getSystemVersionMajor(uint32_t *major, uint32_t *minor, uint32_t *bugFix) const
{
    unpackSystemVersion(currentSystemVersionPacked(), major, minor, bugFix);
}

int SVAppController::initdll()
{
    // Reset first, so that each early return leaves no engine and no devices.
    deviceNum_ = 0;
    pIRecoveryMng = nullptr;
    char path[200] = {};
    const QByteArray bundle = Bundle::rootPath().toUtf8();
    const int length = std::snprintf(path, sizeof path, "%s/Contents/MacOS/kssalvanelib.dylib", bundle.constData());
    // snprintf() returns the length it needed, so 200 or more means the path was cut. The fixed
    // part takes 34 bytes, which leaves 165 for the bundle path in UTF-8.
    if (length < 0 || length >= static_cast<int>(sizeof path))
        return -1;
    // The library is not closed again on success: the engine object and its code live in it.
    void *library = dlopen(path, RTLD_LAZY);
    if (!library) {
        std::printf("Can't open kssalvanelib.dylib %s\n", loaderError());
        std::fflush(stdout);
        return -1;
    }
    // Drops an older message, so that the one printed below belongs to this dlsym() call.
    dlerror();
    InitKsSalvaneLibFun = reinterpret_cast<InitKsSalvaneLibFunc>(dlsym(library, kInitKsSalvaneLibSymbol));
    if (!InitKsSalvaneLibFun) {
        std::printf("Can't find the symbol:InitKsSalvaneLib %s\n", loaderError());
        std::fflush(stdout);
        return -1;
    }
    IRecoveryManagement *management = nullptr;
    // An error code and a missing object both count as failure. The member is set only after this
    // test, so a pointer written by a failed call is never kept.
    if (InitKsSalvaneLibFun(&management) != 0 || !management)
        return -1;
    pIRecoveryMng = management;
    int count = 0;
    pIRecoveryMng->GetDeviceList(pDeviceList, &count);
    // The count comes from the engine, and the clamp keeps it within pDeviceList: -1 becomes 0,
    // and a number above kMaxDeviceCount becomes kMaxDeviceCount.
    deviceNum_ = std::clamp(count, 0, kMaxDeviceCount);
    return 0;
}

// Works like initdll() but prints nothing on failure, so the return value and a null pIPhoneLib
// are the only signs.
int SVAppController::initiPhoneDll()
{
    pIPhoneLib = nullptr;
    char path[200] = {};
    const QByteArray bundle = Bundle::rootPath().toUtf8();
    const int length = std::snprintf(path, sizeof path, "%s/Contents/MacOS/Brenholt.dylib", bundle.constData());
    if (length < 0 || length >= static_cast<int>(sizeof path))
        return -1;
    void *library = dlopen(path, RTLD_LAZY);
    if (!library)
        return -1;
    libFun = reinterpret_cast<GetiPhoneLibInterfaceFunc>(dlsym(library, "GetiPhoneLibInterface"));
    if (!libFun)
        return -1;
    iPhoneLibInterface *libraryInterface = nullptr;
    libFun(&libraryInterface);
    // Success is judged by the pointer alone; it stays null when the library hands out no
    // interface.
    pIPhoneLib = libraryInterface;
    return pIPhoneLib ? 0 : -1;
}
