#pragma once

#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>

#include "platform/PageModes.h"
#include "platform/Sheets.h"
#include "ui/SVAppServices.h"

#include <atomic>
#include <memory>

class QFrame;
class QLabel;
class SVButton;
class SVDiskViewController;
class SVIphoneDiskViewController;
class SVIphoneScanViewController;
class SVMainWindowController;
class SVScanViewController;
struct Notification;

// The main window: closing asks its controller first; resizes are reported to it, and so is
// the placement of every sheet shown over it.
class SVMainWindow : public QMainWindow, public SheetPositioner
{
    Q_OBJECT
public:
    explicit SVMainWindow(SVMainWindowController *controller);
    QRectF positionSheet(const QRectF &proposed) const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Not owned and used without a null test, so the controller must outlive the window; it does
    // when it owns the window through pMainWindow.
    SVMainWindowController *m_controller;
};

// The single main window with its start page: five mode buttons, a background picture, the
// text area that holds the backup list and three link buttons. Each page controller is made
// on first use and kept for the life of the process.
class SVMainWindowController : public QObject, public SVMainWindowServices
{
    Q_OBJECT
public:
    SVMainWindowController();
    // Defined in the source file because deleting the unique_ptr members needs the complete page
    // controller types, which are only forward-declared here.
    ~SVMainWindowController() override;

    void awakeFromNib();

    // Mode actions
    void actDel();
    void actDeep();
    void actLostPart();
    void actIPhone();
    void actResume();

    // Pages
    void showIPhoneDiskView();
    void showIPhoneScanView() override;
    virtual int showDiskView(ScanType mode);
    int showScanView(ScanType mode) override;
    void showMainView() override;
    void hideMainView();
    void HideLineBox(bool hide) override;

    SVDiskViewController *GetDiskViewController() const override { return m_diskViewController_.get(); }
    SVDiskViewController *m_diskViewController() const { return m_diskViewController_.get(); }
    SVScanViewController *GetScanViewController() const override { return m_scanViewController.get(); }
    SVIphoneDiskViewController *GetiPhoneDiskViewController() const override { return iPhoneDiskViewController.get(); }
    SVIphoneScanViewController *GetiPhoneScanViewController() const override { return iPhoneScanViewController.get(); }

    QMainWindow *window() const override { return pMainWindow.get(); }
    QWidget *contentView() const override;
    bool zoomButton() const;
    void setZoomButtonEnabled(bool enabled) override;
    QString filePath() const { return filePath_; }
    void setFilePath(const QString &path) { filePath_ = path; }
    bool bIsResume() const override { return bIsResume_; }
    void setBIsResume(bool resume) override { bIsResume_ = resume; }
    ScanType currentScanType() const override { return currentScanType_; }
    void setCurrentScanType(ScanType type) override { currentScanType_ = type; }

    // Window delegate
    bool windowShouldClose();
    QRectF willPositionSheet(const QRectF &rect) const;
    QSize windowWillResize(const QSize &proposed) const { return proposed; }
    void windowDidResize();

    // Open panel of a saved scan result
    void openPanelDidEnd(int returnCode, const QString &file);
    bool panelIsValidFilename(const QString &) const { return true; }
    void handleLoadRes();

    void handleMouseEntered(const Notification &notification);
    void handleMouseExited(const Notification &notification);
    void handleMouseDown(const Notification &notification);
    void clickFaceBookLink();
    void clickTwitterLink();
    void clickFeedBackLink();

    SVButton *btnDel = nullptr;
    SVButton *btnDeep = nullptr;
    SVButton *btnLostPart = nullptr;
    SVButton *btnIPhone = nullptr;
    SVButton *btnResume = nullptr;
    SVButton *facebook = nullptr;
    SVButton *twitter = nullptr;
    SVButton *feedback = nullptr;
    QLabel *bgImgView = nullptr;
    QWidget *delFontView = nullptr;
    QFrame *lineBox = nullptr;
    QWidget *wordView = nullptr;

protected:
    std::unique_ptr<SVScanViewController> m_scanViewController;
    std::unique_ptr<SVDiskViewController> m_diskViewController_;
    std::unique_ptr<SVIphoneDiskViewController> iPhoneDiskViewController;
    std::unique_ptr<SVIphoneScanViewController> iPhoneScanViewController;

private:
    bool closeCheck();
    QList<QWidget *> startPageViews() const;
    void buildStartPage();
    SVButton *makeModeButton(const QString &image, const QString &caption, int x);
    SVButton *makeLinkButton(const QString &titleKey, int x);
    void setLinkHover(SVButton *button, bool hover);

    std::unique_ptr<SVMainWindow> pMainWindow;
    std::atomic<ScanType> currentScanType_{ScanType::None};
    bool bIsResume_ = false;
    // Written by openPanelDidEnd and read by handleLoadRes 100 ms later, so a change in between
    // alters which result is loaded.
    QString filePath_;
};
