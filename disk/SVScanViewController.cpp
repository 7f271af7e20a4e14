// The results page: construction, the notification registry, the set-up for a scan, view
// switching, clearing, folder icons, button handlers and the forwards to its parts.
#include "disk/SVScanViewController.h"

#include "disk/SVDiskRecovery.h"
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
#include "disk/SVResultsFilterRun.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVResultsPreviewModes.h"

#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/PageModes.h"
#include "platform/PreferenceFile.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVMovView.h"
#include "ui/SVSearchField.h"

#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVariantList>
#include <QVariantMap>

namespace {

// The split limit of raw folders: "MaxNum" of the preference file's first dictionary.
int preferredSplitLimit()
{
    // A missing file, an empty list, or a value that is absent or not a number gives 0. 200 is
    // used as it stands, while 0 or -5 falls back to 500.
    const QVariantList prefs = PreferenceFile::read().toList();
    const int limit = prefs.isEmpty() ? 0 : prefs.first().toMap().value(QStringLiteral("MaxNum")).toInt();
    return limit > 0 ? limit : 500;
}

} // namespace

// The tree and table controllers exist before the body runs. The other parts receive the page
// while it is still being put together, so a part's constructor must not reach for parts created
// after it.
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
    previewArea_ = std::make_unique<SVResultsPreviewArea>();
    filterRun_ = std::make_unique<SVResultsFilterRun>(*this);
    modes_ = std::make_unique<SVResultsPreviewModes>(*this);
    listPreview_ = std::make_unique<SVListPreview>(*this);
    previewer_ = std::make_unique<SVPreview>();
    // Ticks made in the tree and in the table both end in checks_, which is looked up at the time
    // of the click. Folder ticks are passed on as edits of the "nodeName" column. The handlers
    // hold the bare page pointer, so they must not be called once the page is gone.
    leftTreeController_->setCheckHandler([this](SVScanInfoTreeNode *folder) {
        return checks_->outlineViewSetObjectValue(QStringLiteral("nodeName"), folder);
    });
    rightTableController_->setCheckHandler([this](int row) { return checks_->clickCheckBox(row); });
    unSelectImage_ = Bundle::imageNamed(QStringLiteral("unselected.png"));
    selectImage_ = Bundle::imageNamed(QStringLiteral("selected.png"));
    someSelectImage_ = Bundle::imageNamed(QStringLiteral("selectedSome.png"));
    // Comes last because the handlers use the parts made above; a notification arriving earlier
    // would meet null pointers.
    observeNotifications();
}

SVScanViewController::~SVScanViewController()
{
    // The registered lambdas hold the bare page pointer, so they go before anything else is torn
    // down.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Members are destroyed after this body, so the view and its child widgets go while the table
    // and tree models they show still exist.
    delete m_view;
}

void SVScanViewController::observeNotifications()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    // Wraps a member function in a lambda registered under the page as observer. That shared key
    // lets the destructor drop the whole set with one call.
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
    // Posted on the save worker; the handler behind the forward moves to the main thread itself
    // before it touches a widget.
    on(NotificationNames::kOperateSaveScan, &SVScanViewController::handleSaveScanInfoProgress);
    on(NotificationNames::kPressEnterKey, &SVScanViewController::HandleFilterFiles);
    nc.addObserver(this, NotificationNames::kScanStartToRefreshView, [](const Notification &) {});
    // Two handlers are registered for the same name, the one ending in 2 first.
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

// Brings the page up for a new scan. The widget tree is made on the first call and reused later,
// so whatever the last run left behind, such as texts, button states and the saved flag, has to be
// set back here.
void SVScanViewController::showView(QWidget *parent)
{
    // The filter moves with the parent; without the removal, events of the former parent would
    // still reach the page.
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
    // Needed on later calls too: QWidget::setParent hides a widget, so a view moved to another
    // parent would stay invisible.
    m_view->show();
    m_view->raise();

    SVMainWindowServices *window = SVAppServices::mainWindowServices();
    const SVDiskViewController *disk = window ? window->GetDiskViewController() : nullptr;
    // Without a disk page the label shows just the two quotation marks.
    diskNodeName->setText(u'"' + (disk ? disk->currentNodeStringName() : QString()) + u'"');

    changeToProgressView();
    const ScanType scanType = window ? window->currentScanType() : ScanType::None;
    applyColumnsForScanType(scanType);
    progress_->resetTexts();
    savePercentString_ = QStringLiteral(" ");

    // No ticking, recovering, saving or leaving from here on. The mouse handlers test isEnabled()
    // as well, so the four buttons ignore hover and press until they are enabled again.
    bTableColumnEnable_ = false;
    rightTableController_->setCheckColumnEnabled(false);
    searchFieldBtn->clear();
    for (SVButton *button : {homeButton, recoveryBtn, saveScanBtn, backBtn})
        button->setEnabled(false);
    // Read anew at each showing, so a changed preference takes effect with the next scan.
    leftTreeController_->setMaxNodeNum(preferredSplitLimit());

    allScanResultInfo->setText(QStringLiteral("0KB in 0 file"));
    previewArea_->showPlaceholder();
    previewArea_->movView()->show();
    // Makes Back and Home ask again, since the coming results are not saved yet.
    bHaveSaved_ = false;
    // The flash view is the starting state. If cover flow is still the chosen mode, the switch
    // after it puts that view back.
    changeToFlashView();
    if (bCoverFlowModel())
        changeToCoverView();

    // The two editors exclude each other, and only ScanType::Raw itself gets the deep one.
    // predicateEditorView stays hidden until changeToFindView shows it.
    deepPredicateEditorView->setVisible(scanType == ScanType::Raw);
    otherPredicateEditorView->setVisible(scanType != ScanType::Raw);
    predicateEditorView->hide();
    previousCoustomView->setGeometry(0, 0, pageWidth(), contentHeight());
    editorOffset_ = 0;
    placeEditorArea();
    if (SVAppServices *app = SVAppServices::GetAppControllor())
        app->setBScanFinish(false);
}

