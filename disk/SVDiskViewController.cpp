/*
 * Runs the page on which a drive or partition is picked and its scan or lost-partition search is
 * started. Four containers lie on top of each other, one per mode; showView() picks one and
 * rebuildList() fills it. The selection handlers note the chosen index in currentSelectDriveNo_,
 * which actScan() and the filter window use later, so they must run after each refill or sort.
 * Button presses arrive as notifications and end in pressButton(). A search reports finds,
 * progress and its end through runOnMainAndWait(), and bPartitionStarting_ is true while it runs.
 */
#include "disk/SVDiskViewController.h"

#include "common/inc/kssalvanelib.h"
#include "disk/CScanparam.h"
#include "disk/SVDeepDiskInfoController.h"
#include "disk/SVDiskInfoController.h"
#include "disk/SVDiskListViews.h"
#include "disk/SVDiskPageLayout.h"
#include "disk/SVDiskPageSorter.h"
#include "disk/SVDiskPageState.h"
#include "disk/SVDiskScanWindow.h"
#include "disk/SVFilterOptWindowController.h"
#include "disk/SVLostDrivesController.h"
#include "disk/SVLostPartitionController.h"
#include "disk/SVPartitionRows.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/Panels.h"
#include "ui/ControlFaces.h"
#include "ui/FlashView.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVImageAndTextCell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cstring>

namespace {

// The size the view is created with; fillParent() then ties it to its parent.
constexpr int kPageHeight = 583;
constexpr int kPageWidth = 896;

// Button frames, y-up in the page.
constexpr QRect kHomeFrame(22, 412, 66, 64);
// Scan and Back share this place. Scan moves to the second frame when Back is shown, and Search
// starts at the same corner, so it is shown only while both others are hidden.
constexpr QRect kFirstButtonFrame(88, 412, 66, 64);
constexpr QRect kSecondButtonFrame(154, 412, 66, 64);
constexpr QRect kSearchFrame(88, 412, 97, 64);
constexpr QRect kListFrame(20, 16, 856, 384);
// The band above the buttons holds the mode's title over a rule; their tops are measured
// from the page's top, which moves with the window's height.
constexpr int kTitleTop = 30;
constexpr int kTitleHeight = 30;
constexpr int kTitlePixels = 20;
constexpr int kRuleTop = 82;

// A frame whose top edge lies top points below the page's top.
SVDiskPageLayout::Frame belowPageTop(int x, int top, int width, int height)
{
    // Turns a distance from the top into a y-up rectangle: on a page 583 high the title (top 30,
    // height 30) gets y = 583 - 30 - 30 = 523. The values are captured by copy because the layout
    // calls this again after the function has returned.
    return [=](const QSize &page) { return QRect(x, page.height() - top - height, width, height); };
}

// The title of a mode the start page offers; none for the others.
QString modeTitle(ScanType scanType)
{
    // An empty text makes showView() leave the title as it is.
    switch (scanType) {
    case ScanType::DeletedFiles:
        return L("Deleted File Recovery");
    case ScanType::Raw:
        return L("Raw Recovery");
    case ScanType::LostPartitionSearch:
        return L("Lost Partition Recovery");
    default:
        return QString();
    }
}

// Fills the file system boxes of mode 0 and mode 2, so both offer the same entries in the same
// order.
QStringList fileSystemItems()
{
    return {QStringLiteral("Auto"), QStringLiteral("HFS+/HFSX"), QStringLiteral("FAT32"), QStringLiteral("FAT16"),
            QStringLiteral("exFat"), QStringLiteral("NTFS")};
}

// Answers -1 when the view has no selection model or no selected row. Callers pass the row to
// nodeAt() and take a null node as "nothing selected".
int selectedRow(const QAbstractItemView *view)
{
    const QItemSelectionModel *selection = view->selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Why a scan could not start, for the alert that names the device.
QString scanStartFailure(int result)
{
    // Two results get a text of their own; every other code falls through to the general one.
    if (result == EngineNoPermission)
        return L("Salvane may not read this disk. Run it with permission to read the disk, or scan an image file of it.");
    if (result == EngineNotSupported)
        return L("The disk engine is not loaded.");
    return L("The disk engine could not open it for scanning.");
}

} // namespace

// The list controllers exist from construction on, the widgets only after the first showView().
// That is why several methods test m_view before they touch a button.
SVDiskViewController::SVDiskViewController()
    : diskInfoController(new SVDiskInfoController(nullptr, this)),
      deepDiskInfoController(new SVDeepDiskInfoController(nullptr, this)),
      lostDrivesController(new SVLostDrivesController(nullptr, this)),
      lostPartitionController(new SVLostPartitionController(nullptr, this))
{
}

SVDiskViewController::~SVDiskViewController()
{
    // Goes first: the observers capture this, and a notification arriving later would reach a
    // destroyed page.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The sheet was created on the main window, not inside m_view, so deleting the view would not
    // take it along.
    delete m_progressWindow;
    delete m_view;
}

// Builds one of the flat lists and wires its selection and header clicks to this page. imageKind
// selects the icon source: 0 the partition's own icon, 2 the drive's icon, any other value one
// common partition image.
QTableView *SVDiskViewController::makeTable(QWidget *container, QAbstractItemModel *model, int imageKind)
{
    QTableView *table = SVDiskListViews::makeTable(container, model);
    auto *cell = new SVImageAndTextCell(table);
    // The node is looked up each time a cell is about to be shown, not once at creation, so icons
    // follow their rows after a sort or a refill.
    cell->setWillDisplayCell([this, imageKind](SVImageAndTextCell &c, const QModelIndex &index) {
        if (index.row() < 0)
            return;
        switch (imageKind) {
        case 0:
            if (const SVDiskInfoNode *node = diskInfoController->nodeAt(index.row()))
                c.setImage(node->partitionIcon);
            break;
        case 2:
            if (const SVLostDrivesNode *node = lostDrivesController->nodeAt(index.row()))
                c.setImage(node->deviceIcon);
            break;
        default:
            c.setImage(Bundle::pixmapNamed(QStringLiteral("partitionImg")));
            break;
        }
        imageAndTextFlag = 1;
    });
    // Only the first column shows an icon; the others keep the table's normal delegate.
    table->setItemDelegateForColumn(0, cell);

    // The selection model belongs to the model set by now. Calling setModel() on the table later
    // would install a new one, and this connection would no longer fire.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    // The table is captured as well, because the handler has to tell the lists apart.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, table](int column) { tableViewDidClickTableColumn(table, column); });
    return table;
}

// Builds all widgets once, at the first showView(). The order matters: m_view must exist,
// pageLayout_ comes before any setFrame(), and the observers are added last so that their handlers
// find finished widgets.
void SVDiskViewController::awakeFromNib()
{
    QWidget *view = m_view;
    view->setGeometry(0, 0, kPageWidth, kPageHeight);
    pageLayout_ = new SVDiskPageLayout(view);
    pageLayout_->fillParent();

    bgImgView = new QLabel(view);
    // Takes the page's size at each layout, so the background covers the page at any window size.
    pageLayout_->place(bgImgView, [](const QSize &page) { return QRect(QPoint(0, 0), page); });
    setLabelImage(bgImgView, QStringLiteral("baccolor"));

    titleLabel_ = new QLabel(view);
    titleLabel_->setObjectName(QStringLiteral("diskPageTitle"));
    // Shows the title literally; without it, text that looks like markup would be rendered as
    // such.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(uiFont(kTitlePixels));
    QPalette titlePalette = titleLabel_->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(77, 154, 219));
    titleLabel_->setPalette(titlePalette);
    // Sits 2 points inside the list on both sides: x = 20 + 2 = 22, width = 856 - 4 = 852.
    pageLayout_->place(titleLabel_, belowPageTop(kListFrame.x() + 2, kTitleTop, kListFrame.width() - 4, kTitleHeight));
    auto *rule = new QFrame(view);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    pageLayout_->place(rule, belowPageTop(kListFrame.x(), kRuleTop, kListFrame.width(), 2));

