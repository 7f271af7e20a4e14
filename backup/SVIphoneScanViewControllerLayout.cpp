// The browser page's layout: the page, its lower band and right pane at any size, the kind
// views in the list area, the sliding detail pane and the divider's limits.
#include "backup/SVIphoneScanViewController.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBrowserScanProgress.h"
#include "backup/SVBrowserThumbPaging.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVSpliteView.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 10;
// One row: the status line, the search field and the image buttons.
constexpr int kBottomBand = 46;
constexpr int kStripHeight = 37;
// Wide enough for the longest category name with a two-digit count.
constexpr int kTreeWidth = 280;
constexpr int kInfoPanelShift = 35;
constexpr int kInfoPanelHeight = 264;
// The device picture of "RootNodeBG" ends at 290 of the image's 480 points; the image is
// stretched over the list area, and the information stands to the picture's right.
constexpr double kDevicePictureRight = 290.0 / 480.0;
constexpr int kInfoGap = 20;
constexpr int kFaceGap = 8;
constexpr int kLinkGap = 16;

// A button face's size; a missing image leaves the title's room.
QSize faceSize(const QString &name)
{
    return Bundle::pixmapNamed(name).size().expandedTo(QSize(88, 30));
}

} // namespace

// Each caption stands above its value, so the lines fit the room beside the device picture.
void SVIphoneScanViewController::layoutInfoPanel()
{
    QLabel *captions[] = {iTunesInfoFileName1, iTunesInfoUpdateDate1, iTunesInfoiOSVersion1,
                          iTunesInfoSerialNumber1, iTunesInfoDeviceType1, iTunesInfoBackupVersion1};
    QLabel *values[] = {iTunesInfoFileName2, iTunesInfoUpdateDate2, iTunesInfoiOSVersion2,
                        iTunesInfoSerialNumber2, iTunesInfoDeviceType2, iTunesInfoBackupVersion2};
    const int width = iTunesInfoPanel->width();
    int y = 0;
    for (int line = 0; line < 6; ++line) {
        const int height = line == 0 ? 22 : 18;
        captions[line]->setGeometry(0, y, width, height);
        values[line]->setGeometry(0, y + height, width, height);
        y += 2 * height + 8;
    }
}

void SVIphoneScanViewController::layoutPage()
{
    const int w = m_view->width();
    const int h = m_view->height();
    blackGroundImageView->setGeometry(0, 0, w, h);
    const int bandTop = h - kBottomBand;
    bgImgView->setGeometry(0, bandTop, w, kBottomBand);
    splitView->setGeometry(kMargin, kMargin, w - 2 * kMargin, bandTop - 2 * kMargin);
    if (splitView->sizes().value(0) == 0 || splitView->sizes().value(0) == splitView->width())
        splitView->setSizes({kTreeWidth, splitView->width() - kTreeWidth});
    // The image buttons take the size of their faces, and the search field stands left of them.
    const QSize recoverFace = faceSize(QStringLiteral("recover1"));
    const QSize homeFace = faceSize(QStringLiteral("back1"));
    recoveryBtn->setGeometry(QRect(QPoint(w - kMargin - recoverFace.width(), bandTop + 7), recoverFace));
    homeBtn->setGeometry(QRect(QPoint(recoveryBtn->x() - kFaceGap - homeFace.width(), bandTop + 7), homeFace));
    filterProgressor->setGeometry(homeBtn->x() - kFaceGap - 40, bandTop + 15, 40, 16);
    searchBtn->setGeometry(filterProgressor->x() - 6 - 180, bandTop + 12, 180, 22);
    IphontSelectedFilesInfo->setGeometry(20, bandTop + 13, std::max(0, searchBtn->x() - kFaceGap - 20), 20);
    recoveryStopBtn->setGeometry(w - kMargin - 70, bandTop + 11, 70, 24);
    layoutRightPane();
}

void SVIphoneScanViewController::layoutRightPane()
{
    const int w = rightPane->width();
    const int h = rightPane->height();
    m_scanProgress->layout(w);
    // The list area takes the strip's place, less its 2-point overlap, once the scan has ended.
    const int top = m_scanProgress->isShown() ? kStripHeight - 2 : 0;
    listFileView->setGeometry(0, top, w, h - top);
    listFileViewBackGround->setGeometry(listFileView->rect());
    const int infoLeft = int(std::ceil(w * kDevicePictureRight)) + kInfoGap;
    iTunesInfoPanel->setGeometry(infoLeft, top + kInfoPanelShift + 25, std::max(0, w - infoLeft - kInfoGap), kInfoPanelHeight);
    // The root page's links stand one above the other under the information, in its column.
    const QRect info = iTunesInfoPanel->geometry();
    QPoint link = rightPane->mapTo(m_view, QPoint(info.x(), info.y() + info.height() + kLinkGap));
    for (SVButton *button : {facebook, twitter, feedback}) {
        button->setGeometry(link.x(), link.y(), 80, 20);
        link.ry() += 22;
    }
    layoutInfoPanel();
    showPanelBtn->setGeometry(splitView->x() + rightPane->x() + w - 26, splitView->y() + top + 2, 24, 20);
    resizeScanView();
}

