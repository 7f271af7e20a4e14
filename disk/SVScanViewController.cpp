// The results page's frame: construction, layout, columns by mode, view switching, clearing,
// folder icons, buttons and the notification registry.
#include "disk/SVScanViewController.h"

#include "disk/SVDeepFSFilesController.h"
#include "disk/SVDelFSFilesController.h"
#include "disk/SVDiskRecovery.h"
#include "disk/SVFilterRebuild.h"
#include "disk/SVPredicateEditor.h"
#include "disk/SVResultFilter.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVResultsMenu.h"
#include "disk/SVResultsSorter.h"
#include "disk/SVListPreview.h"
#include "disk/SVPreview.h"
#include "disk/SVThumbPages.h"
#include "disk/SVCoverFlow.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanChecks.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanProgress.h"
#include "disk/SVScanResultSave.h"
#include "disk/SVResultsColumns.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/PreferenceFile.h"
#include "ui/ControlFaces.h"
#include "ui/FlashView.h"
#include "ui/SVAlert.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVCheckCell.h"
#include "ui/SVCoverFlowView.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVMovView.h"
#include "ui/SVPDFView.h"
#include "ui/SVProgressView.h"
#include "ui/SVSearchField.h"
#include "ui/SVTextView.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>


namespace {

constexpr int kPageWidth = 896;
constexpr int kPageHeight = 586;
constexpr int kTopBarHeight = 40;
constexpr int kContentHeight = 483;
constexpr int kEditorHeight = 29;
constexpr int kBottomBarHeight = kPageHeight - kTopBarHeight - kContentHeight;
// The tree starts at the narrowest its divider allows (a fifth of the window): the list needs
// the room for its dates and names.
constexpr int kTreeWidth = kPageWidth / 5 + 1;
constexpr int kSegmentWidth = 36;
constexpr int kSegmentHeight = 24;

// The split limit of raw folders: "MaxNum" of the preference file's first dictionary.
int preferredSplitLimit()
{
    const QVariantList prefs = PreferenceFile::read().toList();
    const int limit = prefs.isEmpty() ? 0 : prefs.first().toMap().value(QStringLiteral("MaxNum")).toInt();
    return limit > 0 ? limit : 500;
}

} // namespace

SVScanViewController::SVScanViewController()
    : leftTreeController_(std::make_shared<SVLeftTreeController>()),
      rightTableController_(std::make_shared<SVRightTableController>())
{
    leftTreeController_->setPage(this);
    checks_ = std::make_unique<SVScanChecks>(this);
    recovery_ = std::make_unique<SVDiskRecovery>(this);
    resultSave_ = std::make_unique<SVScanResultSave>(this);
    sorter_ = std::make_unique<SVResultsSorter>(this);
    menu_ = std::make_unique<SVResultsMenu>(this);
    progress_ = std::make_unique<SVScanProgress>(*this);
    listPreview_ = std::make_unique<SVListPreview>(*this);
    previewer_ = std::make_unique<SVPreview>();
    leftTreeController_->setCheckHandler([this](SVScanInfoTreeNode *folder) {
        return checks_->outlineViewSetObjectValue(QStringLiteral("nodeName"), folder);
    });
    rightTableController_->setCheckHandler([this](int row) { return checks_->clickCheckBox(row); });
    unSelectImage_ = Bundle::imageNamed(QStringLiteral("unselected.png"));
    selectImage_ = Bundle::imageNamed(QStringLiteral("selected.png"));
    someSelectImage_ = Bundle::imageNamed(QStringLiteral("selectedSome.png"));
    observeNotifications();
}

SVScanViewController::~SVScanViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_view;
}

