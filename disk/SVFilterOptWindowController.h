#pragma once

#include "disk/SVSectorRange.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class CDragButton;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class SVFileInfoController;
class SVFileTypeOutline;
struct Notification;

// The scan-options window of a raw scan: the chosen partition's sector range on a bar with
// two handles and in two fields, and the file-type check tree. Its values serve one scan
// start: the one its Start Scan runs (scanParamFlag); every other scan uses the whole device
// and the default types. The sector range state and its rules are the SVSectorRange part.
class SVFilterOptWindowController : public QObject, public SVSectorRange
{
    Q_OBJECT
public:
    SVFilterOptWindowController();
    ~SVFilterOptWindowController() override;

    // YES only while the window's start command runs the disk page's scan command.
    bool scanParamFlag = false;

    SVFileInfoController *GetFileInfoController() const { return fileInfoController.get(); }

    // Opening from the disk page: builds the window on first use, takes the partition's
    // sector count (the whole partition is selected), runs modally until a button or the
    // close box ends it.
    void showWindow();
    void setPartitionLength(int64_t sectors);
    void showView();

    void clickStartScan();
    void clickCancell();
    void HandleDragButton(const Notification &notification);
    // A sector field's text changed: tag 0 the start, 1 the end.
    void controlTextDidChange(int tag, const QString &text);

    QDialog *mainWindow() const;
    QTabWidget *tabView = nullptr;
    QPushButton *scanButton = nullptr;
    QLabel *selectRegion = nullptr;
    QLabel *partitionName = nullptr;
    QWidget *dragBox = nullptr;
    CDragButton *bgButton = nullptr;
    CDragButton *dragButton = nullptr;
    QLabel *infoText = nullptr;
    QLineEdit *startSectorText = nullptr;
    QLineEdit *endSectorText = nullptr;
    SVFileTypeOutline *outline() const { return m_outline; }

protected:
    std::shared_ptr<SVFileInfoController> fileInfoController;

private:
    void awakeFromNib();
    QWidget *makeRangeBox();
    QWidget *makeTypeTab();
    void showSectors();
    void placeSelection(const BarSelection &bar);
    void resetAfterClosing();

    QPointer<QDialog> m_mainWindow;
    SVFileTypeOutline *m_outline = nullptr;
};
