// The browser page's construction, layout, detail-pane slide, image buttons, hover images and
// links, and its shared properties.
#include "backup/SVIphoneScanViewController.h"

#include "app/SVAppController.h"
#include "app/SVMainWindowController.h"
#include "backup/ListInfoTableView.h"
#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserChecks.h"
#include "backup/SVBrowserScanProgress.h"
#include "backup/SVBrowserThumbPaging.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeOutlineModel.h"
#include "backup/SVRecordMenus.h"
#include "backup/SVRecordSearch.h"
#include "backup/SVRecordSort.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Workspace.h"
#include "ui/ControlFaces.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVContactCardView.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVSpliteView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVWhriteView.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <cmath>

int nPanelWidth = 0;

namespace {

constexpr int kMargin = 10;
constexpr int kBottomBand = 70;
constexpr int kStripHeight = 37;
constexpr int kTreeWidth = 220;
constexpr int kPaneWidth = 262;
constexpr int kInfoPanelShift = 35;
constexpr int kInfoPanelHeight = 264;
// The device picture of "RootNodeBG" ends at 290 of the image's 480 points; the image is
// stretched over the list area, and the information stands to the picture's right.
constexpr double kDevicePictureRight = 290.0 / 480.0;
constexpr int kInfoGap = 20;
constexpr int kFaceGap = 8;

SVAppController *appController()
{
    return SVAppController::GetAppControllor();
}

SVMainWindowController *mainWindowController()
{
    SVAppController *app = appController();
    return app ? app->m_mainWindowController() : nullptr;
}

// A button face's size; a missing image leaves the title's room.
QSize faceSize(const QString &name)
{
    return Bundle::pixmapNamed(name).size().expandedTo(QSize(88, 30));
}

void setLinkTitle(QPushButton *button, const QString &key, bool underline)
{
    QFont font = uiFont(11);
    font.setUnderline(underline);
    button->setFont(font);
    button->setText(L(key));
    button->setCursor(underline ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace

SVIphoneScanViewController::SVIphoneScanViewController()
    : treeController(std::make_shared<SVIphoneTreeController>()),
      m_categories(std::make_unique<SVBrowserCategories>()),
      m_checks(std::make_unique<SVBrowserChecks>(*this)),
      m_thumbs(std::make_unique<SVBrowserThumbPaging>())
{
    treeController->setScannedBackupSource([] {
        SVScannedBackup entry;
        SVMainWindowController *window = mainWindowController();
        SVIphoneDiskViewController *list = window ? window->GetiPhoneDiskViewController() : nullptr;
        if (const std::shared_ptr<SVIphoneDeviceNode> node = list ? list->getScanDeviceNode() : nullptr) {
            entry.strDeviceName = node->strDeviceName();
            entry.nDeviceType = node->nDeviceType();
            entry.striOSVersion = node->striOSVersion();
        }
        return entry;
    });

    NotificationCenter &nc = NotificationCenter::defaultCenter();
    const auto observe = [this, &nc](const QString &name, void (SVIphoneScanViewController::*handler)(const Notification &)) {
        nc.addObserver(this, name, [this, handler](const Notification &n) { (this->*handler)(n); });
    };
    observe(NotificationNames::kCancledOrIphoneBmarkedAllArray, &SVIphoneScanViewController::CancledIphoneBmarkedAllArrayHandle);
    observe(NotificationNames::kOperateIphoneProgress, &SVIphoneScanViewController::OPERATE_IPHONE_PROGRESS_Handle);
    observe(NotificationNames::kOperateIphoneFile, &SVIphoneScanViewController::handleFindIphoneFile);
    observe(NotificationNames::kMyChangedButtonMouseDowned, &SVIphoneScanViewController::MyChangedButtonMouseDownedHandle);
    observe(NotificationNames::kMyChangedButtonMouseUp, &SVIphoneScanViewController::MyChangedButtonMouseUpHandle);
    observe(NotificationNames::kMybuttonMouseEntered, &SVIphoneScanViewController::handleMouseEntered);
    observe(NotificationNames::kMybuttonMouseExited, &SVIphoneScanViewController::handleMouseExited);
    observe(NotificationNames::kMybuttonMouseDown, &SVIphoneScanViewController::handleMouseDown);
    observe(NotificationNames::kRecoveryIphoneSelectedItems, &SVIphoneScanViewController::recoveryIphoneSelectedItemsHandle);
    observe(NotificationNames::kRecoveryIphoneMarkedItems, &SVIphoneScanViewController::recoveryIphoneMarkedItemsHandle);
    observe(NotificationNames::kCancledOrSelectedIphoneBmarkedAllArray,
            &SVIphoneScanViewController::CancledOrSelectedIphoneBmarkedAllArrayHandle);
    observe(NotificationNames::kIphoneShowMenuPart, &SVIphoneScanViewController::ShowListPartMenu);
    observe(NotificationNames::kIphoneShowMenuFull, &SVIphoneScanViewController::ShowListFullMenu);
    nc.addObserver(this, NotificationNames::kOperateClickFilmNode,
                   [this](const Notification &n) { handleClickFilmNode(&n); });
    nc.addObserver(this, NotificationNames::kSelectIphoneMarkedItem, [this](const Notification &) { selectIphoneMarkedItemHandle(); });
    nc.addObserver(this, NotificationNames::kUnSelectedIphoneMarkedItem,
                   [this](const Notification &) { UnSelectedIphoneMarkedItemHandle(); });
}

SVIphoneScanViewController::~SVIphoneScanViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_view.data();
}

void SVIphoneScanViewController::showView(QWidget *parent)
{
    parentView_ = parent;
    if (!m_view)
        awakeFromNib();
    m_view->show();
    m_view->raise();
    searchBtn->hide();
    hideKindViews();
    if (SVAppController *app = appController())
        app->setCurrentPage(3);
    setTableViewHeader();
    showRootNodeContent();
    setScanStripShown(true);
    m_scanProgress->start();
    initView();
    m_categories->clearStatusLine();
    ShowiTunesInformation();
    treeOutline->setTreeController(treeController.get());
    treeController->initData();
    treeView->viewport()->update();
    m_ContactFacePath = Bundle::pathForResource(QStringLiteral("ContactFace"), QStringLiteral("png"));
    facebook->hide();
    twitter->hide();
    feedback->hide();
}

void SVIphoneScanViewController::awakeFromNib()
{
    m_categories->setFound(0, 0);
    bScanFinish_ = false;
    bActBackReSize = false;
    bIsShowPanel = true;
    MenuItemFlag_ = 0;
    buildView();
    attachRecordTools();
    filterProgressor->hide();
    searchBtn->hide();
    bSearchFiled_ = false;
    showRootNodeContent();
    showPanelBtn->hide();
    showPanelBtn->setToolTip(L("ShowPanelBtnTip"));
    const bool reorder = !appController() || appController()->macOsVer() >= 6;
    for (const KindView &kv : m_kindViews)
        if (kv.table)
            kv.table->horizontalHeader()->setSectionsMovable(reorder);
    facebook->hide();
    twitter->hide();
    feedback->hide();
}

void SVIphoneScanViewController::buildView()
{
    m_view = new QWidget(parentView_);
    m_view->setObjectName(QStringLiteral("iPhoneScanView"));
    m_view->installEventFilter(this);
    if (parentView_) {
        parentView_->installEventFilter(this);
        m_view->setGeometry(parentView_->rect());
    } else {
        m_view->resize(896, 583);
    }

    blackGroundImageView = new QLabel(m_view);
    setLabelImage(blackGroundImageView, QStringLiteral("Blackground"));
    bgImgView = new QLabel(m_view);
    setLabelImage(bgImgView, QStringLiteral("midunderbac"));

    splitView = new SVSpliteView(Qt::Horizontal, m_view);
    splitView->setChildrenCollapsible(false);
    treeView = new QTreeView(splitView);
    treeView->setHeaderHidden(true);
    treeView->setFont(uiFont(11));
    treeView->setStyleSheet(QStringLiteral("QTreeView { background: rgb(230, 237, 255); }"));
    treeOutline = new SVIphoneTreeOutlineModel(this);
    treeOutline->setObjectValueSetter([this](SVIphoneTreeNode *node, const QString &column) {
        outlineViewSetObjectValue(node, column);
    });
    treeView->setModel(treeOutline);
    auto *cell = new SVImageAndTextCell(treeView);
    const auto prepare = [this](SVImageAndTextCell &c, const QModelIndex &index) {
        outlineViewWillDisplayCell(treeOutline->nodeForIndex(index), SVIphoneTreeOutlineModel::columnIdentifier(index.column()));
        SVIphoneTreeNode *node = treeOutline->nodeForIndex(index);
        c.setImage(node ? QPixmap::fromImage(node->nodeIcon()) : QPixmap());
    };
    cell->setWillDisplayCell(prepare);
    cell->setShouldTrackCell(prepare);
    treeView->setItemDelegate(cell);
    connect(treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
    connect(treeOutline, &QAbstractItemModel::modelReset, this, [this] { outlineViewSelectionDidChange(); });

    rightPane = new QWidget(splitView);
    rightPane->installEventFilter(this);
    splitView->addWidget(treeView);
    splitView->addWidget(rightPane);
    splitView->setStretchFactor(1, 1);
    connect(splitView, &QSplitter::splitterMoved, this, [this](int pos) {
        const int limited = int(std::clamp(float(pos), splitViewConstrainMinCoordinate(), splitViewConstrainMaxCoordinate()));
        if (limited != pos) {
            const int total = splitView->width() - splitView->handleWidth();
            splitView->setSizes({limited, total - limited});
        }
    });

    listFileView = new QWidget(rightPane);
    listFileViewBackGround = new QLabel(listFileView);
    listFileView->installEventFilter(this);
    m_scanProgress = new SVBrowserScanProgress(rightPane);
    buildKindViews();
    buildInfoPanel();
    buildBottomBand();
    buildMenus();
    layoutPage();
    m_view->show();
}

void SVIphoneScanViewController::buildInfoPanel()
{
    iTunesInfoPanel = new QWidget(rightPane);
    QLabel **captions[] = {&iTunesInfoFileName1, &iTunesInfoUpdateDate1, &iTunesInfoiOSVersion1,
                           &iTunesInfoSerialNumber1, &iTunesInfoDeviceType1, &iTunesInfoBackupVersion1};
    QLabel **values[] = {&iTunesInfoFileName2, &iTunesInfoUpdateDate2, &iTunesInfoiOSVersion2,
                         &iTunesInfoSerialNumber2, &iTunesInfoDeviceType2, &iTunesInfoBackupVersion2};
    for (int line = 0; line < 6; ++line) {
        *captions[line] = makeLabel(iTunesInfoPanel, uiFont());
        *values[line] = makeLabel(iTunesInfoPanel, uiFont());
    }
}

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

QScrollArea *SVIphoneScanViewController::makeDetailScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(false);
    auto *document = new QWidget;
    document->resize(kPaneWidth, 800);
    scroll->setWidget(document);
    return scroll;
}

ListInfoTableView *SVIphoneScanViewController::makeRecordTable(int kind, QWidget *parent, SVRecordTableModel **controller)
{
    auto *table = new ListInfoTableView(parent);
    *controller = new SVRecordTableModel(kind, table);
    (*controller)->setCheckEditor([this, table](int row, bool checked) {
        return tableViewSetObjectValue(table, row, checked);
    });
    table->setModel(*controller);
    table->setFont(uiFont(11));
    table->horizontalHeader()->setFont(uiFont(11));
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(SVRecordTableModel::kCheckColumn, 24);
    table->setColumnWidth(SVRecordTableModel::kNumberColumn, 44);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, table] { tableViewSelectionDidChange(table); });
    return table;
}

