/*
 * Builds the scan-options dialog on first use and keeps a partition's sector range in step between
 * the bar's handles and the two text fields. The range arithmetic sits in the SVSectorRange base;
 * handle drags arrive as notifications and typing as field signals, and both end by redrawing the
 * selection. An opening goes showWindow, setPartitionLength, showView, because the later two
 * return at once while no dialog exists. The start command raises scanParamFlag around the disk
 * page's scan command, and closing puts the type tree and button back to their defaults.
 */
#include "disk/SVFilterOptWindowController.h"

#include "disk/CDragButton.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVFileInfoController.h"
#include "disk/SVFileTypeOutline.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/Panels.h"
#include "ui/SVAppServices.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The bar's box: its bounds less 2 are the bar's pixels (500, one pixel per 1/500 of the partition).
constexpr int kDragBoxWidth = 502;

// Null when there are no main window services, so callers test the result before using the page.
SVDiskViewController *diskPage()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    return window ? window->GetDiskViewController() : nullptr;
}

} // namespace

SVFilterOptWindowController::SVFilterOptWindowController() = default;

// The observer goes first, so no drag notification can reach the handler once its widgets are
// deleted. m_mainWindow is a QPointer: if the parent window has already destroyed the dialog it
// reads null and the delete does nothing.
SVFilterOptWindowController::~SVFilterOptWindowController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_mainWindow;
}

QDialog *SVFilterOptWindowController::mainWindow() const
{
    return m_mainWindow;
}

// Makes sure the widgets exist but shows nothing; showView puts the dialog on screen.
void SVFilterOptWindowController::showWindow()
{
    if (!m_mainWindow)
        awakeFromNib();
}

void SVFilterOptWindowController::awakeFromNib()
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    m_mainWindow = new QDialog(window ? window->window() : nullptr);
    m_mainWindow->setWindowTitle(L("Filter Options"));
    m_mainWindow->setWindowModality(Qt::WindowModal);

    auto *header = new QHBoxLayout;
    auto *filterImageView = new QLabel(m_mainWindow);
    filterImageView->setPixmap(Bundle::pixmapNamed(QStringLiteral("partitionImg")));
    partitionName = new QLabel(m_mainWindow);
    // A partition name that contains markup is shown as typed instead of being rendered as rich
    // text.
    partitionName->setTextFormat(Qt::PlainText);
    partitionName->setFont(uiFont(QStringLiteral("Lucida Grande"), 13, true));
    header->addWidget(filterImageView);
    header->addWidget(partitionName, 1);

    infoText = new QLabel(L("select Region"), m_mainWindow);
    infoText->setWordWrap(true);

    tabView = new QTabWidget(m_mainWindow);
    // makeTypeTab runs before scanButton is created, which is why its scanEnabledChanged handler
    // tests the button for null.
    tabView->addTab(makeTypeTab(), L("File Types"));

    scanButton = new QPushButton(L("Start Scan"), m_mainWindow);
    auto *cancelButton = new QPushButton(L("Cancel"), m_mainWindow);
    connect(scanButton, &QPushButton::clicked, this, &SVFilterOptWindowController::clickStartScan);
    connect(cancelButton, &QPushButton::clicked, this, &SVFilterOptWindowController::clickCancell);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(scanButton);

    auto *layout = new QVBoxLayout(m_mainWindow);
    layout->addLayout(header);
    layout->addWidget(infoText);
    layout->addWidget(makeRangeBox());
    layout->addWidget(tabView, 1);
    layout->addLayout(buttons);
    m_mainWindow->resize(560, 560);
    // Return in a sector field must not start a scan.
    for (QPushButton *button : m_mainWindow->findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // scanButton exists by now, so a change the outline reports while the tree fills has a button
    // to act on.
    fileInfoController->addNode();
    tabView->setCurrentIndex(0);

    // Registered last, since the handler writes to the bar and both sector fields, which
    // makeRangeBox has created by this point.
    NotificationCenter::defaultCenter().addObserver(this, NotificationNames::kMoveViewControl,
                                                    [this](const Notification &n) { HandleDragButton(n); });
}

QWidget *SVFilterOptWindowController::makeRangeBox()
{
    auto *box = new QWidget(m_mainWindow);
    selectRegion = new QLabel(L("Scan region"), box);
    selectRegion->setFont(uiFont(QStringLiteral("Lucida Grande"), 13, true));

    dragBox = new QWidget(box);
    dragBox->setFixedSize(kDragBoxWidth, CDragButton::g_dragHight);
    // With a box of 502 the limits are 0 and 500. They are set before whole is computed from them,
    // so both bar buttons start 500 wide.
    setBarLimits(0, float(dragBox->width() - 2));
    const QRectF whole(0, 0, m_maxRightX - m_minLeftX, CDragButton::g_dragHight);
    // The fixed background is created first. Qt stacks later siblings on top, so the draggable
    // selection with the same starting frame lies over it.
    bgButton = new CDragButton(whole, dragBox);
    bgButton->bNeedDrag = false;
    dragButton = new CDragButton(whole, dragBox);

    startSectorText = new QLineEdit(box);
    endSectorText = new QLineEdit(box);
    // textEdited fires for typing but not for setText, so the corrections written back by
    // showSectors and controlTextDidChange do not call this handler again.
    connect(startSectorText, &QLineEdit::textEdited, this, [this](const QString &text) { controlTextDidChange(0, text); });
    connect(endSectorText, &QLineEdit::textEdited, this, [this](const QString &text) { controlTextDidChange(1, text); });
    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(L("Start sector:"), box));
    fields->addWidget(startSectorText, 1);
    fields->addSpacing(12);
    fields->addWidget(new QLabel(L("End sector:"), box));
    fields->addWidget(endSectorText, 1);

    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(selectRegion);
    layout->addWidget(dragBox, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    return box;
}

