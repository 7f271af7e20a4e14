#pragma once

#include "platform/CustomParam.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class SVButton;
class SVIphoneDeviceArrayController;
class SVIphoneDeviceNode;
class iPhoneLibInterface;
struct Notification;

// Sort direction of the list's sortable columns, process-wide and never reset: false
// ascending, true descending.
extern bool bNameFlag;
extern bool bDateFlag;
extern bool bSerialNumFlag;

// The backup list page: each showing lists the backups the library finds (enumerated on a
// worker thread, entries added on the main thread) and Scan starts the scan of the chosen one.
class SVIphoneDiskViewController : public QObject
{
    Q_OBJECT
public:
    SVIphoneDiskViewController();
    ~SVIphoneDiskViewController() override;

    // Shows the page inside parent (every entry into the backup mode): empties the list and
    // starts a new enumeration.
    void showView(QWidget *parent);
    QWidget *view() const { return m_view; }
    QTableView *getDiskTableView() const { return deviceTableView; }
    SVIphoneDeviceArrayController *getDeviceArrayController() const { return deviceArrayController; }
    // The entry being scanned, none before the first scan.
    std::shared_ptr<SVIphoneDeviceNode> getScanDeviceNode() const { return pScanDeviceNode; }
    // The latest enumeration has not finished yet.
    bool isFindingDevices() const { return findDeviceThread; }
    // Enumeration threads of any page still running, older ones included.
    static int runningEnumerations();

    void actScan();
    void actDoubleScan(int row, int column);
    void handleScanDev();

    // Table delegate
    void tableViewSelectionDidChange();
    void tableView_didClickTableColumn(int column);
    // A column move between these visual indexes is refused.
    static bool isColumnMoveRefused(int fromVisual, int toVisual);

    void handleIphoneDeviceOnMainThread(const CustomParamPtr &param);
    void handleFindIphoneDeviceFinishOnMainThread();
    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void handleMouseDown(const Notification &notification);

    // Watched: notifications may still name it while the window is taken down.
    QPointer<SVButton> scanBtn;
    QLabel *DiskTop = nullptr;
    QLabel *DiskBottom = nullptr;
    QDialog *EnterPasswordModel = nullptr;
    QLabel *PasswrodLable1 = nullptr;
    QLabel *PasswrodLable2 = nullptr;
    QPushButton *pBtnOK = nullptr;
    QPushButton *pBtnCancel = nullptr;
    QPushButton *pBtnHelp = nullptr;
    QLineEdit *pPasswordEdit = nullptr;
    QLabel *pBackupHint = nullptr;
    QLabel *pBackupHintStr = nullptr;

private:
    struct EnumerationRun;

    void awakeFromNib();
    void buildPasswordWindow();
    void selectFirstRow();
    void setScanImage(const QString &name);
    void columnMoved(int fromVisual, int toVisual);
    static void findiPhoneDeviceThread(const EnumerationRun &run, iPhoneLibInterface *library);
    // Observer of "Operate_Iphone_Device", on the library's thread; observer is compared only.
    static void handleFindIphoneDevice(const SVIphoneDiskViewController *observer, const Notification &notification);

    SVIphoneDeviceArrayController *deviceArrayController = nullptr;
    QTableView *deviceTableView = nullptr;
    bool findDeviceThread = false;
    QString strSortColumn;
    QPointer<QWidget> parentView_;
    QPointer<QWidget> m_view;
    std::shared_ptr<SVIphoneDeviceNode> pScanDeviceNode;
    // Number of the latest enumeration: hand-overs of older ones are dropped.
    quint64 m_enumeration = 0;
    // This page for its enumeration threads; cleared when the page goes.
    std::shared_ptr<SVIphoneDiskViewController *> m_link = std::make_shared<SVIphoneDiskViewController *>(this);
    bool m_undoingColumnMove = false;
};
