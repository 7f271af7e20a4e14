// The results page's frame: its widgets, where they go at the default size and as the window
// grows, and the limits of its dividers.
#include "disk/SVScanViewController.h"

#include "disk/SVLeftTreeController.h"
#include "disk/SVResultsColumns.h"
#include "disk/SVResultsGeometry.h"
#include "disk/SVResultsMenu.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanInfoTreeNode.h"
#include "disk/SVScanProgress.h"
#include "disk/SVThumbPages.h"
#include "disk/SVCoverFlow.h"

#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVCheckCell.h"
#include "ui/SVCoverFlowView.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVSearchField.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

using namespace SVResultsGeometry;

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

    previewArea_->build(rightSplitView);
    SVCoverFlowView *flow = previewArea_->coverFlowView();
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
    previousCoustomView->resize(width, height);
    placeEditorArea();
    progress_->place(width, height);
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