void SVScanViewController::observeNotifications()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    const auto on = [&](const QString &name, void (SVScanViewController::*handler)(const Notification &)) {
        nc.addObserver(this, name, [this, handler](const Notification &n) { (this->*handler)(n); });
    };
    on(NotificationNames::kCancledOrBmarkedAllArray, &SVScanViewController::CancledBmarkedAllArrayHandle);
    on(NotificationNames::kThumSelectShowButton, &SVScanViewController::ThumSelectShowButtonHandle);
    on(NotificationNames::kMyChangedButtonMouseDowned, &SVScanViewController::MyChangedButtonMouseDownedHandle);
    on(NotificationNames::kMyChangedButtonMouseUp, &SVScanViewController::MyChangedButtonMouseUpHandle);
    on(NotificationNames::kOperateFindFile, &SVScanViewController::ThreadHandleFindFile);
    on(NotificationNames::kOperateProgress, &SVScanViewController::ScanProgressHandle);
    on(NotificationNames::kOperateScanSector, &SVScanViewController::ScanSectorHandle);
    on(NotificationNames::kOperateSaveScan, &SVScanViewController::handleSaveScanInfoProgress);
    on(NotificationNames::kPressEnterKey, &SVScanViewController::HandleFilterFiles);
    nc.addObserver(this, NotificationNames::kScanStartToRefreshView, [](const Notification &) {});
    on(NotificationNames::kControlTextDidChange, &SVScanViewController::controlTextDidChange2);
    on(NotificationNames::kControlTextDidChange, &SVScanViewController::controlTextDidChange1);
    on(NotificationNames::kMybuttonMouseEntered, &SVScanViewController::handleMouseEntered);
    on(NotificationNames::kMybuttonMouseExited, &SVScanViewController::handleMouseExited);
    on(NotificationNames::kMybuttonMouseDown, &SVScanViewController::handleMouseDown);
    on(NotificationNames::kRecoverySelectedItems, &SVScanViewController::recoverySelectedItemsHandle);
    on(NotificationNames::kRecoveryMarkedItems, &SVScanViewController::recoveryMarkedItemsHandle);
    on(NotificationNames::kSelectMarkedItem, &SVScanViewController::selectMarkedItemHandle);
    on(NotificationNames::kUnSelectedMarkedItem, &SVScanViewController::UnSelectedMarkedItemHandle);
}

void SVScanViewController::awakeFromNib()
{
    m_view = new QWidget(parentView_);
    m_view->setObjectName(QStringLiteral("scanView"));
    m_view->setGeometry(0, 0, kPageWidth, kPageHeight);

    bgImgView = makeImageLabel(m_view, QStringLiteral("midunderbac"));
    bgImgView->setGeometry(0, 0, kPageWidth, kPageHeight);
    topImageView = makeImageLabel(m_view, QStringLiteral("row"));
    topImageView->setGeometry(0, 0, kPageWidth, kTopBarHeight);
    diskNodeName = new SVChangeBtn(m_view);
    diskNodeName->setGeometry(10, 8, 360, 24);
    diskNodeName->setFont(uiFont(11));
    searchFieldBtn = new SVSearchField(m_view);
    searchFieldBtn->setGeometry(600, 8, 170, 24);
    filterButton = new SVChangeBtn(QStringLiteral("Filter Options"), 100, m_view);
    filterButton->setFont(uiFont(11));
    setTitleButtonImage(filterButton, QStringLiteral("current"));
    filterButton->move(784, 8);

    contentCoustomView = new QWidget(m_view);
    contentCoustomView->setGeometry(0, kTopBarHeight, kPageWidth, kContentHeight);
    previousCoustomView = new QWidget(contentCoustomView);
    previousCoustomView->setGeometry(0, 0, kPageWidth, kContentHeight);
    predicateEditorView = new QWidget(previousCoustomView);
    predicateEditorView->setGeometry(0, 0, kPageWidth, kEditorHeight);
    predicateEditorChangeView = new QWidget(predicateEditorView);
    predicateEditorChangeView->setGeometry(0, 0, kPageWidth, kEditorHeight);
    deepPredicateEditorView = new QWidget(predicateEditorChangeView);
    otherPredicateEditorView = new QWidget(predicateEditorChangeView);
    predicateEditorView->hide();

    customView = new QWidget(previousCoustomView);
    customView->setGeometry(0, 0, kPageWidth, kContentHeight);
    buildFindView(customView);
    progress_->build(customView);
    findView->hide();
    buildBottomBar(m_view);

    bListModel_ = true;
    bThumModel_ = false;
    bCoverFlowModel_ = false;
    bHaveSaved_ = false;
    bTableColumnEnable_ = false;
    rightTableController_->setCheckColumnEnabled(false);
    buildFilterEditors();
}

