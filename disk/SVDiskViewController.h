/*
 * Declares the controller behind the disk page, which pairs a model with a table or tree widget
 * for each of its four lists and swaps between them as the mode changes. showView brings the page
 * up in a parent widget, and the selection and action methods then work on the list on show. The
 * source of the next scan is held as a drive number and a node name that outside code can read and
 * replace. A lost-partition search runs on a thread of its own: its notifications come in during
 * the run, and partitionProgressFinish closes it by waiting for the main thread.
 */
#pragma once

#include "disk/SVLostPartitionSearchSheet.h"
#include "platform/PageModes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// Pointers and references need only these declarations. A source file that calls into one of these
// classes must include its header itself.
class FlashView;
class QAbstractItemModel;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeView;
class SVAlert;
class SVButton;
class SVChangeBtn;
class SVDeepDiskInfoController;
class SVDiskInfoController;
class SVFilterOptWindowController;
class SVLostDrivesController;
class SVLostPartitionController;
class SVDiskPageLayout;
struct Notification;

// The disk page: partition list (mode 0), disk/partition outline (mode 1), drive list
// (mode 2) and the lost partitions a search found (mode 3). It keeps the chosen source of
// the next scan in currentSelectDriveNo and currentNodeStringName.
class SVDiskViewController : public QObject
{
    Q_OBJECT
public:
    SVDiskViewController();
    // Must be defined where SVAlert is a complete type, because destroying the unique_ptr member
    // alert deletes one. An inline or defaulted body here would not compile in files that see only
    // the forward declaration.
    ~SVDiskViewController() override;

    // Shows the page inside parent with the list of mode 0, 1 or 2.
    void showView(QWidget *parent, ScanType scanType);
    // Null until the page's view exists, and null again once that widget is destroyed, since
    // m_view is a QPointer.
    QWidget *view() const { return m_view; }
    void refreshDeviceList(ScanType scanType);
    // Called by the lost-partition thread when the search has ended with the engine's result;
    // waits for the main thread.
    void partitionProgressFinish(int result);
    // None until the window was first opened.
    SVFilterOptWindowController *GetFilterOptWindowController() const { return filterOptWindowController.get(); }

    int currentSelectDriveNo() const { return currentSelectDriveNo_; }
    // Stores the number without a range check or a signal, and leaves currentNodeStringName_ as it
    // was, so a caller switching sources has to consider both values.
    void setCurrentSelectDriveNo(int index) { currentSelectDriveNo_ = index; }
    QString currentNodeStringName() const { return currentNodeStringName_; }
    void setCurrentNodeStringName(const QString &name) { currentNodeStringName_ = name; }
    QString currentScanPartitionPercent() const { return currentScanPartitionPercent_; }
    QComboBox *fileKindBox() const { return fileKindBox_; }
    bool isSessionRow() const { return isSessionRow_; }
    bool hasPartionSession() const { return hasPartionSession_; }
    bool bPartitionStarting() const { return bPartitionStarting_; }

    // List delegate hooks
    void tableViewSelectionDidChange();
    // The outline is a QTreeView while the other three lists are QTableViews, hence a selection
    // hook apart from the table one.
    void outlineViewSelectionDidChange();
    void tableViewDidClickTableColumn(QTableView *table, int column);

    // Actions
    void actScan();
    void actBack();
    void actHome();
    void actCancel();
    void actRefresh(QWidget *sender);
    void actFilterOpt();
    int showFilterOptWindow();
    void changeButtonState();
    void showProgressWindow();
    void actDeepScan();
    void selectRawRecovery();

    // Lost-partition search, called on the search thread
    void HandleFindLostPartition(const Notification &notification);
    // Runs on the search thread, whereas Qt widgets may be touched only on the main thread, so any
    // display update has to be handed over.
    void partitionProgressHandle(const Notification &notification);
    void switchToMainThreadFinish(int result);

