#include "app/SVMainWindowController.h"

#include "app/SVAppController.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneNotify.h"
#include "backup/SVIphoneScanViewController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Panels.h"
#include "platform/Workspace.h"
#include "ui/ControlFaces.h"
#include "ui/SVAlert.h"
#include "ui/SVButton.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kWindowWidth = 896;
constexpr int kWindowHeight = 583;
constexpr int kModeButtonWidth = 150;
constexpr int kModeButtonHeight = 120;
constexpr int kModeButtonTop = 16;
constexpr int kStartPageTop = kModeButtonTop + kModeButtonHeight + 10;

// May give null, so each caller tests the pointer before using it.
SVAppController *appController()
{
    return SVAppController::GetAppControllor();
}

} // namespace

SVMainWindow::SVMainWindow(SVMainWindowController *controller) : m_controller(controller) {}

QRectF SVMainWindow::positionSheet(const QRectF &proposed) const
{
    return m_controller->willPositionSheet(proposed);
}

void SVMainWindow::closeEvent(QCloseEvent *event)
{
    if (m_controller->windowShouldClose())
        event->accept();
    else
        event->ignore();
}

void SVMainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_controller->windowDidResize();
}

SVMainWindowController::SVMainWindowController()
{
    if (SVAppController *app = appController())
        app->setCurrentPage(Page::Start);
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, NotificationNames::kMybuttonMouseEntered, [this](const Notification &n) { handleMouseEntered(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseExited, [this](const Notification &n) { handleMouseExited(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseDown, [this](const Notification &n) { handleMouseDown(n); });
}

SVMainWindowController::~SVMainWindowController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

SVButton *SVMainWindowController::makeModeButton(const QString &image, const QString &caption, int x)
{
    auto *button = new SVButton(contentView());
    // The caption goes in first: setButtonImage clears it only when the image is found.
    button->setText(L(caption));
    button->setFont(uiFont(11));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    button->setGeometry(x, kModeButtonTop, kModeButtonWidth, kModeButtonHeight);
    setButtonImage(button, image);
    return button;
}

SVButton *SVMainWindowController::makeLinkButton(const QString &titleKey, int x)
{
    auto *button = new SVButton(contentView());
    button->setFlat(true);
    button->setText(L(titleKey));
    button->setFont(uiFont(11));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #2a5db0; }"));
    button->setGeometry(x, kWindowHeight - 28, 90, 20);
    return button;
}

void SVMainWindowController::buildStartPage()
{
    QWidget *content = contentView();
    // Created before its siblings, so Qt stacks it beneath the buttons and views that follow.
    bgImgView = new QLabel(content);
    bgImgView->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    const QPixmap background = Bundle::pixmapNamed(QStringLiteral("background"));
    if (!background.isNull()) {
        QPalette palette = bgImgView->palette();
        palette.setBrush(QPalette::Window, QBrush(background));
        bgImgView->setPalette(palette);
        bgImgView->setAutoFillBackground(true);
    }

    // Six equal gaps around five buttons: (896 - 750) / 6 truncates to 24, so the buttons start at
    // 24, 198, 372, 546 and 720, and the 2 pixels left over widen the right margin to 26.
    const int gap = (kWindowWidth - 5 * kModeButtonWidth) / 6;
    btnDel = makeModeButton(QStringLiteral("delete1"), QStringLiteral("Deleted File Recovery"), gap);
    btnDeep = makeModeButton(QStringLiteral("raw1"), QStringLiteral("Raw Recovery"), gap * 2 + kModeButtonWidth);
    btnLostPart = makeModeButton(QStringLiteral("lostPartition1"), QStringLiteral("Lost Partition Recovery"),
                                 gap * 3 + kModeButtonWidth * 2);
    btnIPhone = makeModeButton(QStringLiteral("itunescan1"), QStringLiteral("iTunes Recovery"), gap * 4 + kModeButtonWidth * 3);
    btnResume = makeModeButton(QStringLiteral("outPut"), QStringLiteral("Open Scan Result"), gap * 5 + kModeButtonWidth * 4);

    lineBox = new QFrame(content);
    lineBox->setFrameShape(QFrame::HLine);
    lineBox->setFrameShadow(QFrame::Sunken);
    lineBox->setGeometry(gap, kStartPageTop, kWindowWidth - 2 * gap, 2);

    delFontView = new QWidget(content);
    delFontView->setGeometry(gap, kStartPageTop + 10, kWindowWidth - 2 * gap, kWindowHeight - kStartPageTop - 10 - 36);
    wordView = new QWidget(delFontView);
    // rect() starts at 0,0 in delFontView's own coordinates, so wordView covers it fully; both
    // must be shown for the backup list to be seen.
    wordView->setGeometry(delFontView->rect());

    // A step of 96 for buttons 90 wide leaves 6 between them: x is 584, 680 and 776.
    facebook = makeLinkButton(QStringLiteral("WizardFacebook"), kWindowWidth - 3 * 96 - gap);
    twitter = makeLinkButton(QStringLiteral("WizardTwitter"), kWindowWidth - 2 * 96 - gap);
    feedback = makeLinkButton(QStringLiteral("WizardFeedback"), kWindowWidth - 96 - gap);
}

void SVMainWindowController::awakeFromNib()
{
    pMainWindow = std::make_unique<SVMainWindow>(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("contentView"));
    content->setFixedSize(kWindowWidth, kWindowHeight);
    // The window takes ownership of content. buildStartPage reaches it through contentView, so it
    // has to be set before that call.
    pMainWindow->setCentralWidget(content);
    buildStartPage();

    // The window takes the size of its content (and menu bar) and cannot be resized.
    pMainWindow->layout()->setSizeConstraint(QLayout::SetFixedSize);
    setZoomButtonEnabled(false);

    // The start page opens with the backup list already in wordView and the scan type at 1.
    actIPhone();
}

QWidget *SVMainWindowController::contentView() const
{
    return pMainWindow ? pMainWindow->centralWidget() : nullptr;
}

bool SVMainWindowController::zoomButton() const
{
    return pMainWindow && pMainWindow->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void SVMainWindowController::setZoomButtonEnabled(bool enabled)
{
    if (!pMainWindow || zoomButton() == enabled)
        return;
    // Read before the change: setWindowFlag hides the window, so one that was on screen has to be
    // shown again. The early return above spares an unchanged state this round trip.
    const bool visible = pMainWindow->isVisible();
    pMainWindow->setWindowFlag(Qt::WindowMaximizeButtonHint, enabled);
    if (visible)
        pMainWindow->show();
}

void SVMainWindowController::actDel()
{
    setCurrentScanType(ScanType::DeletedFiles);
    hideMainView();
    showDiskView(ScanType::DeletedFiles);
    pMainWindow->setWindowTitle(QStringLiteral("Kestrune Salvane - Deleted File Recovery"));
}

void SVMainWindowController::actDeep()
{
    setCurrentScanType(ScanType::Raw);
    hideMainView();
    showDiskView(ScanType::Raw);
    pMainWindow->setWindowTitle(QStringLiteral("Kestrune Salvane - Raw Recovery"));
}

void SVMainWindowController::actLostPart()
{
    setCurrentScanType(ScanType::LostPartitionSearch);
    hideMainView();
    showDiskView(ScanType::LostPartitionSearch);
    pMainWindow->setWindowTitle(QStringLiteral("Kestrune Salvane - Lost Partition Recovery"));
}

void SVMainWindowController::actIPhone()
{
    setCurrentScanType(ScanType::Raw);
    showIPhoneDiskView();
}

void SVMainWindowController::actResume()
{
    const QString file = Panels::openFile(pMainWindow.get(), L("Open Scan Result"), QString(),
                                          {L("Scan result") + QStringLiteral(" (*.res)")});
    openPanelDidEnd(file.isEmpty() ? 0 : 1, file);
}

void SVMainWindowController::openPanelDidEnd(int returnCode, const QString &file)
{
    if (returnCode != 1)
        return;
    setFilePath(file);
    // The loading waits 100 ms on the event loop, so the code that ran the panel has returned
    // before the pages change. Passing this as context drops the call if the controller is
    // destroyed meanwhile.
    QTimer::singleShot(100, this, &SVMainWindowController::handleLoadRes);
}

void SVMainWindowController::handleLoadRes()
{
    QWidget *content = contentView();
    // Sized while shown: a hidden content view counts as none in the window's layout.
    content->show();
    // The corner stays where it is (on the screen): the window already has about this size.
    resizeWindowContent(pMainWindow.get(), content, QSize(900, 610));
    hideMainView();
    // Has to come before GetScanViewController, which gives null until the first scan page is
    // made. The loading thread is started last, once the page is up and the resume flag is set.
    showScanView(currentScanType());
    if (SVScanViewController *page = GetScanViewController())
        page->initActResumeView();
    setBIsResume(true);
    if (SVAppController *app = appController())
        app->startLoadScanResultThread(filePath());
}

void SVMainWindowController::showIPhoneDiskView()
{
    if (SVAppController *app = appController())
        app->setCurrentPage(Page::List);
    if (!iPhoneDiskViewController)
        iPhoneDiskViewController = std::make_unique<SVIphoneDiskViewController>();
    if (!iPhoneScanViewController)
        iPhoneScanViewController = std::make_unique<SVIphoneScanViewController>();
    iPhoneDiskViewController->showView(wordView);
}

void SVMainWindowController::showIPhoneScanView()
{
    // Only the background, the line and the links are hidden, the same five views that HideLineBox
    // handles; the mode buttons and wordView keep their state.
    bgImgView->hide();
    lineBox->hide();
    facebook->hide();
    twitter->hide();
    feedback->hide();
    if (!iPhoneScanViewController)
        iPhoneScanViewController = std::make_unique<SVIphoneScanViewController>();
    iPhoneScanViewController->showView(contentView());
}

int SVMainWindowController::showDiskView(ScanType mode)
{
    if (!m_diskViewController_)
        m_diskViewController_ = std::make_unique<SVDiskViewController>();
    m_diskViewController_->showView(contentView(), mode);
    return 0;
}

int SVMainWindowController::showScanView(ScanType)
{
    if (!m_scanViewController)
        m_scanViewController = std::make_unique<SVScanViewController>();
    m_scanViewController->showView(contentView());
    return 0;
}

// Holds null pointers before buildStartPage, so showMainView and hideMainView need a built page.
// wordView is listed beside its parent delFontView because a child hidden by its own call stays
// hidden when the parent is shown.
QList<QWidget *> SVMainWindowController::startPageViews() const
{
    return {btnDel, btnDeep, btnLostPart, btnIPhone, btnResume, bgImgView, delFontView,
            lineBox, wordView, facebook, twitter, feedback};
}

void SVMainWindowController::showMainView()
{
    for (QWidget *widget : startPageViews())
        widget->show();
}

void SVMainWindowController::hideMainView()
{
    for (QWidget *widget : startPageViews())
        widget->hide();
}

void SVMainWindowController::HideLineBox(bool hide)
{
    for (QWidget *widget : QList<QWidget *>{lineBox, bgImgView, facebook, twitter, feedback})
        widget->setHidden(hide);
}

bool SVMainWindowController::windowShouldClose()
{
    const bool close = closeCheck();
    // Runs only once closing is settled, so a cancelled close sends nothing.
    if (close && iPhoneScanViewController)
        iPhoneScanViewController->sendRecoveryAccount();
    return close;
}

bool SVMainWindowController::closeCheck()
{
    SVAppController *app = appController();
    if (!app || app->currentPage() == Page::Start)
        return true;
    SVIphoneScanViewController *browser = GetiPhoneScanViewController();
    if (!browser)
        return true;
    bool wasPaused = false;
    if (const std::shared_ptr<SVIphoneNotify> sink = app->getIphoneNotify()) {
        wasPaused = sink->GetPauseScanFlag() != 0;
        if (!wasPaused)
            browser->pauseScan();
    }
    if (!browser->getiPhoneTreeController() || browser->findFilesNum() <= 0)
        return true;
    SVAlert alert(L("Close Scan Window"), L("Cancel"), L("Exit "), pMainWindow.get());
    if (alert.run() != 0)
        return true;
    if (!wasPaused)
        browser->pauseScan();
    return false;
}

QRectF SVMainWindowController::willPositionSheet(const QRectF &rect) const
{
    const SVAppController *app = appController();
    if (!app)
        return rect;
    switch (app->currentPage()) {
    case Page::Start:
        return rect.translated(0, -4);
    case Page::List:
        return rect.translated(0, -61);
    case Page::Results:
        return rect.translated(0, -57);
    default:
        return rect;
    }
}

void SVMainWindowController::windowDidResize()
{
    if (iPhoneScanViewController)
        iPhoneScanViewController->resizeScroll();
}

void SVMainWindowController::setLinkHover(SVButton *button, bool hover)
{
    QFont font = uiFont(11);
    font.setUnderline(hover);
    button->setFont(font);
    button->setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A sender that is none of these buttons falls through without effect. The cast to SVButton holds
// because the pointer has just matched one of the three link buttons.
void SVMainWindowController::handleMouseEntered(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object)
        return;
    if (object == btnDel)
        setButtonImage(btnDel, QStringLiteral("delete2"));
    else if (object == btnDeep)
        setButtonImage(btnDeep, QStringLiteral("raw2"));
    else if (object == btnLostPart)
        setButtonImage(btnLostPart, QStringLiteral("lostPartition2"));
    else if (object == btnIPhone)
        setButtonImage(btnIPhone, QStringLiteral("itunescan2"));
    else if (object == btnResume)
        setButtonImage(btnResume, QStringLiteral("outPut2"));
    else if (object == facebook || object == twitter || object == feedback)
        setLinkHover(static_cast<SVButton *>(object), true);
}

void SVMainWindowController::handleMouseExited(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object)
        return;
    if (object == btnDel)
        setButtonImage(btnDel, QStringLiteral("delete1"));
    else if (object == btnDeep)
        setButtonImage(btnDeep, QStringLiteral("raw1"));
    else if (object == btnLostPart)
        setButtonImage(btnLostPart, QStringLiteral("lostPartition1"));
    else if (object == btnIPhone)
        setButtonImage(btnIPhone, QStringLiteral("itunescan1"));
    else if (object == btnResume)
        setButtonImage(btnResume, QStringLiteral("outPut"));
    else if (object == facebook || object == twitter || object == feedback)
        setLinkHover(static_cast<SVButton *>(object), false);
}

// Each mode button gets its normal image back before its action runs, because the action may hide
// the button or open a panel, and no exit event need follow to do it.
void SVMainWindowController::handleMouseDown(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object)
        return;
    if (object == btnDel) {
        setButtonImage(btnDel, QStringLiteral("delete1"));
        actDel();
    } else if (object == btnDeep) {
        setButtonImage(btnDeep, QStringLiteral("raw1"));
        actDeep();
    } else if (object == btnLostPart) {
        setButtonImage(btnLostPart, QStringLiteral("lostPartition1"));
        actLostPart();
    } else if (object == btnIPhone) {
        setButtonImage(btnIPhone, QStringLiteral("itunescan1"));
        actIPhone();
    } else if (object == btnResume) {
        setButtonImage(btnResume, QStringLiteral("outPut"));
        actResume();
    } else if (object == facebook) {
        clickFaceBookLink();
    } else if (object == twitter) {
        clickTwitterLink();
    } else if (object == feedback) {
        clickFeedBackLink();
    }
}

// Without an application controller the click goes uncounted, but the link still opens. The
// address is whatever L returns for the key; the other two link methods work the same way.
void SVMainWindowController::clickFaceBookLink()
{
    if (SVAppController *app = appController())
        app->helpCommIncreaseDataCollect(QStringLiteral("Facebook"));
    Workspace::openUrl(QUrl(L("Facebook Link")));
}

void SVMainWindowController::clickTwitterLink()
{
    if (SVAppController *app = appController())
        app->helpCommIncreaseDataCollect(QStringLiteral("Twitter"));
    Workspace::openUrl(QUrl(L("Twitter Link")));
}

void SVMainWindowController::clickFeedBackLink()
{
    if (SVAppController *app = appController())
        app->helpCommIncreaseDataCollect(QStringLiteral("Feedback"));
    Workspace::openUrl(QUrl(L("FeedBack Link")));
}