    homeBtn = new SVButton(view);
    scanBtn = new SVButton(view);
    backBtn = new SVButton(view);
    schPartionBtn = new SVButton(view);
    // Scan and Back begin on the same frame; changeLostPartitionTableView() moves them apart when
    // both are needed.
    const std::pair<SVButton *, QRect> buttons[] = {
        {homeBtn, kHomeFrame}, {scanBtn, kFirstButtonFrame}, {backBtn, kFirstButtonFrame}, {schPartionBtn, kSearchFrame}};
    for (const auto &[button, frame] : buttons) {
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
        setFrame(button, frame);
    }
    homeBtn->setText(L("Home"));
    scanBtn->setText(L("Scan"));
    backBtn->setText(L("Back"));
    schPartionBtn->setText(L("Search"));
    setButtonImage(homeBtn, QStringLiteral("home1"), ButtonImageFit::FillFrame);
    setButtonImage(scanBtn, QStringLiteral("scan1"), ButtonImageFit::FillFrame);
    setButtonImage(backBtn, QStringLiteral("back1"), ButtonImageFit::FillFrame);
    setButtonImage(schPartionBtn, QStringLiteral("schpartion1"), ButtonImageFit::FillFrame);

    theChangeView = new QWidget(view);
    setFrame(theChangeView, kListFrame);
    // Read after setFrame() has placed the parent. rect() starts at 0,0, which is what children
    // need, whereas kListFrame is in page coordinates.
    const QRect inside = theChangeView->rect();
    // All four containers get the same area, so showing one has to go with hiding the other three.
    containTableView = new QWidget(theChangeView);
    containdeepTableView = new QWidget(theChangeView);
    containDiskTableView = new QWidget(theChangeView);
    containLostpartitionTableView = new QWidget(theChangeView);
    for (QWidget *container : {containTableView, containdeepTableView, containDiskTableView, containLostpartitionTableView})
        container->setGeometry(inside);