    // Which list is on show
    void changePartitionTableView();
    void changedeepTableView();
    void changeDiskTableView();
    // Mode 3 is not among the modes showView accepts, so this list has its own way onto the page.
    void changeLostPartitionTableView();
    void changeToFlashView();
    void changeToMovImage();

    // Button notifications
    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void handleMouseDown(const Notification &notification);
    void Disk_MyChangedButtonMouseDownedHandle(const Notification &notification);
    void Disk_MyChangedButtonMouseUpHandle(const Notification &notification);

    // Models of the four lists
    SVDiskInfoController *diskInfoController = nullptr;
    SVDeepDiskInfoController *deepDiskInfoController = nullptr;
    SVLostDrivesController *lostDrivesController = nullptr;
    SVLostPartitionController *lostPartitionController = nullptr;

    // Views, made with the page's view
    QPointer<SVLostPartitionSearchSheet> m_progressWindow;
    // These plain pointers start null and, unlike the QPointer members, are not reset when Qt
    // deletes the widget.
    QWidget *theChangeView = nullptr;
    QWidget *containTableView = nullptr;
    QWidget *containDiskTableView = nullptr;
    QWidget *containdeepTableView = nullptr;
    QWidget *containLostpartitionTableView = nullptr;
    QTableView *theTableView = nullptr;
    QTreeView *deepTableView = nullptr;
    QTableView *diskTableView = nullptr;
    QTableView *lostPartitionTableView = nullptr;
    QProgressBar *partitionProgressor = nullptr;
    QLabel *partitionPercentLabel = nullptr;
    SVChangeBtn *fileTypeBtn = nullptr;
    SVChangeBtn *refreshBtn = nullptr;
    SVChangeBtn *refreshDeepBtn = nullptr;
    SVChangeBtn *refreshLostPartitionBtn = nullptr;
    SVChangeBtn *partionFileTypeBtn = nullptr;
    SVButton *backBtn = nullptr;
    SVButton *scanBtn = nullptr;
    SVButton *homeBtn = nullptr;
    SVButton *schPartionBtn = nullptr;
    QWidget *customView = nullptr;
    FlashView *flashView = nullptr;
    QLabel *movImg = nullptr;
    QComboBox *scanFileSystemBox = nullptr;
    QCheckBox *deepCheckBox = nullptr;
    QComboBox *fileSystemBox = nullptr;
    QCheckBox *rawCheckBox = nullptr;
    QLabel *bgImgView = nullptr;
    QPushButton *cancelSearchButton = nullptr;

protected:
    // GetFilterOptWindowController lends out the raw pointer, so callers must not delete it.
    std::shared_ptr<SVFilterOptWindowController> filterOptWindowController;

private:
    void awakeFromNib();
    void buildProgressWindow();
    void observeNotifications();
    QTableView *makeTable(QWidget *container, QAbstractItemModel *model, int imageKind);
    // Takes the common base class so that it accepts the outline as well as the tables.
    void selectFirstRow(QAbstractItemView *view);
    // Qt counts y downward from the parent's top, so a y-up rectangle converts through the
    // parent's height: in a parent 400 high, y 30 with height 20 gives a top of 400 - 30 - 20 =
    // 350.
    void setFrame(QWidget *widget, const QRect &yUpFrame);
    void rebuildList(ScanType scanType);
    bool isPageButton(const QObject *object) const;
    bool isChangeButton(const QObject *object) const;
    void pressButton(SVButton *button);

    QPointer<QWidget> m_view;
    QPointer<QWidget> parentView_;
    SVDiskPageLayout *pageLayout_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    // Starts at 0, so reading 0 does not prove that a drive was chosen.
    int currentSelectDriveNo_ = 0;
    QString currentNodeStringName_;
    QString currentScanPartitionPercent_;
    QComboBox *fileKindBox_ = nullptr;
    // This flag and the two after it have public getters but no setters, so only the class itself
    // changes them.
    bool bPartitionStarting_ = false;
    bool hasPartionSession_ = false;
    bool isSessionRow_ = false;
    std::unique_ptr<SVAlert> alert;
};