void SVScanViewController::buildFindView(QWidget *parent)
{
    findView = new QWidget(parent);
    findView->setGeometry(0, 0, kPageWidth, kContentHeight);
    mainPreView = new QWidget(findView);
    mainPreView->setGeometry(0, 0, kPageWidth, kContentHeight);
    listPreView = new QSplitter(Qt::Horizontal, mainPreView);
    listPreView->setGeometry(0, 0, kPageWidth, kContentHeight);

    outlineView = new QTreeView(listPreView);
    outlineView->setModel(leftTreeController_.get());
    outlineView->setHeaderHidden(true);
    outlineView->setUniformRowHeights(true);
    outlineView->setFont(uiFont(11));
    // Cyan 0.1, magenta 0.07 in CMYK, opaque.
    QPalette palette = outlineView->palette();
    palette.setColor(QPalette::Base, QColor::fromCmykF(0.1f, 0.07f, 0.0f, 0.0f));
    outlineView->setPalette(palette);
    auto *cell = new SVImageAndTextCell(outlineView);
    cell->setWillDisplayCell([this](SVImageAndTextCell &c, const QModelIndex &index) {
        const SVScanInfoTreeNode *node = leftTreeController_->nodeForIndex(index);
        c.setImage(node ? QPixmap::fromImage(node->nodeIcon()) : QPixmap());
    });
    outlineView->setItemDelegate(cell);
    connect(outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });

    rightSplitView = new QSplitter(Qt::Vertical, listPreView);
    theTableView = new QTableView(rightSplitView);
    theTableView->setModel(rightTableController_.get());
    theTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    theTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    theTableView->verticalHeader()->hide();
    theTableView->verticalHeader()->setDefaultSectionSize(18);
    theTableView->setFont(uiFont(11));
    theTableView->horizontalHeader()->setFont(uiFont(11));
    theTableView->horizontalHeader()->setStretchLastSection(false);
    theTableView->setColumnWidth(SVRightTableController::CheckColumn, 24);
    theTableView->setItemDelegateForColumn(SVRightTableController::CheckColumn, new SVCheckCell(theTableView));
    theTableView->setWordWrap(false);
    theTableView->viewport()->installEventFilter(this);
    QHeaderView *header = theTableView->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    connect(header, &QHeaderView::sectionPressed, this, [this](int column) { mouseDownInHeaderOfTableColumn(column); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { didClickTableColumn(column); });
    connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
        if (shouldReorderColumn(from, to))
            return;
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
    });
    theTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(theTableView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        menuNeedsUpdate(theTableView->rowAt(at.y()));
        menu_->rightDownMenu()->popup(theTableView->viewport()->mapToGlobal(at));
    });
    connect(theTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });

    // The panes lie on each other and fill the preview area, whatever size the divider gives it.
    contentView = new QWidget(rightSplitView);
    auto *panes = new QGridLayout(contentView);
    panes->setContentsMargins(0, 0, 0, 0);
    const auto makePane = [panes](QWidget *pane, QWidget *content) {
        panes->addWidget(pane, 0, 0);
        if (content) {
            auto *fill = new QGridLayout(pane);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(content, 0, 0);
        }
        return pane;
    };
    imgView = makeImageLabel(nullptr, QStringLiteral("init"));
    imgView->setScaledContents(false);
    imgView->setAlignment(Qt::AlignCenter);
    imgView->setMinimumSize(1, 1);
    showimageView = makePane(new QWidget, imgView);
    pdfView = new SVPDFView;
    showPdfView = makePane(new QWidget, pdfView);
    textView = new SVTextView;
    showTextView = makePane(new QWidget, textView);
    movView = new SVMovView;
    showMovView = makePane(new QWidget, movView);
    auto *flow = new SVCoverFlowView;
    coverFlowView = makePane(flow, nullptr);
    coverFlow_ = new SVCoverFlow(flow);
    connect(flow, &SVCoverFlowView::didSelectItemAtIndex, this, [this](int i) { imageFlowDidSelectItemAtIndex(i); });
    auto *thumScroll = new QScrollArea(mainPreView);
    thumScrollView = thumScroll;
    thumScrollView->setGeometry(0, 0, kPageWidth, kContentHeight);
    thumScrollView->hide();
    thumbPages_ = new SVThumbPages(thumScroll);
    thumShowView_ = thumbPages_->thumShowView();

    listPreView->setSizes({kTreeWidth, kPageWidth - kTreeWidth});
    rightSplitView->setSizes({260, kContentHeight - 260});
    // On resize the tree keeps its width and the preview area its height.
    listPreView->setStretchFactor(0, 0);
    listPreView->setStretchFactor(1, 1);
    rightSplitView->setStretchFactor(0, 1);
    rightSplitView->setStretchFactor(1, 0);
    for (QSplitter *split : {listPreView, rightSplitView})
        connect(split, &QSplitter::splitterMoved, this, [this, split] { constrainDivider(split); });
    showPreviewPane(showimageView);
}

void SVScanViewController::buildBottomBar(QWidget *parent)
{
    const int top = kTopBarHeight + kContentHeight;
    imgViewBottom = makeImageLabel(parent, QStringLiteral("thirdBottom"));
    homeButton = new SVButton(parent);
    backBtn = new SVButton(parent);
    saveScanBtn = new SVButton(parent);
    recoveryBtn = new SVButton(parent);
    const std::pair<SVButton *, const char *> buttons[] = {
        {homeButton, "home1"}, {backBtn, "back1"}, {saveScanBtn, "savescan1"}, {recoveryBtn, "recover1"}};
    for (const auto &[button, image] : buttons)
        setButtonImage(button, QLatin1String(image), ButtonImageFit::SizeButton);
    allScanResultInfo = makeLabel(parent, uiFont(12));
    selectedFilesInfo = makeLabel(parent, uiFont(12));
    buildSegmentControl(parent);
    placeBottomBar(kPageWidth, top);
}