    // Mode 0: partitions, the kind of files to show and the deep-scan option.
    theTableView = makeTable(containTableView, diskInfoController, 0);
    refreshBtn = SVDiskListViews::makeChangeButton(containTableView, QStringLiteral("Refresh Drives"), 0);
    fileKindBox_ = new QComboBox(containTableView);
    fileKindBox_->addItems({QStringLiteral("All Files"), QStringLiteral("Image"), QStringLiteral("Video"),
                            QStringLiteral("Audio"), QStringLiteral("Document"), QStringLiteral("Email"),
                            QStringLiteral("Archive"), QStringLiteral("Miscellaneous")});
    SVDiskListViews::placeInControlRow(fileKindBox_, 130, 140);
    deepCheckBox = new QCheckBox(L("Deep Scan"), containTableView);
    SVDiskListViews::placeInControlRow(deepCheckBox, 290, 110);
    // Toggling the option turns the file system box on or off through actDeepScan().
    connect(deepCheckBox, &QCheckBox::toggled, this, [this] { actDeepScan(); });
    scanFileSystemBox = new QComboBox(containTableView);
    scanFileSystemBox->addItems(fileSystemItems());
    SVDiskListViews::placeInControlRow(scanFileSystemBox, 400, 120);
    // Matches the unchecked Deep Scan box. toggled fires only on a change, so the starting state
    // has to be set by hand.
    scanFileSystemBox->setEnabled(false);

    // Mode 1: disks with their partitions.
    deepTableView = SVDiskListViews::makeOutline(containdeepTableView, deepDiskInfoController);
    auto *outlineCell = new SVImageAndTextCell(deepTableView);
    outlineCell->setWillDisplayCell([this](SVImageAndTextCell &c, const QModelIndex &index) {
        if (const SVDiskInfoNode *node = deepDiskInfoController->nodeFor(index))
            c.setImage(node->partitionIcon);
        imageAndTextFlag = 1;
    });
    deepTableView->setItemDelegateForColumn(0, outlineCell);
    // The outline has a handler of its own, since its nodes are found by model index and not by
    // row number: row 0 exists under every disk.
    connect(deepTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });
    refreshDeepBtn = SVDiskListViews::makeChangeButton(containdeepTableView, QStringLiteral("Refresh Drives"), 0);
    fileTypeBtn = SVDiskListViews::makeChangeButton(containdeepTableView, QStringLiteral("Filter Options"), 130);

    // Mode 2: drives to search, and the session row.
    diskTableView = makeTable(containDiskTableView, lostDrivesController, 2);
    refreshLostPartitionBtn = SVDiskListViews::makeChangeButton(containDiskTableView, QStringLiteral("Refresh Drives"), 0);
    fileSystemBox = new QComboBox(containDiskTableView);
    fileSystemBox->addItems(fileSystemItems());
    SVDiskListViews::placeInControlRow(fileSystemBox, 130, 120);

    // Mode 3: the partitions found.
    lostPartitionTableView = makeTable(containLostpartitionTableView, lostPartitionController, 3);
    rawCheckBox = new QCheckBox(L("Raw Recovery"), containLostpartitionTableView);
    SVDiskListViews::placeInControlRow(rawCheckBox, 0, 120);
    // The filter button of this list follows the box through selectRawRecovery().
    connect(rawCheckBox, &QCheckBox::toggled, this, [this] { selectRawRecovery(); });
    partionFileTypeBtn = SVDiskListViews::makeChangeButton(containLostpartitionTableView, QStringLiteral("Filter Options"), 130);

    // Clears away what belongs to the lost-partition modes. For each mode of the start page
    // showView() then sets all four containers itself.
    containDiskTableView->hide();
    containLostpartitionTableView->hide();
    backBtn->hide();
    bPartitionStarting_ = false;

    buildProgressWindow();
    observeNotifications();
}

// Creates the search sheet and keeps direct pointers to its parts. The parts belong to the sheet,
// so these pointers are good only as long as m_progressWindow is. Without main window services the
// sheet is created with no parent.
void SVDiskViewController::buildProgressWindow()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    auto *sheet = new SVLostPartitionSearchSheet(window ? window->window() : nullptr);
    m_progressWindow = sheet;
    customView = sheet->customView();
    flashView = sheet->flashView();
    movImg = sheet->movImg();
    partitionPercentLabel = sheet->percentLabel();
    partitionProgressor = sheet->progressor();
    cancelSearchButton = sheet->cancelButton();
    connect(cancelSearchButton, &QPushButton::clicked, this, [this] { actCancel(); });
}