QWidget *SVFilterOptWindowController::makeTypeTab()
{
    auto *tab = new QWidget;
    // The outline gets a bare pointer to this model. The destructor deletes the dialog, and the
    // outline with it, before this member is released, so the model outlives its view.
    fileInfoController = std::make_shared<SVFileInfoController>();
    m_outline = new SVFileTypeOutline(fileInfoController.get(), tab);
    connect(m_outline, &SVFileTypeOutline::scanEnabledChanged, this, [this](bool enabled) {
        if (scanButton)
            scanButton->setEnabled(enabled);
    });

    auto *markAll = new QPushButton(L("Select All"), tab);
    auto *select = new QPushButton(L("Select"), tab);
    auto *unselect = new QPushButton(L("Unselect"), tab);
    connect(markAll, &QPushButton::clicked, m_outline, &SVFileTypeOutline::MarkAll);
    connect(select, &QPushButton::clicked, m_outline, &SVFileTypeOutline::Select);
    connect(unselect, &QPushButton::clicked, m_outline, &SVFileTypeOutline::Unselect);
    auto *commands = new QHBoxLayout;
    commands->addWidget(markAll);
    commands->addStretch();
    commands->addWidget(select);
    commands->addWidget(unselect);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_outline->view(), 1);
    layout->addLayout(commands);
    return tab;
}

// Starts a new range for the partition just chosen: the base class computes the sectors and the
// bar position, then the fields and the bar are drawn from them. Does nothing until showWindow has
// built the widgets.
void SVFilterOptWindowController::setPartitionLength(int64_t sectors)
{
    if (!m_mainWindow)
        return;
    if (const SVDiskViewController *page = diskPage())
        partitionName->setText(page->currentNodeStringName());
    const BarSelection bar = SVSectorRange::setPartitionLength(sectors);
    showSectors();
    placeSelection(bar);
}

void SVFilterOptWindowController::showSectors()
{
    startSectorText->setText(QString::number(startScanSector));
    endSectorText->setText(QString::number(endScanSector));
}

// Stores the handle positions in the button as well as moving its frame, for changes that did not
// come from dragging.
void SVFilterOptWindowController::placeSelection(const BarSelection &bar)
{
    dragButton->m_leftX = bar.left;
    dragButton->m_rightX = bar.right;
    dragButton->setFrame(QRectF(bar.left, 0, bar.right - bar.left, CDragButton::g_dragHight));
}

// Turns dragged handle positions into sectors. A key absent from userInfo reads as 0. Unlike
// placeSelection, this moves the frame and leaves the button's m_leftX and m_rightX alone.
void SVFilterOptWindowController::HandleDragButton(const Notification &notification)
{
    if (!dragButton)
        return;
    const BarSelection bar = handlesMoved(notification.userInfo.value(QStringLiteral("LeftX")).toFloat(),
                                          notification.userInfo.value(QStringLiteral("RightX")).toFloat());
    showSectors();
    dragButton->setFrame(QRectF(bar.left, 0, bar.right - bar.left, CDragButton::g_dragHight));
}

void SVFilterOptWindowController::controlTextDidChange(int tag, const QString &text)
{
    if (tag != 0 && tag != 1)
        return;
    // The base class judges the typed text. It fills shown when the edited field must display
    // something else; the other field is not rewritten, and the bar is placed in either case.
    const Typed typed = tag == 0 ? startTyped(text) : endTyped(text);
    if (typed.shown)
        (tag == 0 ? startSectorText : endSectorText)->setText(*typed.shown);
    placeSelection(typed.bar);
}

// Blocks until the window is closed. A real click on Start Scan runs clickStartScan inside that
// time, so the reset below comes after the scan command and cannot wipe the checks it reads.
void SVFilterOptWindowController::showView()
{
    if (!m_mainWindow)
        return;
    // Tests answer with the button that ends the window while it is on show.
    if (const std::optional<int> answer = Panels::runWindow(m_mainWindow, {L("Cancel"), L("Start Scan")})) {
        // Index 1 is Start Scan in the list above. With the button disabled that answer counts as
        // Cancel, as a user could not have clicked it.
        if (*answer == 1 && scanButton->isEnabled())
            clickStartScan();
        else
            clickCancell();
    }
    resetAfterClosing();
}

// Gives the next opening the same starting point whatever was picked in this one. The sector range
// is not touched here; setPartitionLength renews it.
void SVFilterOptWindowController::resetAfterClosing()
{
    tabView->setCurrentIndex(0);
    fileInfoController->checkAll();
    m_outline->selectFirstRow();
    scanButton->setEnabled(true);
}

void SVFilterOptWindowController::clickStartScan()
{
    m_mainWindow->done(QDialog::Accepted);
    SVDiskViewController *page = diskPage();
    // The flag covers just the actScan call, so the scan command sees it raised and any scan
    // started later does not. It is lowered before the page updates its buttons.
    scanParamFlag = true;
    if (page)
        page->actScan();
    scanParamFlag = false;
    if (page)
        page->changeButtonState();
}

void SVFilterOptWindowController::clickCancell()
{
    m_mainWindow->done(QDialog::Rejected);
}