// Buttons, the two count lines and the view switch sit in the middle of the bar's height; the
// left buttons keep to the left edge and the right ones to the right edge.
void SVScanViewController::placeBottomBar(int width, int top)
{
    imgViewBottom->setGeometry(0, top, width, kBottomBarHeight);
    const auto middle = [top](int height) { return top + (kBottomBarHeight - height) / 2; };
    homeButton->move(10, middle(homeButton->height()));
    backBtn->move(homeButton->geometry().right() + 9, middle(backBtn->height()));
    recoveryBtn->move(width - recoveryBtn->width() - 10, middle(recoveryBtn->height()));
    saveScanBtn->move(recoveryBtn->x() - saveScanBtn->width() - 8, middle(saveScanBtn->height()));
    constexpr int kLine = 20;
    const int lines = middle(2 * kLine + 2);
    const int textX = backBtn->geometry().right() + 17;
    allScanResultInfo->setGeometry(textX, lines, 220, kLine);
    selectedFilesInfo->setGeometry(textX, lines + kLine + 2, 300, kLine);
    const QList<QAbstractButton *> segments = segmentControl->buttons();
    const int segmentX = saveScanBtn->x() - int(segments.size()) * kSegmentWidth - 16;
    for (QAbstractButton *segment : segments)
        segment->setGeometry(segmentX + segmentControl->id(segment) * kSegmentWidth, middle(kSegmentHeight),
                             kSegmentWidth, kSegmentHeight);
}

void SVScanViewController::buildSegmentControl(QWidget *parent)
{
    segmentControl = new QButtonGroup(parent);
    segmentControl->setExclusive(true);
    const char *const titles[] = {"Thumbnails", "List", "Cover Flow"};
    const char *const glyphs[] = {"\u25A6", "\u2630", "\u25AD"};
    for (int segment = 0; segment < 3; ++segment) {
        auto *button = new QToolButton(parent);
        button->setCheckable(true);
        button->setText(QString::fromUtf8(glyphs[segment]));
        button->setToolTip(L(titles[segment]));
        segmentControl->addButton(button, segment);
    }
    segmentControl->button(1)->setChecked(true);
    connect(segmentControl, &QButtonGroup::idClicked, this, [this](int segment) { changePreViewModel(segment); });
}

void SVScanViewController::constrainDivider(QSplitter *split)
{
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const QWidget *frame = window && window->window() ? window->window() : m_view->window();
    const int width = frame->frameGeometry().width();
    QList<int> sizes = split->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    const int divider = std::clamp(sizes[0], splitMinCoordinate(width), std::max(splitMinCoordinate(width), splitMaxCoordinate(width)));
    if (divider == sizes[0])
        return;
    split->setSizes({divider, total - divider});
}

void SVScanViewController::setTitleButtonImage(SVChangeBtn *button, const QString &imageName)
{
    // The image is the face behind the title, stretched to the button's fixed size.
    const QSize size = button == filterButton ? QSize(100, 25) : QSize(75, 25);
    button->setFaceImage(imageName);
    button->setFixedSize(size);
}

void SVScanViewController::showView(QWidget *parent)
{
    if (parentView_)
        parentView_->removeEventFilter(this);
    parentView_ = parent;
    if (!m_view)
        awakeFromNib();
    else if (parent && m_view->parentWidget() != parent)
        m_view->setParent(parent);
    if (parentView_)
        parentView_->installEventFilter(this);
    progress_->prepareForScan();

    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setCurrentPage(Page::Results);
    m_view->show();
    m_view->raise();

    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const SVDiskViewController *disk = window ? window->GetDiskViewController() : nullptr;
    diskNodeName->setText(u'"' + (disk ? disk->currentNodeStringName() : QString()) + u'"');

    changeToProgressView();
    const ScanType scanType = window ? window->currentScanType() : ScanType::None;
    applyColumnsForScanType(scanType);
    progress_->resetTexts();
    savePercentString_ = QStringLiteral(" ");

    bTableColumnEnable_ = false;
    rightTableController_->setCheckColumnEnabled(false);
    searchFieldBtn->clear();
    for (SVButton *button : {homeButton, recoveryBtn, saveScanBtn, backBtn})
        button->setEnabled(false);
    leftTreeController_->setMaxNodeNum(preferredSplitLimit());

    allScanResultInfo->setText(QStringLiteral("0KB in 0 file"));
    changeToImgView();
    imgView->setPixmap(Bundle::pixmapNamed(QStringLiteral("init")));
    movView->show();
    bHaveSaved_ = false;
    changeToFlashView();

    deepPredicateEditorView->setVisible(scanType == ScanType::Raw);
    otherPredicateEditorView->setVisible(scanType != ScanType::Raw);
    predicateEditorView->hide();
    previousCoustomView->setGeometry(0, 0, pageWidth(), contentHeight());
    editorOffset_ = 0;
    placeEditorArea();
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setBScanFinish(false);
}

