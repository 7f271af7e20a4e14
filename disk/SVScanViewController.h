#pragma once

#include "platform/PageModes.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class IDevice;
class IFileManager;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QTreeView;

class SVButton;
class SVChangeBtn;
class SVDeepFSFilesController;
class SVDelFSFilesController;
class SVResultsFilterRun;
class SVResultsPreviewModes;
class SVPredicateEditor;
class SVResultFilter;
struct SVResultFilterPlan;
class SVDiskRecovery;
class SVLeftTreeController;
class SVListPreview;
class SVPreview;
class SVThumbPages;
class SVCoverFlow;
class QButtonGroup;
class SVRightTableController;
class SVResultsMenu;
class SVResultsSorter;
class SVResultsPreviewArea;
class SVScanChecks;
class SVScanResultSave;
class SVScanInfoTreeNode;
class SVScanProgress;
class SVSearchField;
class SVThumShowView;
struct Notification;

// The results page of a disk scan: folder tree, file list and preview area, and the progress
// view that replaces them while a scan, a saved-result load or a filter run fills the tree.
// The page coordinates its parts: progress() the run, previewArea() the panes, the preview
// modes, the filter run, checks(), recovery(), resultSave(), sorter() and menu().
class SVScanViewController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString scanPercentValue READ scanPercentValue NOTIFY scanPercentValueChanged)
    Q_PROPERTY(QString scanSector READ scanSector NOTIFY scanSectorChanged)
    Q_PROPERTY(QString fileFoundString READ fileFoundString NOTIFY fileFoundStringChanged)
    Q_PROPERTY(QString remainTimeString READ remainTimeString NOTIFY remainTimeStringChanged)