// Registers everything under this, the key the destructor removes by. The button notifications say
// nothing about the page they concern, so the mouse handlers check the sender before acting.
void SVDiskViewController::observeNotifications()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, NotificationNames::kOperateFindAPar, [this](const Notification &n) { HandleFindLostPartition(n); });
    nc.addObserver(this, NotificationNames::kOperatePartition, [this](const Notification &n) { partitionProgressHandle(n); });
    nc.addObserver(this, NotificationNames::kDiskMyChangedButtonMouseDowned,
                   [this](const Notification &n) { Disk_MyChangedButtonMouseDownedHandle(n); });
    nc.addObserver(this, NotificationNames::kDiskMyChangedButtonMouseUp,
                   [this](const Notification &n) { Disk_MyChangedButtonMouseUpHandle(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseEntered, [this](const Notification &n) { handleMouseEntered(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseExited, [this](const Notification &n) { handleMouseExited(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseDown, [this](const Notification &n) { handleMouseDown(n); });
}

// Shows the page for one of the three start modes, building it on the first call. Any other mode
// brings the page up but leaves its buttons and list as they were.
void SVDiskViewController::showView(QWidget *parent, ScanType scanType)
{
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setCurrentPage(Page::List);
    parentView_ = parent;
    // m_view is assigned before awakeFromNib(), which hangs every widget below it.
    if (!m_view) {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("diskView"));
        awakeFromNib();
    }
    // Repeated at each showing, so the page matches the parent's present size.
    pageLayout_->fillParent();
    m_view->show();
    m_view->raise();
    if (const QString title = modeTitle(scanType); !title.isEmpty())
        titleLabel_->setText(title);

    switch (scanType) {
    case ScanType::DeletedFiles:
        changePartitionTableView();
        scanBtn->show();
        // An earlier lost-partition list may have left Scan on the second frame; with Back hidden
        // it returns to the first.
        setFrame(scanBtn, kFirstButtonFrame);
        scanBtn->setEnabled(true);
        schPartionBtn->hide();
        refreshBtn->show();
        break;
    case ScanType::Raw:
        changedeepTableView();
        fileTypeBtn->show();
        scanBtn->show();
        setFrame(scanBtn, kFirstButtonFrame);
        scanBtn->setEnabled(true);
        schPartionBtn->hide();
        refreshDeepBtn->show();
        break;
    case ScanType::LostPartitionSearch:
        changeDiskTableView();
        scanBtn->hide();
        schPartionBtn->show();
        setFrame(schPartionBtn, kSearchFrame);
        // Provisional, like the enabling of Scan above: the selection handling in rebuildList()
        // has the last word and disables the button when the list is empty.
        schPartionBtn->setEnabled(true);
        refreshLostPartitionBtn->show();
        break;
    default:
        return;
    }
    // The selection handling reads the mode from SVDiskPageState, not from this argument, so the
    // current mode must already agree with scanType when this runs.
    rebuildList(scanType);
}

// Refills the list after the drives have changed. The partitions found by a search are skipped
// because they are results, not a device list, and before the first showView() there is nothing to
// refill.
void SVDiskViewController::refreshDeviceList(ScanType scanType)
{
    if (!m_view || scanType == ScanType::None || scanType == ScanType::LostPartitionScan)
        return;
    rebuildList(scanType);
}

// Refills the mode's list, selects its first row and runs the selection handling, which a
// model reset alone would skip: an emptied list disables Scan and Search.
void SVDiskViewController::rebuildList(ScanType scanType)
{
    switch (scanType) {
    case ScanType::DeletedFiles:
        diskInfoController->addDeviceList(false);
        selectFirstRow(theTableView);
        tableViewSelectionDidChange();
        break;
    case ScanType::Raw:
        deepDiskInfoController->addDeepDeviceList(true);
        // A reset tree comes back collapsed, which would hide the partitions below their disks.
        deepTableView->expandAll();
        selectFirstRow(deepTableView);
        outlineViewSelectionDidChange();
        break;
    case ScanType::LostPartitionSearch:
        lostDrivesController->addDrives();
        // addDrives() refills the list, so the row leading back to the last search's finds is
        // added again each time, below the drives.
        if (hasPartionSession_) {
            lostDrivesController->addSessionNode();
            lostDrivesController->appendRow(lostDrivesController->sessionNode());
        }
        selectFirstRow(diskTableView);
        tableViewSelectionDidChange();
        break;
    default:
        break;
    }
}

// Goes through pageLayout_ and therefore works only once awakeFromNib() has created it. Calling it
// again for the same widget moves it, as the mode changes do with Scan.
void SVDiskViewController::setFrame(QWidget *widget, const QRect &yUpFrame)
{
    pageLayout_->place(widget, yUpFrame);
}

// Selects row 0 without telling anyone: callers must run the matching selection handler
// afterwards, or the noted index and the buttons stay those of the old row. An empty list ends up
// with no selection.
void SVDiskViewController::selectFirstRow(QAbstractItemView *view)
{
    QItemSelectionModel *selection = view->selectionModel();
    // Keeps the clearing and the new selection from each triggering the handler, the first of them
    // with no row selected.
    const QSignalBlocker blocker(selection);
    view->clearSelection();
    const QModelIndex first = view->model()->index(0, 0);
    if (first.isValid()) {
        selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(first);
    }
    // The view repaints selections in answer to the signals blocked above, so it has to be told
    // here.
    view->viewport()->update();
}

// Serves three tables; the current mode decides which one is read. A selected node notes its
// index, enables the button of its mode and returns. Every other case drops to the end, where Scan
// and Search are both disabled.
void SVDiskViewController::tableViewSelectionDidChange()
{
    if (!m_view)
        return;
    const ScanType mode = SVDiskPageState::currentScanType();
    if (mode == ScanType::DeletedFiles) {
        if (const SVDiskInfoNode *node = diskInfoController->nodeAt(selectedRow(theTableView))) {
            currentSelectDriveNo_ = node->deviceIndex;
            currentNodeStringName_ = node->partitionName;
            scanBtn->setEnabled(true);
            return;
        }
    } else if (mode == ScanType::LostPartitionSearch) {
        if (const SVLostDrivesNode *node = lostDrivesController->nodeAt(selectedRow(diskTableView))) {
            currentSelectDriveNo_ = node->deviceIndex;
            // A running search keeps Search disabled even when a row is chosen. The drive's name
            // is not noted in this mode; switchToMainThreadFinish() asks the device for it.
            schPartionBtn->setEnabled(!bPartitionStarting_);
            // Remembered for actScan(), which reopens the finds for this row and starts no search.
            isSessionRow_ = node->deviceIndex == kSessionRowDeviceIndex;
            return;
        }
    } else if (mode == ScanType::LostPartitionScan) {
        if (const SVLostPartitionNode *node = lostPartitionController->nodeAt(selectedRow(lostPartitionTableView))) {
            // From here on the index counts found partitions, not drives: showFilterOptWindow()
            // looks it up with GetPLostDeviceEnt() in this mode.
            currentSelectDriveNo_ = node->deviceIndex;
            currentNodeStringName_ = node->lostPartitionName;
            scanBtn->setEnabled(true);
            return;
        }
    }
    scanBtn->setEnabled(false);
    schPartionBtn->setEnabled(false);
}

// The counterpart for the disk outline. The filter button follows the selection as well, because
// the filter window needs a device to read its length from.
void SVDiskViewController::outlineViewSelectionDidChange()
{
    if (!m_view)
        return;
    const QModelIndexList rows = deepTableView->selectionModel()->selectedRows();
    // The empty case is tested first, since first() must not be called on an empty list.
    if (const SVDiskInfoNode *node = rows.isEmpty() ? nullptr : deepDiskInfoController->nodeFor(rows.first())) {
        currentSelectDriveNo_ = node->deviceIndex;
        currentNodeStringName_ = node->partitionName;
        scanBtn->setEnabled(true);
        fileTypeBtn->setEnabled(true);
        return;
    }
    scanBtn->setEnabled(false);
    fileTypeBtn->setEnabled(false);
}

// Sorts by the column's identifier, so neither the column position nor the visible heading
// matters. The list of drives to search has no sort, and a click on the check box column is
// ignored.
void SVDiskViewController::tableViewDidClickTableColumn(QTableView *table, int column)
{
    const QString id = table->model()->headerData(column, Qt::Horizontal, kColumnIdentifierRole).toString();
    if (id == QLatin1String("isSelected"))
        return;
    const ScanType mode = SVDiskPageState::currentScanType();
    // Mode and table have to agree before a list is sorted.
    bool sorted = false;
    if (mode == ScanType::DeletedFiles && table == theTableView)
        sorted = SVDiskPageSorter::sortPartitionList(*diskInfoController, id);
    else if (mode == ScanType::LostPartitionScan && table == lostPartitionTableView)
        sorted = SVDiskPageSorter::sortLostPartitionList(*lostPartitionController, id);
    // After a sort the old row number stands for another node. Selecting the first row and running
    // the handler brings currentSelectDriveNo_ back in line with the highlighted row.
    if (sorted) {
        selectFirstRow(table);
        tableViewSelectionDidChange();
    }
    table->viewport()->update();
}

// Like the two methods after it, sets all four containers, so the result does not depend on the
// mode shown before. Back is hidden because it belongs only to the list of found partitions; Scan
// and Search are left to the caller.
void SVDiskViewController::changePartitionTableView()
{
    backBtn->hide();
    containTableView->show();
    containdeepTableView->hide();
    containDiskTableView->hide();
    containLostpartitionTableView->hide();
}

void SVDiskViewController::changedeepTableView()
{
    backBtn->hide();
    containTableView->hide();
    containdeepTableView->show();
    containDiskTableView->hide();
    containLostpartitionTableView->hide();
}

void SVDiskViewController::changeDiskTableView()
{
    backBtn->hide();
    containTableView->hide();
    containdeepTableView->hide();
    containDiskTableView->show();
    containLostpartitionTableView->hide();
}

// Turns the page into the list of found partitions, both for a new search and for reopening the
// last finds. Back takes the first place and Scan moves to its right. It neither clears rows nor
// opens the sheet; actScan() does that for a new search.
void SVDiskViewController::changeLostPartitionTableView()
{
    lostPartitionController->setPartitionIndex(0);
    refreshLostPartitionBtn->hide();
    backBtn->show();
    setFrame(backBtn, kFirstButtonFrame);
    scanBtn->show();
    setFrame(scanBtn, kSecondButtonFrame);
    schPartionBtn->hide();
    partionFileTypeBtn->setEnabled(false);
    containTableView->hide();
    containdeepTableView->hide();
    containDiskTableView->hide();
    containLostpartitionTableView->show();
    // Puts the sheet back to the beginning, so it does not open with the figure of the previous
    // search.
    currentScanPartitionPercent_ = QStringLiteral("0%");
    m_progressWindow->showPercent(currentScanPartitionPercent_, 0);
    changeToFlashView();
    flashView->startFlash();
}

// The animation stands for a search that is moving; changeToMovImage() swaps in the still picture
// while the Stop question is open and once the search has ended.
void SVDiskViewController::changeToFlashView()
{
    m_progressWindow->showAnimation();
}

void SVDiskViewController::changeToMovImage()
{
    m_progressWindow->showStillImage();
}

// The action behind both Scan and Search; the window's mode decides. Deleted-file and raw modes go
// to the results page and start a scan, the session row reopens the last finds, and any other
// drive row starts a new search.
void SVDiskViewController::actScan()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (!app || !window || !m_view)
        return;
    const ScanType mode = window->currentScanType();
    if (mode == ScanType::DeletedFiles || isRawScan(mode)) {
        // Constructed before the resize and the page change, because restore() returns to whatever
        // the window looked like at this moment.
        SVDiskScanWindow scanWindow(*window, *app);
        scanWindow.resizeForScan();
        m_view->hide();
        window->showScanView(mode);
        const int result = app->startScanThread(currentSelectDriveNo_);
        if (result != EngineOk) {
            // The page is put back first, so the alert appears over the list the user started
            // from.
            scanWindow.restore(m_view);
            Panels::showAlert(window->window(), L("The scan of \"%1\" could not start.").arg(currentNodeStringName_)
                                                    + QLatin1Char('\n') + scanStartFailure(result));
        }
    } else if (mode == ScanType::LostPartitionSearch && isSessionRow_) {
        app->setCurrentPage(Page::LostPartitions);
        // Set before the selection handling below, which must read the table of found partitions
        // and not the drive list.
        window->setCurrentScanType(ScanType::LostPartitionScan);
        changeLostPartitionTableView();
        tableViewSelectionDidChange();
    } else if (mode == ScanType::LostPartitionSearch) {
        // The previous finds are dropped, devices as well as rows, before the new search starts,
        // so nothing it reports can mix with them.
        app->ReleaseLostDevice();
        app->setCurrentPage(Page::LostPartitions);
        window->setCurrentScanType(ScanType::LostPartitionScan);
        lostPartitionController->removeAll();
        // Set before the search starts, so that it already holds when actCancel() or the selection
        // handling asks for it.
        bPartitionStarting_ = true;
        app->startScanLostpartitionThread(currentSelectDriveNo_);
        changeLostPartitionTableView();
        // These four stay off during the search, which leaves Cancel in the sheet as the way out.
        // switchToMainThreadFinish() turns Home and Back on again; Scan waits for a selected row.
        homeBtn->setEnabled(false);
        backBtn->setEnabled(false);
        scanBtn->setEnabled(false);
        schPartionBtn->setEnabled(false);
        showProgressWindow();
    }
    window->setZoomButtonEnabled(false);
}

void SVDiskViewController::showProgressWindow()
{
    if (!m_progressWindow)
        return;
    m_progressWindow->show();
}

// Adds one find to the list. The parameter is taken out of the notification first and captured by
// value; the sender then waits until the main thread has added the row.
void SVDiskViewController::HandleFindLostPartition(const Notification &notification)
{
    const CustomParamPtr found = notification.key3();
    runOnMainAndWait([this, found] {
        lostPartitionController->addLostPartition(found);
        // No row stays selected while the list grows. The selection is made once, when the search
        // ends.
        if (lostPartitionTableView)
            lostPartitionTableView->clearSelection();
        // From the first find on, rebuildList() offers the session row.
        if (lostPartitionController->rowCount() > 0)
            hasPartionSession_ = true;
    });
}

// key1 carries the percentage. Only "%1" is replaced in the pattern, so 42 becomes "42%" with the
// last sign kept.
void SVDiskViewController::partitionProgressHandle(const Notification &notification)
{
    const int percent = int(notification.key1());
    runOnMainAndWait([this, percent] {
        currentScanPartitionPercent_ = QStringLiteral("%1%").arg(percent);
        if (m_progressWindow)
            m_progressWindow->showPercent(currentScanPartitionPercent_, percent);
    });
}

// Can be called from the search thread: the page is updated on the main thread, and the caller
// waits for that.
void SVDiskViewController::partitionProgressFinish(int result)
{
    runOnMainAndWait([this, result] { switchToMainThreadFinish(result); });
}

// Ends a search in one of three ways: a failure without finds names the drive and the reason, no
// finds without a failure gives "No partition", and any finds are shown with the first row
// selected, even if the search failed later. A stop by the user does not count as a failure.
void SVDiskViewController::switchToMainThreadFinish(int result)
{
    if (!m_view)
        return;
    // Only the selection handling further down turns Scan on again, and only when there is a row
    // to scan.
    scanBtn->setEnabled(false);
    homeBtn->setEnabled(true);
    backBtn->setEnabled(true);
    if (m_progressWindow)
        m_progressWindow->hide();
    // An actCancel() whose question is still open sees this when it returns and leaves the search
    // parameters alone.
    bPartitionStarting_ = false;
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const bool failed = result != EngineOk && result != EngineStopped;
    if (lostPartitionController->rowCount() == 0 && failed) {
        // A drive that cannot be read is not a drive without lost partitions.
        SVAppServices *app = SVAppServices::GetAppControllor();
        // With no finds, no row could replace the noted index, so it still stands for the drive
        // that was searched.
        IDevice *drive = app ? app->GetPDeviceEnt(currentSelectDriveNo_) : nullptr;
        const QString name = drive ? QString::fromUtf8(drive->GetDriveName()) : QString();
        Panels::showAlert(window ? window->window() : nullptr,
                          L("The scan of \"%1\" could not start.").arg(name) + QLatin1Char('\n') + scanStartFailure(result));
    } else if (lostPartitionController->rowCount() == 0) {
        Panels::showAlert(window ? window->window() : nullptr, QStringLiteral("No partition"), QStringLiteral("Ok"));
    } else {
        // Replaces the drive's index with that of the first found partition, which is what Scan
        // needs next.
        selectFirstRow(lostPartitionTableView);
        tableViewSelectionDidChange();
    }
    changeToMovImage();
}

// Asks whether to stop the running search, which is paused in the meantime. Without a search
// running it does nothing.
void SVDiskViewController::actCancel()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!app || !bPartitionStarting_)
        return;
    // Shared with the search thread: it stays valid while the question is open.
    const std::shared_ptr<CScanparam> sink = app->GetScanParam();
    // Paused before the question opens, so the search is not left running while the user decides.
    if (sink)
        sink->SetPauseScanFlag(1);
    changeToMovImage();
    alert = std::make_unique<SVAlert>(L("stop lostScan"), L("Cancel"), L(" Stop "));
    const int answer = alert->run();
    alert.reset();
    // The question runs a nested event loop: the search may have ended meanwhile.
    if (!bPartitionStarting_ || !sink || app->GetScanParam() != sink)
        return;
    // 1 is the second button, Stop; every other answer continues the search.
    if (answer == 1) {
        // This is just a request. The sheet stays open until the search reports its end and
        // switchToMainThreadFinish() hides it.
        sink->SetStopScanFlag(1);
        return;
    }
    // The pause is lifted and the animation restarted, undoing the two steps taken before the
    // question.
    sink->SetPauseScanFlag(0);
    changeToFlashView();
    flashView->startFlash();
}

// Returns from the found partitions to the list of drives. The user is asked only when there are
// finds. Their rows are not removed here; a new search does that.
void SVDiskViewController::actBack()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (!app || !window)
        return;
    app->CloseDiskHandles();
    if (lostPartitionController->rowCount() > 0) {
        alert = std::make_unique<SVAlert>(L("lost PartitionBack"), L("Cancel"), L(" Back "));
        const int answer = alert->run();
        alert.reset();
        if (answer != 1)
            return;
    }
    diskTableView->clearSelection();
    scanBtn->setEnabled(false);
    refreshBtn->show();
    refreshLostPartitionBtn->show();
    fileTypeBtn->hide();
    app->setCurrentPage(Page::List);
    // Has to precede the final selection handling, which would otherwise look at the found
    // partitions again.
    window->setCurrentScanType(ScanType::LostPartitionSearch);
    schPartionBtn->show();
    setFrame(schPartionBtn, kSearchFrame);
    // Provisional: the last call below disables Search again if no drive row is selected, which is
    // the case after the clearSelection() above.
    schPartionBtn->setEnabled(true);
    scanBtn->hide();
    changeDiskTableView();
    // The index chosen on the lost-partition list is no drive: Search waits for a drive row.
    tableViewSelectionDidChange();
}

