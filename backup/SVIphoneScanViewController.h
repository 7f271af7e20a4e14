#pragma once

#include "backup/SVRecordNode.h"
#include "platform/CustomParam.h"
#include "platform/Guarded.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QProgressBar;
class QScrollArea;
class QTimer;
class QTreeView;
class InfoListScrollView;
class ListInfoTableView;
struct SVRecordIntake;
class SVBackupRecoveryPage;
class SVBrowserCategories;
class SVBrowserChecks;
class SVBrowserScanProgress;
class SVBrowserThumbPaging;
class SVButton;
class SVChangeBtn;
class SVConversationStack;
class SVRecordDetailPane;
class SVFilmNode;
class SVMessageNode;
class SVIphoneSearchField;
class SVIphoneTreeController;
class SVIphoneTreeNode;
class SVIphoneTreeOutlineModel;
class SVRecordMenus;
class SVRecordSearch;
class SVRecordSort;
class SVRecordTableModel;
class SVSpliteView;
class SVThumShowView;
class SVWhriteView;
struct Notification;

// Width of the detail pane during a slide.
extern int nPanelWidth;

// The backup browser page: the categories and records of one scanned backup. Made once by the
// main window controller; its view is built on the first showView and kept. The page builds and
// lays out its views and hands its work to its parts: the progress strip (SVBrowserScanProgress),
// the category on show and the status line (SVBrowserCategories), the checks (SVBrowserChecks),
// the thumbnail paging (SVBrowserThumbPaging), search, sorting, menus and the detail pane.
class SVIphoneScanViewController : public QObject
{
    Q_OBJECT
public:
    // The detail pane's width when open.
    static constexpr int kPaneWidth = 262;