public:
    SVScanViewController();
    ~SVScanViewController() override;

    // Sets the page up for a new scan inside parent.
    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }
    // Keeps the scan's file manager; none is ignored.
    void setFileSystem(IFileManager *fileSystem);
    IFileManager *fileSystem() const { return fileSystem_; }
    SVLeftTreeController *leftTreeController() const { return leftTreeController_.get(); }
    SVRightTableController *rightTableController() const { return rightTableController_.get(); }
    SVThumShowView *thumShowView() const { return thumShowView_; }
    SVScanChecks *checks() const { return checks_.get(); }
    SVDiskRecovery *recovery() const { return recovery_.get(); }
    SVScanResultSave *resultSave() const { return resultSave_.get(); }
    SVResultsSorter *sorter() const { return sorter_.get(); }
    SVResultsMenu *menu() const { return menu_.get(); }
    SVResultsPreviewArea *previewArea() const { return previewArea_.get(); }
    SVScanProgress *progress() const { return progress_.get(); }

    // Saving the scan result and leaving the page (forwarded to resultSave())
    void SaveScanInfo();
    void stopSaveScanInfo();
    void handleSaveScanInfoProgress(const Notification &notification);
    void actBack();
    void actHome();

    // Column sort and moves of the list (forwarded to sorter())
    bool shouldReorderColumn(int from, int to) const;
    void mouseDownInHeaderOfTableColumn(int column);
    void didClickTableColumn(int column);

    // The list's context menu and its commands (forwarded to menu())
    void menuNeedsUpdate(int clickedRow);
    void RecoverSelctedItems();
    void RecoverMarkedItems();
    void SelcteMarkedItems();
    void UnSelcteMarkedItems();
    void SelctedAllItems();
    void UnSelctedAllItems();
    void EraseSelctedItems();
    void EraseMarkedItems();
    SVListPreview *listPreview() const { return listPreview_.get(); }
    SVPreview *previewer() const { return previewer_.get(); }
    SVThumbPages *thumbPages() const { return thumbPages_; }
    SVCoverFlow *coverFlow() const { return coverFlow_; }

    // View switching
    void changeToImgView();
    void changeToPDFView();
    void changeToTextView();
    void changeToMovView();
    void changeToFlashView();
    void changeToMovImage();
    void changeToFindView();
    void changeToProgressView();
    void initFilterView();

    // Clearing the tree and the list
    void ReleaseAllUIMemory();

    // Tree drawing and refresh
    void ChangeNodeIcon(SVScanInfoTreeNode *folder, int state);
    void refreshOutlineView();
    void outlineViewSelectionDidChange();
    void tableViewSelectionDidChange();

    // Preview modes: segment 0 thumbnails, 1 list, 2 cover flow
    void changePreViewModel(int segment);
    void changeToListView();
    void changeToThumView();
    void changeToThumViewAction();
    void changeToCoverView();
    // The user chose an item of the cover flow.
    void imageFlowDidSelectItemAtIndex(int index);

    // Split view limits, in points of the main window's width
    static int splitMaxCoordinate(int windowWidth) { return windowWidth / 3; }
    static int splitMinCoordinate(int windowWidth) { return windowWidth / 5; }

    // Selection counts and sizes
    uint64_t getAllSelectedItemNum() const;
    uint64_t getNumSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start) const;
    uint64_t getAllSelectedItemSize();
    uint64_t getSizeSelectedItem(const SVScanInfoTreeNode *folder, uint64_t start);
    uint64_t sizeOnDevice() const { return sizeOnDevice_; }

    // Progress, pause, stop and the end of a run (forwarded to progress())
    void stopScan();
    void pauseScan();
    void mytimer_hander();
    void ThreadHandleFindFile(const Notification &notification);
    void ScanProgressHandle(const Notification &notification);
    void ScanSectorHandle(const Notification &notification);
    void ScanProgressFinished();
    void setViewStateWhenActResumeFinished();
    void initActResumeView();
    // A saved result was opened: its kind's layout, its source's name and the window's title.
    void showSavedResultSource(IDevice *source);
    // A saved result did not open (engine result): the user is told and the page is left.
    void savedResultRefused(int result);
    void initFilterViewButton();
    void FilterScanProgressFinished();
    void closeChildProcessWhenApplicationClosed();
    void startThumThread();

    // Button notifications
    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void handleMouseDown(const Notification &notification);
    void MyChangedButtonMouseDownedHandle(const Notification &notification);
    void MyChangedButtonMouseUpHandle(const Notification &notification);

    void boundsDidChangeNotification(const Notification *notification);
    void CancledBmarkedAllArrayHandle(const Notification &notification);
    void ThumSelectShowButtonHandle(const Notification &notification);
    void recoverySelectedItemsHandle(const Notification &notification);
    void recoveryMarkedItemsHandle(const Notification &notification);
    void selectMarkedItemHandle(const Notification &notification);
    void UnSelectedMarkedItemHandle(const Notification &notification);

    // Result filters: the editor's rows, the name search, Return and the Filter-options button
    void getFilterExpress(SVPredicateEditor *editor);
    // Rebuilds the tree from the found files that pass the plan; rows: a run of the editor's rows.
    void filterThreadHandle(SVResultFilterPlan plan, bool rows);
    void controlTextDidChange1(const Notification &notification);
    void HandleFilterFiles(const Notification &notification);
    void HandleFilterName();
    void actFilterOptions();
    SVSearchField *GetSearchField() const { return searchFieldBtn; }
    SVResultFilter *resultFilter() const;
    bool isRebuilding() const;
    // Ends a rebuild in progress: the tree is emptied or filled another way.
    void stopFilterRebuild();
    SVDelFSFilesController *delFSFilesController() const;
    SVDeepFSFilesController *deepFSFilesController() const;

    // The filter editor
    void addPredicate();
    void predicateEditorChanged(SVPredicateEditor *editor);
    void moveTheLocation(SVPredicateEditor *editor);
    void controlTextDidChange2(const Notification &notification);
    void HandleTextDidChangeNotification();
    void removeAllPredicateRow();
    // The editor of the current mode.
    SVPredicateEditor *currentPredicateEditor() const;
    // How far the view below the editor has moved down, in points.
    int editorOffset() const { return editorOffset_; }
    int32_t previousRowCount() const { return previousRowCount_; }
    int32_t allPredicateRowNum() const { return allPredicateRowNum_; }
    bool isPredicateRowChanged() const { return isPredicateRowChanged_; }

    QString scanPercentValue() const;
    QString scanSector() const;
    QString fileFoundString() const;
    QString remainTimeString() const;
    QString savePercentString() const { return savePercentString_; }
    QImage selectImage() const { return selectImage_; }
    QImage unSelectImage() const { return unSelectImage_; }
    QImage someSelectImage() const { return someSelectImage_; }
    int32_t findFilesNum() const;
    uint64_t remainTime() const;
    int32_t oldProgressorValue() const;
    bool bHaveSaved() const { return bHaveSaved_; }
    void setBHaveSaved(bool saved) { bHaveSaved_ = saved; }
    bool bclickPaused() const;
    bool bTableColumnEnable() const { return bTableColumnEnable_; }
    bool bCoverFlowModel() const;
    bool bThumModel() const;
    bool bListModel() const;
    bool bPreviewFlag() const;
    bool bHomeBackFlag() const { return bHomeBackFlag_; }
    void setBHomeBackFlag(bool leaving) { bHomeBackFlag_ = leaving; }
    bool bChange() const;
    void setBChange(bool changed);
    int32_t listItemFlag() const;
    int32_t itemIndex() const;
    QTimer *timer() const;

    // Shared with the page's parts
    // The list's check boxes follow the application's scan-finished flag.
    void setCheckCellsEnabled();
    // After a run the window may grow up to the screen; the page follows its size.
    void letWindowGrow();
    // The named face behind a title button, stretched to the button's fixed size.
    void setTitleButtonImage(SVChangeBtn *button, const QString &imageName);

    // Views and controls, made with the page's view
    QTreeView *outlineView = nullptr;
    QTableView *theTableView = nullptr;
    QWidget *customView = nullptr;
    QWidget *findView = nullptr;
    QLabel *allScanResultInfo = nullptr;
    QLabel *selectedFilesInfo = nullptr;
    SVChangeBtn *filterButton = nullptr;
    SVButton *homeButton = nullptr;
    SVButton *recoveryBtn = nullptr;
    SVButton *saveScanBtn = nullptr;
    SVButton *backBtn = nullptr;
    SVSearchField *searchFieldBtn = nullptr;
    QWidget *mainPreView = nullptr;
    QSplitter *listPreView = nullptr;
    QSplitter *rightSplitView = nullptr;
    QWidget *thumScrollView = nullptr;
    QWidget *contentCoustomView = nullptr;
    QWidget *previousCoustomView = nullptr;
    QWidget *predicateEditorView = nullptr;
    QWidget *predicateEditorChangeView = nullptr;
    QWidget *otherPredicateEditorView = nullptr;
    QWidget *deepPredicateEditorView = nullptr;
    QLabel *topImageView = nullptr;
    QLabel *imgViewBottom = nullptr;
    QLabel *bgImgView = nullptr;
    SVChangeBtn *diskNodeName = nullptr;
    SVPredicateEditor *otherPredicateEditor = nullptr;
    SVPredicateEditor *deepPredicateEditor = nullptr;
    // Its "image" property names the face on show: "NSAddTemplate" or "NSRemoveTemplate".
    QPushButton *addPredicateButton = nullptr;
    QButtonGroup *segmentControl = nullptr;