void SVScanViewController::applyColumnsForScanType(ScanType scanType)
{
    progress_->setSectorLabelVisible(isRawScan(scanType));
    SVResultsColumns::applyForScanType(theTableView, rightTableController_.get(), scanType);
}

void SVScanViewController::setFileSystem(IFileManager *fileSystem)
{
    if (fileSystem)
        fileSystem_ = fileSystem;
}

void SVScanViewController::showPreviewPane(QWidget *pane)
{
    for (QWidget *each : {showimageView, showPdfView, showTextView, showMovView, coverFlowView})
        each->setVisible(each == pane);
}

void SVScanViewController::changeToImgView()
{
    showPreviewPane(showimageView);
}

void SVScanViewController::changeToPDFView()
{
    showPreviewPane(showPdfView);
}

void SVScanViewController::changeToTextView()
{
    showPreviewPane(showTextView);
}

void SVScanViewController::changeToMovView()
{
    showPreviewPane(showMovView);
}

void SVScanViewController::changeToFindView()
{
    progress_->progressView()->hide();
    progress_->backgroundView()->hide();
    findView->show();
    predicateEditorView->show();
    previousCoustomView->setGeometry(0, 0, pageWidth(), contentHeight());
    placeEditorArea();
}

int SVScanViewController::pageWidth() const
{
    return m_view ? std::max(kPageWidth, m_view->width()) : kPageWidth;
}

int SVScanViewController::contentHeight() const
{
    return m_view ? std::max(kContentHeight, m_view->height() - kTopBarHeight - kBottomBarHeight) : kContentHeight;
}

bool SVScanViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes matter; other events also arrive while the list is being destroyed, when
    // asking it for its viewport is no longer safe.
    if (event->type() != QEvent::Resize)
        return QObject::eventFilter(watched, event);
    if (watched == parentView_)
        layoutForParentSize();
    else if (watched == theTableView->viewport())
        SVResultsColumns::fitNameColumn(theTableView);
    return QObject::eventFilter(watched, event);
}

// The tree keeps its width and the preview its height (the dividers' rules); the list takes the
// rest; the bars stretch and the right-hand buttons stay at the right edge.
void SVScanViewController::layoutForParentSize()
{
    if (!m_view || !parentView_)
        return;
    const QSize size = parentView_->size().expandedTo(QSize(kPageWidth, kPageHeight));
    m_view->setGeometry(0, 0, size.width(), size.height());
    const int width = pageWidth();
    const int height = contentHeight();
    bgImgView->setGeometry(0, 0, width, size.height());
    topImageView->setGeometry(0, 0, width, kTopBarHeight);
    searchFieldBtn->move(width - kPageWidth + 600, searchFieldBtn->y());
    filterButton->move(width - kPageWidth + 784, filterButton->y());
    contentCoustomView->setGeometry(0, kTopBarHeight, width, height);
    customView->resize(width, customView->height() + height - previousCoustomView->height());
    previousCoustomView->resize(width, height);
    placeEditorArea();
    progress_->place(width, height);
    thumScrollView->resize(width, height);
    if (findView->isVisible())
        changeToFindView();
    placeBottomBar(width, kTopBarHeight + height);
}

