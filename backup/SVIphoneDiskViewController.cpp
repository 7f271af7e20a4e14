#include "backup/SVIphoneDiskViewController.h"

#include "backup/SVIphoneDeviceArrayController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "backup/SVIphoneNotify.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Panels.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVImageAndTextCell.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>

#include <atomic>
#include <system_error>
#include <thread>

bool bNameFlag = false;
bool bDateFlag = false;
bool bSerialNumFlag = false;

namespace {

constexpr int kScanWidth = 896;
constexpr int kScanHeight = 583;
constexpr int kRowHeight = 44;
constexpr int kScanButtonWidth = 150;
constexpr int kScanButtonHeight = 120;
constexpr int kTableTop = 66;
constexpr int kHintInset = 20;
constexpr qreal kHintRadius = 8;

std::atomic<int> enumerationThreads{0};

// Transparent, with a rounded band 20 in from every edge, black at 60 %.
QPixmap hintImage(const QSize &size)
{
    // Drawn in the pixmap's own format: no conversion afterwards.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF band = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kHintInset, kHintInset, -kHintInset, -kHintInset);
    if (!band.isEmpty()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(band, kHintRadius, kHintRadius);
        painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.6f));
    }
    return QPixmap::fromImage(std::move(image));
}

bool compareTexts(const QString &a, const QString &b, bool descending)
{
    const int order = QString::compare(a, b, Qt::CaseSensitive);
    return descending ? order > 0 : order < 0;
}

} // namespace

// What an enumeration thread knows of the page that started it. The link is read, and the
// page dereferenced, on the main thread only; the page clears the link when it goes.
struct SVIphoneDiskViewController::EnumerationRun
{
    std::shared_ptr<SVIphoneDiskViewController *> link;
    const SVIphoneDiskViewController *owner = nullptr;
    quint64 number = 0;

    SVIphoneDiskViewController *current() const
    {
        SVIphoneDiskViewController *page = *link;
        return page && page->m_enumeration == number ? page : nullptr;
    }
};

namespace {
// The enumeration the running thread belongs to; the library posts on that thread.
thread_local const void *currentEnumeration = nullptr;
}