// Leaves for the start page. Only the list of found partitions asks first, and only when it has
// rows; the other lists are left at once.
void SVDiskViewController::actHome()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    if (!app || !window)
        return;
    if (app->currentPage() == Page::LostPartitions) {
        app->CloseDiskHandles();
        if (lostPartitionController->rowCount() > 0) {
            alert = std::make_unique<SVAlert>(L("lost PartitionHome"), L("Cancel"), L(" Back "));
            const int answer = alert->run();
            alert.reset();
            if (answer != 1)
                return;
        }
    }
    window->showMainView();
    app->setCurrentPage(Page::Start);
    m_view->hide();
    window->window()->setWindowTitle(QStringLiteral("Kestrune Salvane"));
}

// A sender is disabled while the drives are read again, so it cannot be pressed twice. The mouse
// handler passes null, and then no button changes.
void SVDiskViewController::actRefresh(QWidget *sender)
{
    if (sender)
        sender->setEnabled(false);
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->RefreshDrives();
    if (sender)
        sender->setEnabled(true);
}

void SVDiskViewController::actFilterOpt()
{
    showFilterOptWindow();
}

// Opens the filter window for the selected device and answers 0, or -1 when there is no device or
// its partition data cannot be read. The window controller is created on first use and kept for
// later calls.
int SVDiskViewController::showFilterOptWindow()
{
    if (!filterOptWindowController)
        filterOptWindowController = std::make_shared<SVFilterOptWindowController>();
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const ScanType mode = SVDiskPageState::currentScanType();
    // Stays null in the modes without a filter button. The other two look the same index up in
    // different lists: drives for raw mode, found partitions for the lost-partition list.
    IDevice *device = nullptr;
    if (app && mode == ScanType::Raw)
        device = app->GetPDeviceEnt(currentSelectDriveNo_);
    else if (app && mode == ScanType::LostPartitionScan)
        device = app->GetPLostDeviceEnt(currentSelectDriveNo_);
    if (!device)
        return -1;
    PartitionInfoRecord record;
    // The record starts zeroed, so a field the device does not fill in reads as 0 and not as
    // leftover memory.
    std::memset(&record, 0, sizeof record);
    if (device->GetPartitionInfo(&record) != 0)
        return -1;
    filterOptWindowController->showWindow();
    // The length comes from the device just looked up and is handed over before showView(), so the
    // view is not shown with the length of an earlier device.
    filterOptWindowController->setPartitionLength(record.sectorCount);
    filterOptWindowController->showView();
    return 0;
}