// After a run the window may grow up to the screen; the page follows its size.
void SVScanViewController::letWindowGrow()
{
    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    QMainWindow *main = window ? window->window() : nullptr;
    QWidget *content = window ? window->contentView() : nullptr;
    if (!main || !content)
        return;
    window->setZoomButtonEnabled(true);
    const QScreen *screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    content->setMinimumSize(content->size());
    content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    main->setMaximumSize(screen ? screen->geometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (QLayout *layout = main->layout())
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
}

void SVScanViewController::ReleaseAllUIMemory()
{
    // The nodes go with the tree; the engine's records and HandleArray stay. The grid's cells
    // and the cover flow's items refer to the entries: they go first.
    stopFilterRebuild();
    thumbPages_->removeCells();
    coverFlow_->dropItems();
    leftTreeController_->removeAllContent();
    rightTableController_->removeAll();
}

void SVScanViewController::refreshOutlineView()
{
    if (!outlineView)
        return;
    const SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const ScanType scanType = window ? window->currentScanType() : ScanType::None;
    if (scanType == ScanType::DeletedFiles) {
        outlineView->expand(leftTreeController_->index(0, 0));
    } else if (isRawScan(scanType)) {
        // Rows as shown: an expansion puts its children below, so later rows shift.
        QModelIndex row = leftTreeController_->index(0, 0);
        for (int shown = 0; shown < 70 && row.isValid(); ++shown) {
            if (!row.parent().isValid())
                outlineView->expand(row);
            row = outlineView->indexBelow(row);
        }
    }
    outlineView->viewport()->update();
}

void SVScanViewController::outlineViewSelectionDidChange()
{
    if (leftTreeController_->bRefreshTreeFlag())
        return;
    const QModelIndexList rows = outlineView->selectionModel()->selectedRows();
    const SVScanInfoTreeNode *folder = rows.isEmpty() ? nullptr : leftTreeController_->nodeForIndex(rows.first());
    bPreviewFlag_ = true;
    theTableView->clearSelection();
    rightTableController_->setContent(folder ? folder->fileChildren() : SVScanInfoListNodeList());
    if (folder && bThumModel_)
        changeToThumViewAction();
    if (folder && bCoverFlowModel_)
        rebuildCoverFlow(folder);
    if (!folder || !bListModel_)
        return;
    bPreviewFlag_ = false;
    // A remembered row beyond the refilled list falls back to the first row.
    int row = isListViewSwitch_ ? itemIndex_ : 0;
    isListViewSwitch_ = false;
    if (row < 0 || row >= rightTableController_->rowCount())
        row = 0;
    if (rightTableController_->rowCount() > 0)
        theTableView->selectRow(row);
    theTableView->viewport()->update();
}

void SVScanViewController::changePreViewModel(int segment)
{
    if (segment == 0) {
        changeToThumView();
        changeToThumViewAction();
    } else if (segment == 1) {
        changeToListView();
    } else if (segment == 2) {
        changeToCoverView();
    }
}

void SVScanViewController::changeToCoverView()
{
    listPreView->show();
    thumScrollView->hide();
    showPreviewPane(coverFlowView);
    bThumModel_ = false;
    bListModel_ = false;
    bCoverFlowModel_ = true;
    isCoverViewSwitch_ = true;
    outlineViewSelectionDidChange();
}

void SVScanViewController::rebuildCoverFlow(const SVScanInfoTreeNode *folder)
{
    coverFlow_->loadNumbyType(SVCoverFlow::batchFolderName(folder));
    coverFlow_->previewLoad(&rightTableController_->content());
    bPreviewFlag_ = false;
    // A remembered row beyond the refilled list falls back to the first row.
    int row = isCoverViewSwitch_ ? listItemFlag_ : 0;
    isCoverViewSwitch_ = false;
    if (row < 0 || row >= rightTableController_->rowCount())
        row = 0;
    if (rightTableController_->rowCount() > 0)
        theTableView->selectRow(row);
}

void SVScanViewController::imageFlowDidSelectItemAtIndex(int index)
{
    itemIndex_ = index;
    theTableView->selectRow(index);
    theTableView->scrollTo(rightTableController_->index(index, 0));
    if (!bChange_)
        return;
    coverFlow_->itemChosen(index);
    bChange_ = false;
}

void SVScanViewController::changeToListView()
{
    if (!coverFlow_->browserData().empty())
        coverFlow_->dropItems();
    isListViewSwitch_ = true;
    listPreView->show();
    thumScrollView->hide();
    showPreviewPane(showimageView);
    bThumModel_ = false;
    bListModel_ = true;
    bCoverFlowModel_ = false;
    outlineViewSelectionDidChange();
}

void SVScanViewController::changeToThumView()
{
    listPreView->hide();
    thumScrollView->show();
    bThumModel_ = true;
    bListModel_ = false;
    bCoverFlowModel_ = false;
    thumbPages_->setTmpThumPosition(0);
    if (!coverFlow_->browserData().empty())
        coverFlow_->dropItems();
}

void SVScanViewController::changeToThumViewAction()
{
    startThumThread();
}

void SVScanViewController::tableViewSelectionDidChange()
{
    if (bHomeBackFlag_ || bPreviewFlag_)
        return;
    QItemSelectionModel *selection = theTableView->selectionModel();
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return;
    const QModelIndex current = selection->currentIndex();
    const int row = current.isValid() && selection->isRowSelected(current.row()) ? current.row() : rows.last().row();
    bChange_ = true;
    if (bCoverFlowModel_) {
        itemIndex_ = row;
        static_cast<SVCoverFlowView *>(coverFlowView)->setSelectedIndex(row);
        return;
    }
    listItemFlag_ = row;
    listPreview_->showEntry(rightTableController_->entryAt(row));
}

void SVScanViewController::ChangeNodeIcon(SVScanInfoTreeNode *folder, int state)
{
    struct Group {
        const char *name;
        const char *suffixes;
        const char *images[3];
    };
    static const Group groups[] = {
        {"Document", "/doc/docx/xls/xlsx/ppt/pptx/pdf/cwk/htm/html/indd/eps/pages/odt/odp/ods/odg/key/rtf/plist/vsd/mat/tax/numbers/",
         {"un_fileDocu", "m_fileDocu", "doucFile_someSelected"}},
        {"Photo", "/jpg/tif/tiff/png/bmp/gif/psd/crw/cr2/nef/orf/raf/sr2/mrw/dcr/wmf/ai/xcf/arw/dng/erf/raw/x3f/dwg/",
         {"un_picture", "m_picture", "photoFile_someSelected"}},
        {"Archive", "/zip/rar/7z/sitx/bz2/sit/", {"un_fileArch", "m_fileArch", "archFile_someSelected"}},
        {"Email", "/pst/dbx/xml/msg/emlx/", {"mailunSelected", "mailSelected", "mailFile_someSelected"}},
        {"Audio", "/aif/aiff/m4a/mp3/wav/wma/mid/midi/ogg/aac/", {"un_filemusic", "m_filemusic", "musicFile_someSelected"}},
        {"Video", "/avi/mov/mp4/m4v/3gp/3g2/wmv/asf/mpg/rm/rmvb/mxf/mpeg/mkv/flv/swf/",
         {"un_fileVedio", "m_fileVedio", "movFile_someSelected"}},
    };
    static const Group own[] = {
        {"Email", "", {"mail_unSelected", "mail_Selected", "Mail_someSelected"}},
        {"Video", "", {"un_Video", "m_Video", "Mov_someSelected"}},
        {"Audio", "", {"un_music", "m_music", "Music_someSelected"}},
        {"Document", "", {"un_Docu", "m_Docu", "Docu_someSelected"}},
        {"Photo", "", {"un_photo", "m_Photo", "photo_someSelected"}},
        {"Archive", "", {"un_Arch", "m_Arch", "Arch_someSelected"}},
    };
    if (!folder)
        return;
    const int which = state == 0 ? 0 : state == 1 ? 1 : 2;
    const QString name = QString::fromUtf8(folder->nodeName().toUtf8().left(99));
    const QString key = u'/' + name.toLower() + u'/';
    const SVScanInfoTreeNode *up = folder->parent();
    const QString grandName = up && up->parent() ? up->parent()->nodeName() : QString();
    for (const Group &group : groups)
        if (QString::fromLatin1(group.suffixes).contains(key) || grandName == QLatin1String(group.name)) {
            folder->setNodeIcon(Bundle::imageNamed(QLatin1String(group.images[which])));
            return;
        }
    for (const Group &group : own)
        if (name == QLatin1String(group.name)) {
            folder->setNodeIcon(Bundle::imageNamed(QLatin1String(group.images[which])));
            return;
        }
}

void SVScanViewController::handleMouseEntered(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    const std::pair<SVButton *, const char *> hovers[] = {
        {homeButton, "home2"}, {recoveryBtn, "recover2"}, {backBtn, "back2"}, {saveScanBtn, "savescan2"}};
    for (const auto &[button, image] : hovers)
        if (button && sender == button && button->isEnabled())
            setButtonImage(button, QLatin1String(image), ButtonImageFit::SizeButton);
}

void SVScanViewController::handleMouseExited(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    const std::pair<SVButton *, const char *> normals[] = {
        {homeButton, "home1"}, {recoveryBtn, "recover1"}, {backBtn, "back1"}, {saveScanBtn, "savescan1"}};
    for (const auto &[button, image] : normals)
        if (button && sender == button)
            setButtonImage(button, QLatin1String(image), ButtonImageFit::SizeButton);
}

void SVScanViewController::handleMouseDown(const Notification &notification)
{
    // Recover starts a recovery; Home, Back and Save-scan act in their own commands.
    QObject *sender = notification.senderObject();
    const std::pair<SVButton *, const char *> normals[] = {
        {homeButton, "home1"}, {recoveryBtn, "recover1"}, {backBtn, "back1"}, {saveScanBtn, "savescan1"}};
    for (const auto &[button, image] : normals)
        if (button && sender == button && button->isEnabled())
            setButtonImage(button, QLatin1String(image), ButtonImageFit::SizeButton);
    if (recoveryBtn && sender == recoveryBtn && recoveryBtn->isEnabled())
        recovery_->RecoverSelectFiles();
    else if (homeButton && sender == homeButton && homeButton->isEnabled())
        actHome();
    else if (backBtn && sender == backBtn && backBtn->isEnabled())
        actBack();
    else if (saveScanBtn && sender == saveScanBtn && saveScanBtn->isEnabled())
        SaveScanInfo();
}

void SVScanViewController::SaveScanInfo()
{
    resultSave_->SaveScanInfo();
}

void SVScanViewController::stopSaveScanInfo()
{
    resultSave_->stopSaveScanInfo();
}

void SVScanViewController::handleSaveScanInfoProgress(const Notification &notification)
{
    resultSave_->handleSaveScanInfoProgress(notification);
}

void SVScanViewController::actBack()
{
    resultSave_->actBack();
}

void SVScanViewController::actHome()
{
    resultSave_->actHome();
}

bool SVScanViewController::shouldReorderColumn(int from, int to) const
{
    return SVResultsSorter::shouldReorderColumn(from, to);
}

void SVScanViewController::mouseDownInHeaderOfTableColumn(int column)
{
    sorter_->mouseDownInHeaderOfTableColumn(SVResultsSorter::columnIdentifier(column));
}

void SVScanViewController::didClickTableColumn(int column)
{
    sorter_->didClickTableColumn(SVResultsSorter::columnIdentifier(column),
                                 rightTableController_->headerData(column, Qt::Horizontal).toString());
}

void SVScanViewController::menuNeedsUpdate(int clickedRow)
{
    menu_->menuNeedsUpdate(clickedRow);
}

void SVScanViewController::RecoverSelctedItems()
{
    menu_->RecoverSelctedItems();
}

void SVScanViewController::RecoverMarkedItems()
{
    menu_->RecoverMarkedItems();
}

void SVScanViewController::SelcteMarkedItems()
{
    menu_->SelcteMarkedItems();
}

void SVScanViewController::UnSelcteMarkedItems()
{
    menu_->UnSelcteMarkedItems();
}

void SVScanViewController::SelctedAllItems()
{
    menu_->SelctedAllItems();
}

void SVScanViewController::UnSelctedAllItems()
{
    menu_->UnSelctedAllItems();
}

void SVScanViewController::EraseSelctedItems()
{
    menu_->EraseSelctedItems();
}

void SVScanViewController::EraseMarkedItems()
{
    menu_->EraseMarkedItems();
}

void SVScanViewController::MyChangedButtonMouseDownedHandle(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    SVChangeBtn *stopButton = progress_->stopButton();
    SVChangeBtn *pauseButton = progress_->pauseButton();
    if (!sender || (sender != stopButton && sender != pauseButton && sender != filterButton))
        return;
    auto *button = static_cast<SVChangeBtn *>(sender);
    setTitleButtonImage(button, QStringLiteral("Down"));
    if (button == stopButton)
        stopScan();
    else if (button == pauseButton)
        pauseScan();
    else {
        actFilterOptions();
        // The window's modal run took the mouse-up.
        setTitleButtonImage(button, QStringLiteral("current"));
    }
}

void SVScanViewController::MyChangedButtonMouseUpHandle(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    if (sender && (sender == progress_->stopButton() || sender == progress_->pauseButton() || sender == filterButton))
        setTitleButtonImage(static_cast<SVChangeBtn *>(sender), QStringLiteral("current"));
}

void SVScanViewController::closeChildProcessWhenApplicationClosed()
{
    if (!previewer_)
        return;
    previewer_->killCurrentTask();
    previewer_->removeSharedFile();
}

void SVScanViewController::startThumThread()
{
    thumbPages_->startThumThread(&rightTableController_->content());
}

void SVScanViewController::boundsDidChangeNotification(const Notification *notification)
{
    thumbPages_->boundsDidChange(notification != nullptr);
}

void SVScanViewController::CancledBmarkedAllArrayHandle(const Notification &notification)
{
    thumbPages_->marksFromGrid(notification.object.toInt());
}

void SVScanViewController::ThumSelectShowButtonHandle(const Notification &notification)
{
    checks_->ThumSelectShowButtonHandle(notification);
}

void SVScanViewController::recoverySelectedItemsHandle(const Notification &)
{
    recovery_->recoverySelectedItemsHandle();
}

void SVScanViewController::recoveryMarkedItemsHandle(const Notification &)
{
    // From the thumbnail menu: the marked entries of the shown folder.
    recovery_->setThumbnailMode(bThumModel_);
    recovery_->setClickedOnMultipleItems(bThumModel_);
    recovery_->recoveryMarkedItemsHandle();
}

void SVScanViewController::selectMarkedItemHandle(const Notification &notification)
{
    checks_->selectMarkedItemHandle(notification);
}

void SVScanViewController::UnSelectedMarkedItemHandle(const Notification &) {}