SVIphoneDiskViewController::SVIphoneDiskViewController()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    nc.addObserver(this, NotificationNames::kOperateIphoneDevice,
                   [owner = this](const Notification &n) { handleFindIphoneDevice(owner, n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseEntered, [this](const Notification &n) { handleMouseEntered(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseExited, [this](const Notification &n) { handleMouseExited(n); });
    nc.addObserver(this, NotificationNames::kMybuttonMouseDown, [this](const Notification &n) { handleMouseDown(n); });
}

SVIphoneDiskViewController::~SVIphoneDiskViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    *m_link = nullptr;
    delete EnterPasswordModel;
}

int SVIphoneDiskViewController::runningEnumerations()
{
    return enumerationThreads;
}

void SVIphoneDiskViewController::showView(QWidget *parent)
{
    parentView_ = parent;
    if (!m_view)
        awakeFromNib();
    m_view->show();
    // A hint left from an earlier empty enumeration would cover the new list.
    pBackupHint->hide();
    pBackupHintStr->hide();
    deviceArrayController->removeAllObjects();
    tableViewSelectionDidChange();

    const SVAppServices *app = SVAppServices::GetAppControllor();
    iPhoneLibInterface *library = app ? app->GetPiPhoneLibInterface() : nullptr;
    EnumerationRun run{m_link, this, ++m_enumeration};
    findDeviceThread = true;
    ++enumerationThreads;
    try {
        std::thread([run, library] { findiPhoneDeviceThread(run, library); }).detach();
    } catch (const std::system_error &) {
        // No thread: the list stays empty and says so.
        --enumerationThreads;
        handleFindIphoneDeviceFinishOnMainThread();
    }
}

void SVIphoneDiskViewController::awakeFromNib()
{
    m_view = new QWidget(parentView_);
    m_view->setObjectName(QStringLiteral("iPhoneDiskView"));
    const QSize size = parentView_ ? parentView_->size() : QSize(kScanWidth - 32, 403);
    m_view->setGeometry(QRect(QPoint(0, 0), size));
    const int width = size.width();
    const int height = size.height();

    DiskTop = makeLabel(m_view, uiFont(18), L("WizardTop"), QRect(0, 0, width, 26));
    QPalette topPalette = DiskTop->palette();
    topPalette.setColor(QPalette::WindowText, QColor(77, 154, 219));
    DiskTop->setPalette(topPalette);
    DiskBottom = makeLabel(m_view, uiFont(11), L("WizardBottom"), QRect(0, 28, width, 34));
    DiskBottom->setWordWrap(true);
    DiskBottom->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QRect tableFrame(0, kTableTop, width - kScanButtonWidth - 16, height - kTableTop);
    deviceArrayController = new SVIphoneDeviceArrayController(this);
    deviceArrayController->setNDeviceCount(0);
    deviceTableView = new QTableView(m_view);
    deviceTableView->setObjectName(QStringLiteral("deviceTableView"));
    deviceTableView->setGeometry(tableFrame);
    deviceTableView->setModel(deviceArrayController);
    deviceTableView->setAlternatingRowColors(true);
    deviceTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    deviceTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    deviceTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    deviceTableView->setShowGrid(false);
    deviceTableView->setWordWrap(false);
    deviceTableView->verticalHeader()->hide();
    deviceTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    deviceTableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = deviceTableView->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    // Wide enough for a full date and a long model name at 11 points; the last column stretches.
    const int columnWidths[] = {130, 130, 100, 130, 80};
    for (int column = 0; column < int(std::size(columnWidths)); ++column)
        header->resizeSection(column, columnWidths[column]);

    auto *nameCell = new SVImageAndTextCell(deviceTableView);
    nameCell->setInBackupListTable(true);
    nameCell->setWillDisplayCell([this](SVImageAndTextCell &cell, const QModelIndex &index) {
        const SVIphoneDeviceNodePtr node = deviceArrayController->objectAtRow(index.row());
        cell.setImage(node ? node->imgDeviceIcon() : QPixmap());
        imageAndTextFlag = 1;
    });
    deviceTableView->setItemDelegateForColumn(SVIphoneDeviceArrayController::ColumnName, nameCell);

    connect(deviceTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { tableView_didClickTableColumn(column); });
    connect(header, &QHeaderView::sectionMoved, this,
            [this](int, int fromVisual, int toVisual) { columnMoved(fromVisual, toVisual); });
    connect(deviceTableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { actDoubleScan(index.row(), index.column()); });

    scanBtn = new SVButton(m_view);
    scanBtn->setObjectName(QStringLiteral("scanBtn"));
    scanBtn->setFlat(true);
    scanBtn->setGeometry(width - kScanButtonWidth, height - kScanButtonHeight, kScanButtonWidth, kScanButtonHeight);
    setScanImage(QStringLiteral("itunescan1"));
    scanBtn->setEnabled(false);

    pBackupHint = new QLabel(m_view);
    pBackupHint->setGeometry(tableFrame);
    pBackupHint->hide();
    pBackupHintStr = makeLabel(m_view, uiFont(18), QString(), tableFrame);
    pBackupHintStr->setAlignment(Qt::AlignCenter);
    QPalette hintPalette = pBackupHintStr->palette();
    hintPalette.setColor(QPalette::WindowText, Qt::white);
    pBackupHintStr->setPalette(hintPalette);
    pBackupHintStr->hide();

    buildPasswordWindow();
}

void SVIphoneDiskViewController::buildPasswordWindow()
{
    EnterPasswordModel = new QDialog;
    EnterPasswordModel->setWindowTitle(L("EnterPasswordTitle"));
    EnterPasswordModel->setFixedSize(380, 150);
    PasswrodLable1 = makeLabel(EnterPasswordModel, uiFont(12), L("EnterPasswordLabel1"), QRect(20, 16, 340, 20));
    PasswrodLable2 = makeLabel(EnterPasswordModel, uiFont(12), L("EnterPasswordLabel2"), QRect(20, 52, 80, 22));
    pPasswordEdit = new QLineEdit(EnterPasswordModel);
    pPasswordEdit->setEchoMode(QLineEdit::Password);
    pPasswordEdit->setGeometry(100, 52, 260, 22);
    pBtnHelp = new QPushButton(QStringLiteral("?"), EnterPasswordModel);
    pBtnHelp->setToolTip(L("EnterPasswordHelp"));
    pBtnHelp->setGeometry(20, 104, 26, 26);
    pBtnCancel = new QPushButton(L("EnterPasswordCancel"), EnterPasswordModel);
    pBtnCancel->setGeometry(188, 104, 84, 26);
    pBtnOK = new QPushButton(L("EnterPasswordOK"), EnterPasswordModel);
    pBtnOK->setGeometry(280, 104, 84, 26);
    pBtnOK->setEnabled(false);
}

void SVIphoneDiskViewController::findiPhoneDeviceThread(const EnumerationRun &run, iPhoneLibInterface *library)
{
    if (library) {
        currentEnumeration = &run;
        std::unique_ptr<InotifyObj> sink = std::make_unique<SVIphoneNotify>();
        library->EnumerateBackups(sink.get());
        sink.reset();
        currentEnumeration = nullptr;
    }
    runOnMainAndWait([&run] {
        if (SVIphoneDiskViewController *page = run.current())
            page->handleFindIphoneDeviceFinishOnMainThread();
    });
    --enumerationThreads;
}

void SVIphoneDiskViewController::handleFindIphoneDevice(const SVIphoneDiskViewController *observer,
                                                        const Notification &notification)
{
    const auto *run = static_cast<const EnumerationRun *>(currentEnumeration);
    if (!run || run->owner != observer)
        return;
    const CustomParamPtr param = notification.key3();
    // The library waits inside its callback until the entry is in the list.
    runOnMainAndWait([run, &param] {
        if (SVIphoneDiskViewController *page = run->current())
            page->handleIphoneDeviceOnMainThread(param);
    });
}

void SVIphoneDiskViewController::handleIphoneDeviceOnMainThread(const CustomParamPtr &param)
{
    deviceArrayController->addIphoneDevice(param);
}

void SVIphoneDiskViewController::handleFindIphoneDeviceFinishOnMainThread()
{
    findDeviceThread = false;
    if (!m_view)
        return;
    if (!deviceArrayController->arrangedObjects().isEmpty()) {
        strSortColumn.clear();
        selectFirstRow();
        return;
    }
    pBackupHintStr->setText(L("No iTunes Backup"));
    pBackupHint->setPixmap(hintImage(pBackupHint->size()));
    pBackupHint->show();
    pBackupHintStr->show();
    pBackupHintStr->raise();
}

void SVIphoneDiskViewController::selectFirstRow()
{
    deviceTableView->clearSelection();
    if (deviceArrayController->rowCount() > 0)
        deviceTableView->selectRow(0);
    tableViewSelectionDidChange();
}

void SVIphoneDiskViewController::tableViewSelectionDidChange()
{
    scanBtn->setEnabled(deviceTableView->selectionModel()->hasSelection());
}

void SVIphoneDiskViewController::tableView_didClickTableColumn(int column)
{
    const QString identifier = SVIphoneDeviceArrayController::columnIdentifier(column);
    bool *flag = nullptr;
    const QString &(SVIphoneDeviceNode::*key)() const = nullptr;
    switch (column) {
    case SVIphoneDeviceArrayController::ColumnName:
        flag = &bNameFlag;
        key = &SVIphoneDeviceNode::strDeviceName;
        break;
    case SVIphoneDeviceArrayController::ColumnDate:
        flag = &bDateFlag;
        key = &SVIphoneDeviceNode::strDeviceBackTime;
        break;
    case SVIphoneDeviceArrayController::ColumnSerialNumber:
        flag = &bSerialNumFlag;
        key = &SVIphoneDeviceNode::strDeviceSerialNum;
        break;
    default:
        break;
    }
    if (flag) {
        if (strSortColumn == identifier)
            *flag = !*flag;
        const bool descending = *flag;
        deviceArrayController->sortContent([key, descending](const SVIphoneDeviceNode &a, const SVIphoneDeviceNode &b) {
            return compareTexts((a.*key)(), (b.*key)(), descending);
        });
        strSortColumn = identifier;
    }
    selectFirstRow();
}

bool SVIphoneDiskViewController::isColumnMoveRefused(int fromVisual, int toVisual)
{
    return fromVisual <= 2 || toVisual <= 2;
}

void SVIphoneDiskViewController::columnMoved(int fromVisual, int toVisual)
{
    if (m_undoingColumnMove || !isColumnMoveRefused(fromVisual, toVisual))
        return;
    m_undoingColumnMove = true;
    deviceTableView->horizontalHeader()->moveSection(toVisual, fromVisual);
    m_undoingColumnMove = false;
}

void SVIphoneDiskViewController::actDoubleScan(int row, int column)
{
    if (row >= 0 && column >= 0)
        actScan();
}

void SVIphoneDiskViewController::actScan()
{
    const QModelIndexList rows = deviceTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const SVIphoneDeviceNodePtr node = deviceArrayController->objectAtRow(rows.first().row());
    if (!node)
        return;
    if (node->bIsEncryption()) {
        Panels::showAlert(m_view->window(), QStringLiteral("NOSupportEncrypte"), QStringLiteral("Close"));
        return;
    }
    SVMainWindowServices *mainWindowController = SVAppServices::mainWindowServices();
    QMainWindow *window = mainWindowController ? mainWindowController->window() : nullptr;
    if (!window)
        return;

    // The window takes the scan size with its lower-left corner kept, and cannot be resized.
    QWidget *content = mainWindowController->contentView();
    const QPoint bottomLeft = window->frameGeometry().bottomLeft();
    content->hide();
    content->setFixedSize(kScanWidth, kScanHeight);
    content->show();
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    window->layout()->activate();
    window->move(bottomLeft.x(), bottomLeft.y() - window->frameGeometry().height() + 1);

    m_view->hide();
    handleScanDev();
    mainWindowController->showIPhoneScanView();
}

void SVIphoneDiskViewController::handleScanDev()
{
    const QModelIndexList rows = deviceTableView->selectionModel()->selectedRows();
    const SVIphoneDeviceNodePtr node = rows.isEmpty() ? nullptr : deviceArrayController->objectAtRow(rows.first().row());
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!node || !app)
        return;
    // Kept first: the browser and the record intake read it as soon as the scan runs.
    pScanDeviceNode = node;
    app->scaniPhoneDev(node);
}

void SVIphoneDiskViewController::setScanImage(const QString &name)
{
    const QPixmap pixmap = Bundle::pixmapNamed(name);
    scanBtn->setIcon(QIcon(pixmap));
    scanBtn->setIconSize(pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize());
}

void SVIphoneDiskViewController::handleMouseEntered(const Notification &notification)
{
    if (scanBtn && notification.senderObject() == scanBtn && scanBtn->isEnabled())
        setScanImage(QStringLiteral("itunescan2"));
}

void SVIphoneDiskViewController::handleMouseExited(const Notification &notification)
{
    if (scanBtn && notification.senderObject() == scanBtn)
        setScanImage(QStringLiteral("itunescan1"));
}

void SVIphoneDiskViewController::handleMouseDown(const Notification &notification)
{
    if (!scanBtn || notification.senderObject() != scanBtn || !scanBtn->isEnabled())
        return;
    setScanImage(QStringLiteral("itunescan2"));
    actScan();
}