// Gives both filter buttons the picture of a released button, the same one the mouse-up handler
// sets.
void SVDiskViewController::changeButtonState()
{
    SVDiskListViews::setChangeButtonImage(fileTypeBtn, QStringLiteral("current1"));
    SVDiskListViews::setChangeButtonImage(partionFileTypeBtn, QStringLiteral("current1"));
}

// The file system choice applies only to a deep scan, so the box is usable only while that option
// is checked.
void SVDiskViewController::actDeepScan()
{
    scanFileSystemBox->setEnabled(deepCheckBox->isChecked());
}

// Without raw recovery the filter button of the found partitions is off, and the mouse handler
// then ignores a press on it.
void SVDiskViewController::selectRawRecovery()
{
    partionFileTypeBtn->setEnabled(rawCheckBox->isChecked());
}

// False for null as well, so the handlers can pass a sender on without testing it and use it once
// this has answered true.
bool SVDiskViewController::isPageButton(const QObject *object) const
{
    return object && (object == homeBtn || object == scanBtn || object == backBtn || object == schPartionBtn);
}

// The same test for the small buttons below the lists: two open the filter window, three refresh
// the drives.
bool SVDiskViewController::isChangeButton(const QObject *object) const
{
    return object
        && (object == fileTypeBtn || object == partionFileTypeBtn || object == refreshBtn || object == refreshDeepBtn
            || object == refreshLostPartitionBtn);
}