    SVIphoneScanViewController();
    ~SVIphoneScanViewController() override;

    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }

    virtual std::shared_ptr<SVIphoneTreeController> getiPhoneTreeController() const { return treeController; }

    // Scan progress, pause and stop (main thread unless said otherwise)
    // Toggles the pause of the running backup scan; nothing without one.
    virtual void pauseScan();
    void stopScan();
    // On the library's scan thread.
    void OPERATE_IPHONE_PROGRESS_Handle(const Notification &notification);
    void handleFindIphoneFile(const Notification &notification);
    void handleIphoneFileOnMainThread(const Notification &notification);
    void MyChangedButtonMouseDownedHandle(const Notification &notification);
    void MyChangedButtonMouseUpHandle(const Notification &notification);
    void Iphone_mytimer_hander();

    // The end of a scan or search: handleScanFinish runs the page's part on the main thread
    // and waits for it.
    void handleScanFinish();
    void handleScanFinishOnMainThread();
    void actHome();

    // Construction and layout
    void showRootNodeContent();
    void ShowiTunesInformation();
    void setTableViewHeader();
    void initView();
    void initFinishView();
    void resizeScanView();
    // Scrolls the thumbnail grid back to its top.
    void resizeScroll();
    QWidget *getShowLeftView() const;
    QWidget *getShowRightView() const;
    void showPanelContent();
    void showPanelContentTimer_hander(QTimer *timer);
    void releaseOutlineMemory();
    void releaseTableMemory();
    void handleMouseDown(const Notification &notification);
    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void changeHomeBtnState();
    void changeRecoverBtnState();
    // The Recover button keeps its pressed face while the recovery it started runs.
    bool recoveryFlag() const;
    void setRecoveryFlag(bool recovering);
    void initHomeBtnState();
    // Divider limits of the split view between the tree and the list area.
    float splitViewConstrainMaxCoordinate() const;
    float splitViewConstrainMinCoordinate() const;
    void clickFaceBookLink();
    void clickTwitterLink();
    void clickFeedBackLink();

    // Category selection, view switching and the status line
    void outlineViewSelectionDidChange();
    void changeView(SVIphoneTreeNode *node, int kind);
    void handleSelectOp();
    void RemoveAllBubble();

    // Tri-state checks
    void outlineViewSetObjectValue(SVIphoneTreeNode *node, const QString &column);
    void outlineViewWillDisplayCell(SVIphoneTreeNode *node, const QString &column);
    void changeNodeIcon(SVIphoneTreeNode *node, int state);
    // Named image of a kind's check icon for a state; empty outside the table.
    static QString checkIconName(int kind, int state);
    void CheckTreeSubNodeState(SVIphoneTreeNode *node, uint8_t state);
    void CheckListAndTreeState(SVIphoneTreeNode *category);
    void ChangeTreeNodeState();
    // A backup cell's check box was clicked, the cell as object (nullptr: only recompute the
    // category on show).
    void handleClickFilmNode(const Notification *notification);
    void bMarkedItemBSelected(const SVRecordNodeList &records, SVFilmNode *clicked);
    void CancledOrSelectedIphoneBmarkedAllArrayHandle(const Notification &notification);
    void selectIphoneMarkedItemHandle();
    void UnSelectedIphoneMarkedItemHandle();

    // Record tables
    ListInfoTableView *GetCurrentTablew() const;
    SVRecordTableModel *GetCurrentArrayController() const;
    // Selected rows ascending without leftMouseIndex; empty when nothing is selected.
    QList<int> GetSelectedRowArray(ListInfoTableView *table, int leftMouseIndex) const;
    SVRecordNode *GetListNodeParentNode(ListInfoTableView *table, int row) const;
    // A check edit of a table row; false when it is refused.
    bool tableViewSetObjectValue(ListInfoTableView *table, int row, bool checked);
    void tableViewSelectionDidChange(ListInfoTableView *table);
    void ClearAllSubViewForTableView();

    // Members of the grid, detail pane, bubbles, menus, sorting and recovery
    void handleThumPreview(SVIphoneTreeNode *category);
    void handleThumPreviewOnMainThrread(SVIphoneTreeNode *category);
    void boundsDidChangeNotification(const Notification *notification);
    void IphoneWindowResizeDidNotificationHandle(const Notification &notification);
    void CancledIphoneBmarkedAllArrayHandle(const Notification &notification);
    // Records whose thumbnails load at a row position: (location, length).
    std::pair<int, int> getArrayRange(int count, float position) const;
    void handleFreshThumView(SVIphoneTreeNode *category);
    void handleResizeThumView(SVIphoneTreeNode *category);
    // Columns of the grid in a width, at least one; the grid document's height for a count.
    static int thumColumns(float width);
    static int thumDocumentHeight(int count, int columns, float visibleHeight);
    void ShowListFullMenu(const Notification &notification);
    void ShowListPartMenu(const Notification &notification);
    void recoveryIphoneSelectedItemsHandle(const Notification &notification);
    void recoveryIphoneMarkedItemsHandle(const Notification &notification);
    void tableViewClick();
    void handleRefreshBubble(int index);
    // The detail pane's parts, made on first use.
    SVRecordDetailPane &detailPane();
    SVConversationStack &conversationStack();
    void actRecover();
    void stopRecover();
    // A recovery worker has not returned yet (it may still be on its way out after the run ended).
    bool isRecoveryRunning() const;
    // Usage hook of the recovery run: no effect.
    void sendRecoveryAccount();

    // NO for the empty text and for a text of blanks only.
    static bool isValidString(const QString &text);

    // Record table sorting (main thread)
    // The seven record tables.
    std::vector<ListInfoTableView *> recordTables() const;
    void tableViewDidClickTableColumn(ListInfoTableView *table, int column);
    bool tableViewShouldReorderColumn(int column, int newIndex) const;

    // Search over the records: each edit of the search field's text runs one search.
    void controlTextDidChange();
    void handleSearchFiles();
    void removeAllSelectedSutitation();
    void searchFilesEx(const QString &text);
    static bool isContainSearchString(const QString &field, const QString &search);

    // Context menus of the record tables and their commands
    void actMenuItemRecoverCurrent();
    void actMenuItemCheckCurrent();
    void actMenuItemUnCheckCurrent();
    void actMenuItemRecoverChecked();
    void actMenuItemRecoverMarked();
    void actMenuItemCheckedSelected();
    void actMenuItemUnCheckedSelected();
    void actMenuItemCheckedAll();
    void actMenuItemUnCheckedAll();
    void CheckListByRightMenu(bool check, bool all, bool highlightedOnly);
    void ClearLineBoxForTableView(ListInfoTableView *table);

    // Properties shared with the main window and the recovery run
    qint64 findFilesNum() const;
    void setFindFilesNum(qint64 count);
    qint64 findFilesSize() const;
    qint64 selectFilesNum() const;
    qint64 selectFilesSize() const;
    QString pStrFinishDate() const;
    void setPStrFinishDate(const QString &date);
    QString selectTreeNodeString() const;
    void setSelectTreeNodeString(const QString &name);
    bool bChange() const;
    void setBChange(bool change);
    // The category on show and its record kind (-1 before any).
    int PhoneFileType() const;
    SVIphoneTreeNode *selectTreeNode() const;
    void setSelectTreeNode(SVIphoneTreeNode *node);
    QString recoverDir() const;
    void setRecoverDir(const QString &dir);
    QString recoverPath() const;
    void setRecoverPath(const QString &path);
    QString recoverFilePath() const;
    void setRecoverFilePath(const QString &path);
    bool bThumRecovery() const { return bThumRecovery_; }
    void setBThumRecovery(bool thumbnails) { bThumRecovery_ = thumbnails; }

    // The scan or search has ended (its end handled on the main thread).
    bool bScanFinish() const { return bScanFinish_; }
    // A search runs: its end is handled as a search's, not a scan's.
    bool bSearchFiled() const { return bSearchFiled_; }
    void setBSearchFiled(bool searching) { bSearchFiled_ = searching; }
    // The last scan failed: the backup's file index cannot be read.
    void setBBackupUnreadable(bool unreadable) { bBackupUnreadable_ = unreadable; }
    // The record kind on show when the last search started.
    void setSearchFileType(int kind) { SearchFileType_ = kind; }
    // What a recovery covers (0 checked, 1 right-clicked row, 2 checked of the kind on show, 3 highlighted).
    int MenuItemFlag() const { return MenuItemFlag_; }
    void setMenuItemFlag(int flag) { MenuItemFlag_ = flag; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void awakeFromNib();
    // The sorter, the search and the menus, once the views exist.
    void attachRecordTools();

    std::shared_ptr<SVIphoneTreeController> treeController;

private:
    // Outlets, made on the first showView
    QWidget *parentView_ = nullptr;
    QLabel *blackGroundImageView = nullptr;
    QLabel *bgImgView = nullptr;
    SVSpliteView *splitView = nullptr;
    QTreeView *treeView = nullptr;
    SVIphoneTreeOutlineModel *treeOutline = nullptr;
    QWidget *rightPane = nullptr;
    QWidget *listFileView = nullptr;
    QLabel *listFileViewBackGround = nullptr;
    SVChangeBtn *recoveryStopBtn = nullptr;
    QWidget *iTunesInfoPanel = nullptr;
    QLabel *iTunesInfoFileName1 = nullptr;
    QLabel *iTunesInfoFileName2 = nullptr;
    QLabel *iTunesInfoUpdateDate1 = nullptr;
    QLabel *iTunesInfoUpdateDate2 = nullptr;
    QLabel *iTunesInfoiOSVersion1 = nullptr;
    QLabel *iTunesInfoiOSVersion2 = nullptr;
    QLabel *iTunesInfoSerialNumber1 = nullptr;
    QLabel *iTunesInfoSerialNumber2 = nullptr;
    QLabel *iTunesInfoDeviceType1 = nullptr;
    QLabel *iTunesInfoDeviceType2 = nullptr;
    QLabel *iTunesInfoBackupVersion1 = nullptr;
    QLabel *iTunesInfoBackupVersion2 = nullptr;
    QWidget *filmView = nullptr;
    QScrollArea *thumScrollView = nullptr;
    SVWhriteView *thumDocumentView = nullptr;
    SVThumShowView *thumShowView = nullptr;
    QWidget *contactView = nullptr;
    QWidget *messageView = nullptr;
    QWidget *callHistoryView = nullptr;
    QWidget *calendarView = nullptr;
    QWidget *noteView = nullptr;
    QWidget *reminderView = nullptr;
    QWidget *bookMarkView = nullptr;
    ListInfoTableView *contactTableView = nullptr;
    ListInfoTableView *messageTableView = nullptr;
    ListInfoTableView *callHistoryTableView = nullptr;
    ListInfoTableView *calendarTableView = nullptr;
    ListInfoTableView *noteTableView = nullptr;
    ListInfoTableView *RemindersTableView = nullptr;
    ListInfoTableView *BookmarkTableView = nullptr;
    SVRecordTableModel *contactController = nullptr;
    SVRecordTableModel *messageController = nullptr;
    SVRecordTableModel *callHistoryController = nullptr;
    SVRecordTableModel *calendarController = nullptr;
    SVRecordTableModel *noteController = nullptr;
    SVRecordTableModel *RemindersController = nullptr;
    SVRecordTableModel *BookmarkController = nullptr;
    QWidget *contactInfoView = nullptr;      // an SVContactCardView
    QScrollArea *bubbleView = nullptr;
    InfoListScrollView *calenderInfoScrollView = nullptr;
    InfoListScrollView *noteInfoScrollView = nullptr;
    InfoListScrollView *RemindersInfoScrollView = nullptr;
    SVButton *homeBtn = nullptr;
    SVButton *recoveryBtn = nullptr;
    SVButton *showPanelBtn = nullptr;
    SVButton *facebook = nullptr;
    SVButton *twitter = nullptr;
    SVButton *feedback = nullptr;
    SVIphoneSearchField *searchBtn = nullptr;
    QProgressBar *filterProgressor = nullptr;
    QLabel *IphontSelectedFilesInfo = nullptr;
    QMenu *PartMenu = nullptr;
    QMenu *FullMenu = nullptr;
    QAction *pMenuItemRecoverChecked = nullptr;

    struct KindView {
        int kind;
        QWidget *view;
        ListInfoTableView *table;
        SVRecordTableModel *controller;
        QWidget *detailPane;     // null for kinds without one
    };

    void buildView();
    void buildInfoPanel();
    void buildKindViews();
    ListInfoTableView *makeRecordTable(int kind, QWidget *parent, SVRecordTableModel **controller);
    QScrollArea *makeDetailScroll(QWidget *parent);
    void buildBottomBand();
    void buildMenus();
    void layoutPage();
    void layoutRightPane();
    void layoutInfoPanel();
    void hideKindViews();
    void showKindView(QWidget *view);
    const KindView *kindViewOf(int kind) const;
    SVRecordIntake readFoundRecord(const CustomParamPtr &param) const;
    void fileFoundRecord(CustomParamPtr param, const SVRecordIntake &intake);
    void selectTreeRow(int row);
    void releaseTreeContent();
    void fixWindowAtHomeSize();
    void letWindowGrow();
    void setScanStripShown(bool shown);
    void buildThumGrid();

    QPointer<QWidget> m_view;
    bool bScanFinish_ = false;
    bool bSearchFiled_ = false;
    bool bBackupUnreadable_ = false;
    bool bIsShowPanel = true;
    bool bActBackReSize = false;
    bool homeFlag = false;
    int SearchFileType_ = -1;
    int MenuItemFlag_ = 0;
    QString m_ContactFacePath;
    std::vector<CustomParamPtr> saveFindFileInfos;  // every record the scan reported
    std::vector<std::shared_ptr<SVMessageNode>> smsArray;  // the conversation on show
    QTimer *ShowPanelTimer = nullptr;
    SVBrowserScanProgress *m_scanProgress = nullptr;  // owned by the right pane
    std::unique_ptr<SVBrowserCategories> m_categories;
    std::unique_ptr<SVBrowserChecks> m_checks;
    std::unique_ptr<SVBrowserThumbPaging> m_thumbs;
    std::vector<KindView> m_kindViews;
    std::atomic<bool> bThumRecovery_{false};
    Guarded<QString> pStrFinishDate_;
    Guarded<QString> recoverDir_;
    Guarded<QString> recoverPath_;
    Guarded<QString> recoverFilePath_;
    std::shared_ptr<SVBackupRecoveryPage> m_recovery;  // the recovery run, made on the first request
    std::shared_ptr<SVRecordDetailPane> m_detailPane;
    std::shared_ptr<SVConversationStack> m_conversation;
    std::unique_ptr<SVRecordSort> m_recordSort;
    std::unique_ptr<SVRecordSearch> m_recordSearch;
    std::unique_ptr<SVRecordMenus> m_recordMenus;

    // The page's parts work on its views.
    friend class SVBrowserChecks;
    friend class SVRecordMenus;
    friend class SVRecordSearch;
    friend struct SVIphoneScanViewControllerTestAccess;
};