signals:
    void scanPercentValueChanged(const QString &text);
    void scanSectorChanged(const QString &text);
    void fileFoundStringChanged(const QString &text);
    void remainTimeStringChanged(const QString &text);

private:
    void awakeFromNib();
    void buildFindView(QWidget *parent);
    void buildBottomBar(QWidget *parent);
    void buildSegmentControl(QWidget *parent);
    void placeBottomBar(int width, int top);
    void observeNotifications();
    void applyColumnsForScanType(ScanType scanType);
    // Keeps a divider between a fifth and a third of the main window's width.
    void constrainDivider(QSplitter *split);
    // Lays the page out again for the size of its parent (the window grows after a scan).
    void layoutForParentSize();
    bool eventFilter(QObject *watched, QEvent *event) override;
    int pageWidth() const;
    int contentHeight() const;
    void buildFilterEditors();
    // Sizes the editor area and the found-files view below it from editorOffset_.
    void placeEditorArea();
    void setAddPredicateImage(const char *name);

    QPointer<QWidget> m_view;
    QLabel *editorBarView_ = nullptr;
    QPointer<QWidget> parentView_;
    IFileManager *fileSystem_ = nullptr;
    std::shared_ptr<SVLeftTreeController> leftTreeController_;
    std::shared_ptr<SVRightTableController> rightTableController_;
    SVThumShowView *thumShowView_ = nullptr;
    std::unique_ptr<SVScanChecks> checks_;
    std::unique_ptr<SVDiskRecovery> recovery_;
    std::unique_ptr<SVScanResultSave> resultSave_;
    std::unique_ptr<SVResultsSorter> sorter_;
    std::unique_ptr<SVResultsMenu> menu_;
    std::unique_ptr<SVScanProgress> progress_;
    std::unique_ptr<SVResultsPreviewArea> previewArea_;
    std::unique_ptr<SVResultsFilterRun> filterRun_;
    std::unique_ptr<SVResultsPreviewModes> modes_;
    std::unique_ptr<SVListPreview> listPreview_;
    std::unique_ptr<SVPreview> previewer_;
    SVThumbPages *thumbPages_ = nullptr;     // owned by thumScrollView
    SVCoverFlow *coverFlow_ = nullptr;       // owned by coverFlowView

    QImage selectImage_;
    QImage unSelectImage_;
    QImage someSelectImage_;
    QString savePercentString_;
    uint64_t sizeOnDevice_ = 0;
    bool bHaveSaved_ = false;
    bool bTableColumnEnable_ = false;
    int32_t previousRowCount_ = 0;
    int32_t allPredicateRowNum_ = 0;
    bool isPredicateRowChanged_ = false;
    int editorOffset_ = 0;
    bool bHomeBackFlag_ = false;
};