void SVIphoneScanViewController::buildKindViews()
{
    filmView = new QWidget(listFileView);
    filmView->installEventFilter(this);
    thumScrollView = new QScrollArea(filmView);
    thumDocumentView = new SVWhriteView;
    thumScrollView->setWidget(thumDocumentView);

    struct RecordView {
        int kind;
        QWidget **view;
        ListInfoTableView **table;
        SVRecordTableModel **controller;
        bool pane;
    };
    const RecordView recordViews[] = {
        {kKindContacts, &contactView, &contactTableView, &contactController, true},
        {kKindMessages, &messageView, &messageTableView, &messageController, true},
        {kKindCallHistory, &callHistoryView, &callHistoryTableView, &callHistoryController, false},
        {kKindCalendar, &calendarView, &calendarTableView, &calendarController, true},
        {kKindNotes, &noteView, &noteTableView, &noteController, true},
        {kKindReminders, &reminderView, &RemindersTableView, &RemindersController, true},
        {kKindSafariBookmark, &bookMarkView, &BookmarkTableView, &BookmarkController, false},
    };
    m_kindViews.push_back({kKindCameraRoll, filmView, nullptr, nullptr, nullptr});
    for (const RecordView &record : recordViews) {
        *record.view = new QWidget(listFileView);
        (*record.view)->installEventFilter(this);
        *record.table = makeRecordTable(record.kind, *record.view, record.controller);
        QWidget *pane = nullptr;
        if (record.pane) {
            switch (record.kind) {
            case kKindContacts:
                pane = contactInfoView = new SVContactCardView(*record.view);
                break;
            case kKindMessages: {
                pane = bubbleView = makeDetailScroll(*record.view);
                QPalette palette = bubbleView->palette();
                palette.setColor(QPalette::Window, QColor(219, 226, 236));
                bubbleView->setPalette(palette);
                bubbleView->widget()->setPalette(palette);
                bubbleView->widget()->setAutoFillBackground(true);
                bubbleView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                break;
            }
            case kKindCalendar:
                pane = calenderInfoScrollView = new InfoListScrollView(*record.view);
                break;
            case kKindNotes:
                pane = noteInfoScrollView = new InfoListScrollView(*record.view);
                break;
            default:
                pane = RemindersInfoScrollView = new InfoListScrollView(*record.view);
                break;
            }
        }
        m_kindViews.push_back({record.kind, *record.view, *record.table, *record.controller, pane});
    }
    hideKindViews();
    buildThumGrid();
}