// The sector label and the table's columns depend on the same scan type and are set together, so
// that they cannot disagree.
void SVScanViewController::applyColumnsForScanType(ScanType scanType)
{
    progress_->setSectorLabelVisible(isRawScan(scanType));
    SVResultsColumns::applyForScanType(theTableView, rightTableController_.get(), scanType);
}

void SVScanViewController::setFileSystem(IFileManager *fileSystem)
{
    // Null is ignored and the file manager set before stays in use.
    if (fileSystem)
        fileSystem_ = fileSystem;
}

void SVScanViewController::changeToImgView()
{
    previewArea_->showPane(previewArea_->showimageView());
}

void SVScanViewController::changeToPDFView()
{
    previewArea_->showPane(previewArea_->showPdfView());
}

void SVScanViewController::changeToTextView()
{
    previewArea_->showPane(previewArea_->showTextView());
}

void SVScanViewController::changeToMovView()
{
    previewArea_->showPane(previewArea_->showMovView());
}

// Swaps the progress display for the find view and the filter editor. previousCoustomView first
// gets the full page area and placeEditorArea runs after it, the same order as in showView.
void SVScanViewController::changeToFindView()
{
    progress_->progressView()->hide();
    progress_->backgroundView()->hide();
    findView->show();
    predicateEditorView->show();
    previousCoustomView->setGeometry(0, 0, pageWidth(), contentHeight());
    placeEditorArea();
}

// The filter rebuild is stopped first, so that none is under way while the tree and list are
// emptied. Clearing HandleArray is up to the caller: emptyPage does it right after this call.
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
    // A deleted-files scan opens just its first top-level row. Scan types matching neither branch
    // keep their expansion and are only repainted.
    if (scanType == ScanType::DeletedFiles) {
        outlineView->expand(leftTreeController_->index(0, 0));
    } else if (isRawScan(scanType)) {
        // Rows as shown: an expansion puts its children below, so later rows shift.
        QModelIndex row = leftTreeController_->index(0, 0);
        // Walks at most 70 rows in display order and expands the top-level ones. If the first root
        // has three children, its expansion puts them at steps 1 to 3 and the second root comes at
        // step 4. Children use up steps too, so roots beyond the 70th row stay closed. indexBelow
        // returns an invalid index after the last row, which ends the walk early.
        for (int shown = 0; shown < 70 && row.isValid(); ++shown) {
            if (!row.parent().isValid())
                outlineView->expand(row);
            row = outlineView->indexBelow(row);
        }
    }
    outlineView->viewport()->update();
}

// The preview mode and its selection state live in modes_; this method, the view switches after it
// and the getters at the end of the file pass straight through, so the page has no second copy to
// keep in step.
void SVScanViewController::outlineViewSelectionDidChange()
{
    modes_->outlineViewSelectionDidChange();
}

void SVScanViewController::changePreViewModel(int segment)
{
    modes_->changePreViewModel(segment);
}

void SVScanViewController::changeToCoverView()
{
    modes_->changeToCoverView();
}

void SVScanViewController::imageFlowDidSelectItemAtIndex(int index)
{
    modes_->imageFlowDidSelectItemAtIndex(index);
}

void SVScanViewController::changeToListView()
{
    modes_->changeToListView();
}

void SVScanViewController::changeToThumView()
{
    modes_->changeToThumView();
}

void SVScanViewController::changeToThumViewAction()
{
    modes_->changeToThumViewAction();
}

void SVScanViewController::tableViewSelectionDidChange()
{
    modes_->tableViewSelectionDidChange();
}

