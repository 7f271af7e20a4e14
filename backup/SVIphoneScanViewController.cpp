// The browser page's construction, its root page and table headers, the start and end of a
// scan's controls, the image buttons, hover images and links.
#include "backup/SVIphoneScanViewController.h"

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
#include "platform/PageModes.h"
#include "platform/Workspace.h"
#include "ui/ControlFaces.h"
#include "ui/InfoListScrollView.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVContactCardView.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVIphoneSearchField.h"
#include "ui/SVSpliteView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVWhriteView.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QTreeView>
#include <QUrl>

// Progress of the detail pane slide, from 0 to kPaneWidth. showPanelContent resets it and
// showPanelContentTimer_hander adds a step per call. While the pane opens this is its visible
// width; while it closes it is the width already taken away from it. It sits outside the class, so
// two pages would share it.
int nPanelWidth = 0;

namespace {

// The underline flag stands for the hover state: entering a link passes true, leaving it passes
// false. The title is looked up again on each call, so key has to be the same one for both states.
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
        SVMainWindowServices *window = SVAppServices::mainWindowServices();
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
    // Observers go before the view, so a notification posted on this thread during the widgets'
    // destruction no longer reaches a handler that would use them.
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
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setCurrentPage(Page::Results);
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
    const bool reorder = !SVAppServices::GetAppControllor() || SVAppServices::GetAppControllor()->macOsVer() >= 6;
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

// The document is not resized with the scroll area: it keeps 262 by 800 until code gives it
// another size. setWidget hands its ownership to the scroll area.
QScrollArea *SVIphoneScanViewController::makeDetailScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(false);
    auto *document = new QWidget;
    document->resize(kPaneWidth, 800);
    scroll->setWidget(document);
    return scroll;
}

// Builds the table and its model together and returns the model through controller. The model is a
// child of the table, so both go when the view is deleted and the pointer must not be used after
// that.
ListInfoTableView *SVIphoneScanViewController::makeRecordTable(int kind, QWidget *parent, SVRecordTableModel **controller)
{
    auto *table = new ListInfoTableView(parent);
    *controller = new SVRecordTableModel(kind, table);
    (*controller)->setCheckEditor([this, table](int row, bool checked) {
        // A tick in the check column goes through the page instead of straight into the model; the
        // returned value tells the model whether the change was accepted.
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

    // Holds the addresses of the page's members, so one loop can fill view, table and controller
    // for the record kinds. pane tells whether the kind also gets a detail view beside its table.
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
    // The camera roll has a grid instead of a table, hence the three nulls. Code walking
    // m_kindViews has to test table and controller before using them, and kindViewOf does not
    // return this entry.
    m_kindViews.push_back({kKindCameraRoll, filmView, nullptr, nullptr, nullptr});
    for (const RecordView &record : recordViews) {
        *record.view = new QWidget(listFileView);
        (*record.view)->installEventFilter(this);
        *record.table = makeRecordTable(record.kind, *record.view, record.controller);
        // Stays null for call history and bookmarks. That null is what later makes eventFilter
        // stretch their table over the whole view and makes the slide skip them.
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
            // Serves reminders, the one remaining kind with a pane. Another kind flagged with a
            // pane needs a case of its own, or it would overwrite RemindersInfoScrollView.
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
        links[i]->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #2a5db0; text-align: left; padding: 0px; }"));
        setLinkTitle(links[i], keys[i], false);
    }

    // The recovery run's progress sheet has its own Stop; this one reaches the same question.
    recoveryStopBtn = new SVChangeBtn(QStringLiteral("Stop"), 0, m_view);
    recoveryStopBtn->setFont(uiFont(11));
    recoveryStopBtn->setFaceImage(QStringLiteral("current"));
    recoveryStopBtn->setTitle(QStringLiteral("Stop"));
    recoveryStopBtn->hide();
}

// Creates the entries without text and disabled; setTableViewHeader writes the titles by position.
// The separators sit at 1 in PartMenu and at 2 and 5 in FullMenu, so moving one means changing the
// index arrays there too.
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

void SVIphoneScanViewController::showRootNodeContent()
{
    iTunesInfoPanel->show();
    iTunesInfoPanel->raise();
    setLabelImage(listFileViewBackGround, QStringLiteral("RootNodeBG"));
}

void SVIphoneScanViewController::ShowiTunesInformation()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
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
            // Named columns start after the check and number columns, so entry i goes to section
            // kFirstNamedColumn + i. A column without a title key shows its identifier instead.
            kv.controller->setHeaderData(SVRecordTableModel::kFirstNamedColumn + int(i), Qt::Horizontal,
                                         key.isEmpty() ? columns[i].identifier : L(key));
        }
    }
    const QList<QAction *> part = PartMenu->actions();
    // Positions of the real entries, with the separators left out. The keys count on without gaps:
    // entry 2 of PartMenu takes PartMenu2 and entry 3 takes PartMenu3.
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

// Counterpart of initView for the end of a scan: unlocks Back and brings up the search field that
// showView hid. The Recover button is left as it is.
void SVIphoneScanViewController::initFinishView()
{
    homeBtn->setEnabled(true);
    searchBtn->show();
}

void SVIphoneScanViewController::initHomeBtnState()
{
    // While this flag is set, the hover handlers leave the Back image alone and do not highlight
    // Recover either. Clearing it together with the image brings flag and picture back in step.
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

// Acts on the button that posted the notification, found by comparing pointers. A null sender is
// refused first, since it would match a button pointer that is still null.
void SVIphoneScanViewController::handleMouseDown(const Notification &notification)
{
    QObject *object = notification.senderObject();
    if (!object || !m_view)
        return;
    if (object == homeBtn) {
        // The notification may come from a disabled button too, and initView locks Back during a
        // scan, so the state is tested here before the action runs.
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

void SVIphoneScanViewController::clickFaceBookLink()
{
    // The address is looked up like any other localized text, so it can differ between languages.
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