void SVIphoneScanViewController::buildBottomBand()
{
    IphontSelectedFilesInfo = makeLabel(m_view, uiFont());
    m_categories->attachStatusLine(IphontSelectedFilesInfo);
    searchBtn = new SVIphoneSearchField(m_view);
    searchBtn->setFont(uiFont(11));
    searchBtn->setPlaceholderText(L("Search"));
    filterProgressor = new QProgressBar(m_view);
    filterProgressor->setRange(0, 0);
    filterProgressor->setTextVisible(false);

    homeBtn = new SVButton(m_view);
    homeBtn->setText(L("Back"));
    setButtonImage(homeBtn, QStringLiteral("back1"));
    recoveryBtn = new SVButton(m_view);
    recoveryBtn->setText(L("Recover"));
    setButtonImage(recoveryBtn, QStringLiteral("recover1"));
    showPanelBtn = new SVButton(m_view);
    setButtonImage(showPanelBtn, QStringLiteral("TurnRight1"));

    facebook = new SVButton(m_view);
    twitter = new SVButton(m_view);
    feedback = new SVButton(m_view);
    const QString keys[] = {QStringLiteral("WizardFacebook"), QStringLiteral("WizardTwitter"), QStringLiteral("WizardFeedback")};
    SVButton *links[] = {facebook, twitter, feedback};
    for (int i = 0; i < 3; ++i) {
        links[i]->setFlat(true);
        links[i]->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #2a5db0; }"));
        setLinkTitle(links[i], keys[i], false);
    }

    // The recovery run's progress sheet has its own Stop; this one reaches the same question.
    recoveryStopBtn = new SVChangeBtn(QStringLiteral("Stop"), 0, m_view);
    recoveryStopBtn->setFont(uiFont(11));
    recoveryStopBtn->setFaceImage(QStringLiteral("current"));
    recoveryStopBtn->setTitle(QStringLiteral("Stop"));
    recoveryStopBtn->hide();
}