namespace {

// Gives the picture name without its state digit: "home" becomes "home1" at rest and "home2" under
// the mouse. Everything unknown counts as Search, so callers check isPageButton() first.
QString imageBaseName(const QObject *button, const SVDiskViewController &page)
{
    if (button == page.homeBtn)
        return QStringLiteral("home");
    if (button == page.scanBtn)
        return QStringLiteral("scan");
    if (button == page.backBtn)
        return QStringLiteral("back");
    return QStringLiteral("schpartion");
}

} // namespace

void SVDiskViewController::handleMouseEntered(const Notification &notification)
{
    auto *button = notification.sender<SVButton>();
    if (!isPageButton(button) || !button->isEnabled())
        return;
    setButtonImage(button, imageBaseName(button, *this) + QLatin1Char('2'), ButtonImageFit::FillFrame);
}

// Unlike the other two handlers it does not ask whether the button is enabled. A button disabled
// while the mouse was over it would otherwise keep its highlighted picture.
void SVDiskViewController::handleMouseExited(const Notification &notification)
{
    auto *button = notification.sender<SVButton>();
    if (!isPageButton(button))
        return;
    setButtonImage(button, imageBaseName(button, *this) + QLatin1Char('1'), ButtonImageFit::FillFrame);
}

// The action runs on the press, not on the release. The resting picture is set first, because the
// action may hide the page or open a question before it returns.
void SVDiskViewController::handleMouseDown(const Notification &notification)
{
    auto *button = notification.sender<SVButton>();
    if (!isPageButton(button) || !button->isEnabled())
        return;
    setButtonImage(button, imageBaseName(button, *this) + QLatin1Char('1'), ButtonImageFit::FillFrame);
    pressButton(button);
}

// Scan and Search both end in actScan(), which tells them apart by the mode.
void SVDiskViewController::pressButton(SVButton *button)
{
    if (button == homeBtn)
        actHome();
    else if (button == backBtn)
        actBack();
    else
        actScan();
}

void SVDiskViewController::Disk_MyChangedButtonMouseDownedHandle(const Notification &notification)
{
    auto *button = notification.sender<SVChangeBtn>();
    if (!isChangeButton(button))
        return;
    SVDiskListViews::setChangeButtonImage(button, QStringLiteral("Down1"));
    // The filter buttons act only while enabled. The remaining three share one action, since
    // refreshing the drives does not depend on the list the button belongs to.
    if (button == fileTypeBtn || button == partionFileTypeBtn) {
        if (button->isEnabled())
            actFilterOpt();
    } else {
        actRefresh(nullptr);
    }
}

// Only restores the picture; the work was already done on the press.
void SVDiskViewController::Disk_MyChangedButtonMouseUpHandle(const Notification &notification)
{
    auto *button = notification.sender<SVChangeBtn>();
    if (isChangeButton(button))
        SVDiskListViews::setChangeButtonImage(button, QStringLiteral("current1"));
}