// Picks a folder's icon from its file type or category and its tick state. Suffix folders are
// tried first, then the category folders themselves; the first match wins, and a folder matching
// nothing keeps its icon. For example, "PDF" with state 2 becomes "/pdf/", is found in the
// Document list and gets "doucFile_someSelected".
void SVScanViewController::ChangeNodeIcon(SVScanInfoTreeNode *folder, int state)
{
    // The three images are in the order unticked, ticked, partly ticked, because the state picks
    // them by index.
    struct Group {
        const char *name;
        const char *suffixes;
        const char *images[3];
    };
    // Each list begins and ends with a slash and is in lower case. A new suffix must keep to that,
    // or the search for "/name/" misses it.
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
    // For the category folders, which are compared by exact name, so the suffix lists stay empty.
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
    // 0 and 1 map to themselves; every other state counts as partly ticked, which keeps the index
    // within the three images.
    const int which = state == 0 ? 0 : state == 1 ? 1 : 2;
    // Only the first 99 bytes of the UTF-8 name are looked at. The slashes put around it make the
    // match whole: "doc" finds "/doc/" but not a part of "/docx/". An empty name gives "//", which
    // no list contains.
    const QString name = QString::fromUtf8(folder->nodeName().toUtf8().left(99));
    const QString key = u'/' + name.toLower() + u'/';
    // A folder two levels below a category takes that category's icon even if its own name is in
    // no list. Near the root there is no grandparent; the name stays empty and equals no category.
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
    // A sender other than the four buttons matches no entry and is ignored. Disabled buttons do
    // not get the hover image.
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
    // Unlike the hover handler, this does not ask whether the button is enabled: one disabled
    // under the pointer still has to lose its hover image.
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
    // The normal image returns before the command starts, so the button does not keep its hover
    // look while a dialog is open or after the page is left.
    for (const auto &[button, image] : normals)
        if (button && sender == button && button->isEnabled())
            setButtonImage(button, QLatin1String(image), ButtonImageFit::SizeButton);
    // At most one command runs for a press, and a disabled button starts none.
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
    // The sorter works with column identifiers, not positions, so both header callbacks translate
    // the index first. A click also hands over the header's current title.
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
    // The null test comes first, because buttons not built yet are null too and would equal a null
    // sender. Comparing with the three known buttons is what makes the cast below valid.
    if (!sender || (sender != stopButton && sender != pauseButton && sender != filterButton))
        return;
    auto *button = static_cast<SVChangeBtn *>(sender);
    setTitleButtonImage(button, QStringLiteral("Down"));
    // Stop and Pause keep the "Down" image until the mouse-up handler sets "current" again.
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
    // Needs the same comparison before its cast, since the notification's sender is just a
    // QObject.
    if (sender && (sender == progress_->stopButton() || sender == progress_->pauseButton() || sender == filterButton))
        setTitleButtonImage(static_cast<SVChangeBtn *>(sender), QStringLiteral("current"));
}

void SVScanViewController::closeChildProcessWhenApplicationClosed()
{
    if (!previewer_)
        return;
    // The task is killed before its shared file is removed, so that it is no longer running when
    // the file goes.
    previewer_->killCurrentTask();
    previewer_->removeSharedFile();
}

void SVScanViewController::startThumThread()
{
    // Hands over the address of the table controller's own content, so the thumbnails start from
    // the rows the list shows.
    thumbPages_->startThumThread(&rightTableController_->content());
}

void SVScanViewController::boundsDidChangeNotification(const Notification *notification)
{
    // Only whether a notification came is passed on; a null pointer marks a direct call.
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
    recovery_->setThumbnailMode(bThumModel());
    // Both flags are set at every call, to true or false, so a value from a recovery in another
    // view mode does not linger.
    recovery_->setClickedOnMultipleItems(bThumModel());
    recovery_->recoveryMarkedItemsHandle();
}

void SVScanViewController::selectMarkedItemHandle(const Notification &notification)
{
    checks_->selectMarkedItemHandle(notification);
}

void SVScanViewController::UnSelectedMarkedItemHandle(const Notification &) {}

bool SVScanViewController::bCoverFlowModel() const
{
    return modes_->bCoverFlowModel();
}

bool SVScanViewController::bThumModel() const
{
    return modes_->bThumModel();
}

bool SVScanViewController::bListModel() const
{
    return modes_->bListModel();
}

bool SVScanViewController::bPreviewFlag() const
{
    return modes_->bPreviewFlag();
}

bool SVScanViewController::bChange() const
{
    return modes_->bChange();
}

void SVScanViewController::setBChange(bool changed)
{
    modes_->setBChange(changed);
}

int32_t SVScanViewController::listItemFlag() const
{
    return modes_->listItemFlag();
}

int32_t SVScanViewController::itemIndex() const
{
    return modes_->itemIndex();
}