void SVIphoneScanViewController::buildMenus()
{
    PartMenu = new QMenu(m_view);
    FullMenu = new QMenu(m_view);
    for (int i = 0; i < 4; ++i)
        i == 1 ? PartMenu->addSeparator() : PartMenu->addAction(QString());
    for (int i = 0; i < 8; ++i)
        i == 2 || i == 5 ? FullMenu->addSeparator() : FullMenu->addAction(QString());
    for (QMenu *menu : {PartMenu, FullMenu})
        for (QAction *item : menu->actions())
            item->setEnabled(false);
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
    facebook->setGeometry(20, bandTop + 40, 80, 20);
    twitter->setGeometry(104, bandTop + 40, 80, 20);
    feedback->setGeometry(188, bandTop + 40, 80, 20);
    recoveryStopBtn->setGeometry(w - 84, bandTop + 40, 70, 24);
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

void SVIphoneScanViewController::showRootNodeContent()
{
    iTunesInfoPanel->show();
    iTunesInfoPanel->raise();
    setLabelImage(listFileViewBackGround, QStringLiteral("RootNodeBG"));
}

void SVIphoneScanViewController::ShowiTunesInformation()
{
    SVMainWindowController *window = mainWindowController();
    SVIphoneDiskViewController *list = window ? window->GetiPhoneDiskViewController() : nullptr;
    const std::shared_ptr<SVIphoneDeviceNode> node = list ? list->getScanDeviceNode() : nullptr;
    const QColor grey(101, 101, 102);
    const auto paint = [&grey](QLabel *label, bool greyText) {
        QPalette palette = label->palette();
        if (greyText)
            palette.setColor(QPalette::WindowText, grey);
        label->setPalette(palette);
    };
    struct Line {
        QLabel *caption;
        const char *key;
        QLabel *value;
        QString text;
    };
    const Line lines[] = {
        {iTunesInfoFileName1, "MainBackupFileName", iTunesInfoFileName2, node ? node->strDeviceName() : QString()},
        {iTunesInfoUpdateDate1, "MainBackupFileCreated", iTunesInfoUpdateDate2, node ? node->strDeviceBackTimeDisplay() : QString()},
        {iTunesInfoiOSVersion1, "MainBackupFileIOSVersion", iTunesInfoiOSVersion2, node ? node->striOSVersion() : QString()},
        {iTunesInfoSerialNumber1, "MainBackupFileSerialNumber", iTunesInfoSerialNumber2, node ? node->strDeviceSerialNum() : QString()},
        {iTunesInfoDeviceType1, "MainBackupFileDeviceType", iTunesInfoDeviceType2, node ? node->strDeviveType() : QString()},
        {iTunesInfoBackupVersion1, "MainBackupFileBackVersion", iTunesInfoBackupVersion2, node ? node->striTunesVersion() : QString()},
    };
    for (int i = 0; i < 6; ++i) {
        const Line &line = lines[i];
        line.caption->setText(L(line.key));
        line.value->setText(line.text);
        // The first line is larger: 13.5 points, drawn at 14 pixels.
        const QFont font = uiFont(i == 0 ? 14 : 11);
        line.caption->setFont(font);
        line.value->setFont(font);
        paint(line.caption, true);
        paint(line.value, i != 0);
    }
}

void SVIphoneScanViewController::setTableViewHeader()
{
    for (const KindView &kv : m_kindViews) {
        if (!kv.controller)
            continue;
        const SVRecordColumnList &columns = kv.controller->columns();
        for (size_t i = 0; i < columns.size(); ++i) {
            const QString &key = columns[i].titleKey;
            kv.controller->setHeaderData(SVRecordTableModel::kFirstNamedColumn + int(i), Qt::Horizontal,
                                         key.isEmpty() ? columns[i].identifier : L(key));
        }
    }
    const QList<QAction *> part = PartMenu->actions();
    const int partItems[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        part[partItems[i]]->setText(L(QStringLiteral("PartMenu%1").arg(i + 1)));
    const QList<QAction *> full = FullMenu->actions();
    const int fullItems[] = {0, 1, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        full[fullItems[i]]->setText(L(QStringLiteral("FullMenu%1").arg(i + 1)));
}

void SVIphoneScanViewController::initView()
{
    homeBtn->setEnabled(false);
    recoveryBtn->setEnabled(false);
    m_checks->resetCounts();
    // A pause of the last scan never carries over to this one.
    m_scanProgress->setPaused(false);
    initHomeBtnState();
}

void SVIphoneScanViewController::initFinishView()
{
    homeBtn->setEnabled(true);
    searchBtn->show();
}

void SVIphoneScanViewController::initHomeBtnState()
{
    homeFlag = false;
    setButtonImage(homeBtn, QStringLiteral("back1"));
}

void SVIphoneScanViewController::changeHomeBtnState()
{
    homeFlag = false;
    setButtonImage(homeBtn, QStringLiteral("back1"));
}

void SVIphoneScanViewController::changeRecoverBtnState()
{
    m_checks->setRecoveryFlag(false);
    setButtonImage(recoveryBtn, QStringLiteral("recover1"));
}

bool SVIphoneScanViewController::recoveryFlag() const
{
    return m_checks->recoveryFlag();
}

void SVIphoneScanViewController::setRecoveryFlag(bool recovering)
{
    m_checks->setRecoveryFlag(recovering);
}

qint64 SVIphoneScanViewController::selectFilesNum() const
{
    return m_checks->selectFilesNum();
}

qint64 SVIphoneScanViewController::selectFilesSize() const
{
    return m_checks->selectFilesSize();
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

void SVIphoneScanViewController::handleMouseDown(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    if (object == homeBtn) {
        if (!homeBtn->isEnabled())
            return;
        setButtonImage(homeBtn, QStringLiteral("back2"));
        actHome();
    } else if (object == recoveryBtn) {
        if (!recoveryBtn->isEnabled())
            return;
        setButtonImage(recoveryBtn, QStringLiteral("recover2"));
        actRecover();
    } else if (object == showPanelBtn) {
        setButtonImage(showPanelBtn, bIsShowPanel ? QStringLiteral("TurnRight1") : QStringLiteral("TurnLeft1"));
        showPanelContent();
    } else if (object == facebook) {
        clickFaceBookLink();
    } else if (object == twitter) {
        clickTwitterLink();
    } else if (object == feedback) {
        clickFeedBackLink();
    }
}

void SVIphoneScanViewController::handleMouseEntered(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    if (object == homeBtn) {
        if (homeBtn->isEnabled() && !recoveryFlag() && !homeFlag)
            setButtonImage(homeBtn, QStringLiteral("back2"));
    } else if (object == recoveryBtn) {
        if (recoveryBtn->isEnabled() && !recoveryFlag() && !homeFlag)
            setButtonImage(recoveryBtn, QStringLiteral("recover2"));
    } else if (object == showPanelBtn) {
        setButtonImage(showPanelBtn, bIsShowPanel ? QStringLiteral("TurnRight2") : QStringLiteral("TurnLeft2"));
    } else if (object == facebook) {
        setLinkTitle(facebook, QStringLiteral("WizardFacebook"), true);
    } else if (object == twitter) {
        setLinkTitle(twitter, QStringLiteral("WizardTwitter"), true);
    } else if (object == feedback) {
        setLinkTitle(feedback, QStringLiteral("WizardFeedback"), true);
    }
}

void SVIphoneScanViewController::handleMouseExited(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    if (object == homeBtn) {
        if (!homeFlag)
            setButtonImage(homeBtn, QStringLiteral("back1"));
    } else if (object == recoveryBtn) {
        if (!recoveryFlag())
            setButtonImage(recoveryBtn, QStringLiteral("recover1"));
    } else if (object == showPanelBtn) {
        setButtonImage(showPanelBtn, bIsShowPanel ? QStringLiteral("TurnRight1") : QStringLiteral("TurnLeft1"));
    } else if (object == facebook) {
        setLinkTitle(facebook, QStringLiteral("WizardFacebook"), false);
    } else if (object == twitter) {
        setLinkTitle(twitter, QStringLiteral("WizardTwitter"), false);
    } else if (object == feedback) {
        setLinkTitle(feedback, QStringLiteral("WizardFeedback"), false);
    }
}

float SVIphoneScanViewController::splitViewConstrainMaxCoordinate() const
{
    SVMainWindowController *window = mainWindowController();
    const QMainWindow *main = window ? window->window() : nullptr;
    return main ? float(main->frameGeometry().width()) / 3 : float(m_view->width()) / 3;
}

float SVIphoneScanViewController::splitViewConstrainMinCoordinate() const
{
    SVMainWindowController *window = mainWindowController();
    const QMainWindow *main = window ? window->window() : nullptr;
    return main ? float(main->frameGeometry().width()) / 5 : float(m_view->width()) / 5;
}

void SVIphoneScanViewController::clickFaceBookLink()
{
    Workspace::openUrl(QUrl(L("Facebook Link")));
}

void SVIphoneScanViewController::clickTwitterLink()
{
    Workspace::openUrl(QUrl(L("Twitter Link")));
}

void SVIphoneScanViewController::clickFeedBackLink()
{
    Workspace::openUrl(QUrl(L("FeedBack Link")));
}

void SVIphoneScanViewController::sendRecoveryAccount() {}

bool SVIphoneScanViewController::isValidString(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        if (c != ' ')
            return true;
    }
    return false;
}

QString SVIphoneScanViewController::pStrFinishDate() const
{
    return pStrFinishDate_.get();
}

void SVIphoneScanViewController::setPStrFinishDate(const QString &date)
{
    pStrFinishDate_.set(date);
}

QString SVIphoneScanViewController::selectTreeNodeString() const
{
    return m_categories->selectTreeNodeString();
}

void SVIphoneScanViewController::setSelectTreeNodeString(const QString &name)
{
    m_categories->setSelectTreeNodeString(name);
}

qint64 SVIphoneScanViewController::findFilesNum() const
{
    return m_categories->findFilesNum();
}

void SVIphoneScanViewController::setFindFilesNum(qint64 count)
{
    m_categories->setFound(count, m_categories->findFilesSize());
}

qint64 SVIphoneScanViewController::findFilesSize() const
{
    return m_categories->findFilesSize();
}

bool SVIphoneScanViewController::bChange() const
{
    return m_categories->bChange();
}

void SVIphoneScanViewController::setBChange(bool change)
{
    m_categories->setBChange(change);
}

int SVIphoneScanViewController::PhoneFileType() const
{
    return m_categories->PhoneFileType();
}

SVIphoneTreeNode *SVIphoneScanViewController::selectTreeNode() const
{
    return m_categories->selectTreeNode();
}

void SVIphoneScanViewController::setSelectTreeNode(SVIphoneTreeNode *node)
{
    m_categories->setSelectTreeNode(node);
}

QString SVIphoneScanViewController::recoverDir() const
{
    return recoverDir_.get();
}

void SVIphoneScanViewController::setRecoverDir(const QString &dir)
{
    recoverDir_.set(dir);
}

QString SVIphoneScanViewController::recoverPath() const
{
    return recoverPath_.get();
}

void SVIphoneScanViewController::setRecoverPath(const QString &path)
{
    recoverPath_.set(path);
}

QString SVIphoneScanViewController::recoverFilePath() const
{
    return recoverFilePath_.get();
}

void SVIphoneScanViewController::setRecoverFilePath(const QString &path)
{
    recoverFilePath_.set(path);
}