void SVIphoneScanViewController::setScanStripShown(bool shown)
{
    m_scanProgress->setShown(shown);
    layoutRightPane();
}

bool SVIphoneScanViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize || !m_view)
        return QObject::eventFilter(watched, event);
    if (watched == parentView_) {
        m_view->setGeometry(parentView_->rect());
    } else if (watched == m_view) {
        layoutPage();
    } else if (watched == rightPane) {
        layoutRightPane();
    } else if (watched == filmView) {
        thumScrollView->setGeometry(filmView->rect());
        IphoneWindowResizeDidNotificationHandle({NotificationNames::kWindowDidResize,
                                                 objectVariant(filmView->window()), {}});
    } else if (const KindView *kv = kindViewOf(PhoneFileType()); kv && kv->view == watched && kv->detailPane) {
        showPanelContentTimer_hander(nullptr);
    } else {
        for (const KindView &other : m_kindViews)
            if (other.view == watched && other.table && !other.detailPane)
                other.table->setGeometry(other.view->rect());
    }
    return QObject::eventFilter(watched, event);
}

const SVIphoneScanViewController::KindView *SVIphoneScanViewController::kindViewOf(int kind) const
{
    for (const KindView &kv : m_kindViews) {
        if (kv.kind == kind && kv.table)
            return &kv;
    }
    return nullptr;
}

void SVIphoneScanViewController::hideKindViews()
{
    for (const KindView &kv : m_kindViews)
        kv.view->hide();
}

void SVIphoneScanViewController::showKindView(QWidget *view)
{
    view->setGeometry(listFileView->rect());
    view->show();
    view->raise();
}

void SVIphoneScanViewController::resizeScanView()
{
    if (!listFileView)
        return;
    for (const KindView &kv : m_kindViews)
        kv.view->resize(listFileView->size());
    ShowiTunesInformation();
}

void SVIphoneScanViewController::resizeScroll()
{
    if (thumScrollView)
        m_thumbs->scrollToTop();
}

QWidget *SVIphoneScanViewController::getShowLeftView() const
{
    const KindView *kv = kindViewOf(PhoneFileType());
    return kv && kv->detailPane ? kv->table : nullptr;
}

QWidget *SVIphoneScanViewController::getShowRightView() const
{
    const KindView *kv = kindViewOf(PhoneFileType());
    return kv ? kv->detailPane : nullptr;
}

void SVIphoneScanViewController::showPanelContent()
{
    delete ShowPanelTimer;
    nPanelWidth = 0;
    ShowPanelTimer = new QTimer(this);
    ShowPanelTimer->setInterval(100);
    QTimer *timer = ShowPanelTimer;
    connect(timer, &QTimer::timeout, this, [this, timer] { showPanelContentTimer_hander(timer); });
    timer->start();
}

void SVIphoneScanViewController::showPanelContentTimer_hander(QTimer *timer)
{
    QWidget *left = getShowLeftView();
    QWidget *right = getShowRightView();
    const int listWidth = listFileView->width();
    const int kindWidth = filmView->width();
    const auto finishSlide = [this](bool open) {
        ShowPanelTimer->deleteLater();
        ShowPanelTimer = nullptr;
        bIsShowPanel = open;
        setButtonImage(showPanelBtn, open ? QStringLiteral("TurnRight2") : QStringLiteral("TurnLeft2"));
    };
    if (!bIsShowPanel) {
        nPanelWidth = std::min(nPanelWidth + 130, kPaneWidth);
        const int width = timer ? kindWidth - nPanelWidth : kindWidth;
        if (left && right) {
            left->setGeometry(left->x(), left->y(), width, left->parentWidget()->height());
            right->setGeometry(width, right->y(), nPanelWidth, right->parentWidget()->height());
            right->setVisible(timer != nullptr);
        }
        if (timer && nPanelWidth >= kPaneWidth) {
            finishSlide(true);
            tableViewClick();
        }
        return;
    }
    nPanelWidth = std::min(nPanelWidth + (timer ? 100 : 270), kPaneWidth);
    const int width = std::min(timer && left ? left->width() + nPanelWidth : listWidth - nPanelWidth, kindWidth);
    if (left && right) {
        left->setGeometry(left->x(), left->y(), width, left->parentWidget()->height());
        right->setGeometry(width, right->y(), timer ? kPaneWidth - nPanelWidth : kPaneWidth, right->parentWidget()->height());
        right->show();
        left->update();
    }
    if (timer && nPanelWidth >= kPaneWidth)
        finishSlide(false);
}

float SVIphoneScanViewController::splitViewConstrainMaxCoordinate() const
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const QMainWindow *main = window ? window->window() : nullptr;
    return main ? float(main->frameGeometry().width()) / 3 : float(m_view->width()) / 3;
}

float SVIphoneScanViewController::splitViewConstrainMinCoordinate() const
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const QMainWindow *main = window ? window->window() : nullptr;
    return main ? float(main->frameGeometry().width()) / 5 : float(m_view->width()) / 5;
}
