// Reaches the browser page's parts and the state they keep to themselves.
#pragma once

#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserScanProgress.h"
#include "backup/SVBrowserThumbPaging.h"
#include "backup/SVIphoneScanViewController.h"

// Static accessors let tests look at and change a browser page's inner state without adding public
// methods to the page. Most read a member straight from the page. Those for scan progress go
// through scanProgress and those for thumbnail paging through thumbs, so they need the page's
// helper objects to exist. What comes back is the live object, still owned as before: a test must
// not delete it or use it after the page is gone. The return type sets what a test may do: a plain
// bool is a snapshot, while a non-const reference can be assigned.
struct SVIphoneScanViewControllerTestAccess
{
    // The page's views.
    static QWidget *parentView_(const SVIphoneScanViewController &page) { return page.parentView_; }
    // The page is taken as const, but that covers only the pointer stored in it, not the widget
    // behind it. A test can therefore still click, resize or select through the result.
    static QLabel *blackGroundImageView(const SVIphoneScanViewController &page) { return page.blackGroundImageView; }
    static QLabel *bgImgView(const SVIphoneScanViewController &page) { return page.bgImgView; }
    static SVSpliteView *splitView(const SVIphoneScanViewController &page) { return page.splitView; }
    // PanePage selects a category through this view's selection model and then runs the event
    // loop, so the page reacts to the selection itself and no page method is called directly.
    static QTreeView *treeView(const SVIphoneScanViewController &page) { return page.treeView; }
    static SVIphoneTreeOutlineModel *treeOutline(const SVIphoneScanViewController &page) { return page.treeOutline; }
    static QWidget *rightPane(const SVIphoneScanViewController &page) { return page.rightPane; }
    static QWidget *listFileView(const SVIphoneScanViewController &page) { return page.listFileView; }
    static QLabel *listFileViewBackGround(const SVIphoneScanViewController &page) { return page.listFileViewBackGround; }
    static SVChangeBtn *recoveryStopBtn(const SVIphoneScanViewController &page) { return page.recoveryStopBtn; }
    static QWidget *iTunesInfoPanel(const SVIphoneScanViewController &page) { return page.iTunesInfoPanel; }
    static QLabel *iTunesInfoFileName1(const SVIphoneScanViewController &page) { return page.iTunesInfoFileName1; }
    static QLabel *iTunesInfoFileName2(const SVIphoneScanViewController &page) { return page.iTunesInfoFileName2; }
    static QLabel *iTunesInfoUpdateDate1(const SVIphoneScanViewController &page) { return page.iTunesInfoUpdateDate1; }
    static QLabel *iTunesInfoUpdateDate2(const SVIphoneScanViewController &page) { return page.iTunesInfoUpdateDate2; }
    static QLabel *iTunesInfoiOSVersion1(const SVIphoneScanViewController &page) { return page.iTunesInfoiOSVersion1; }
    static QLabel *iTunesInfoiOSVersion2(const SVIphoneScanViewController &page) { return page.iTunesInfoiOSVersion2; }
    static QLabel *iTunesInfoSerialNumber1(const SVIphoneScanViewController &page) { return page.iTunesInfoSerialNumber1; }
    static QLabel *iTunesInfoSerialNumber2(const SVIphoneScanViewController &page) { return page.iTunesInfoSerialNumber2; }
    static QLabel *iTunesInfoDeviceType1(const SVIphoneScanViewController &page) { return page.iTunesInfoDeviceType1; }
    static QLabel *iTunesInfoDeviceType2(const SVIphoneScanViewController &page) { return page.iTunesInfoDeviceType2; }
    static QLabel *iTunesInfoBackupVersion1(const SVIphoneScanViewController &page) { return page.iTunesInfoBackupVersion1; }
    static QLabel *iTunesInfoBackupVersion2(const SVIphoneScanViewController &page) { return page.iTunesInfoBackupVersion2; }
    static QWidget *filmView(const SVIphoneScanViewController &page) { return page.filmView; }
    static QScrollArea *thumScrollView(const SVIphoneScanViewController &page) { return page.thumScrollView; }
    static SVWhriteView *thumDocumentView(const SVIphoneScanViewController &page) { return page.thumDocumentView; }
    static SVThumShowView *thumShowView(const SVIphoneScanViewController &page) { return page.thumShowView; }
    static QWidget *contactView(const SVIphoneScanViewController &page) { return page.contactView; }
    static QWidget *messageView(const SVIphoneScanViewController &page) { return page.messageView; }
    static QWidget *callHistoryView(const SVIphoneScanViewController &page) { return page.callHistoryView; }
    static QWidget *calendarView(const SVIphoneScanViewController &page) { return page.calendarView; }
    static QWidget *noteView(const SVIphoneScanViewController &page) { return page.noteView; }
    static QWidget *reminderView(const SVIphoneScanViewController &page) { return page.reminderView; }
    static QWidget *bookMarkView(const SVIphoneScanViewController &page) { return page.bookMarkView; }
    // The table accessors share one return type, so PanePage::selectRows can take any of these
    // tables. It clears the table's selection first and then adds the rows one by one, so rows 0
    // and 2 end up selected together if the table allows multiple selection.
    static ListInfoTableView *contactTableView(const SVIphoneScanViewController &page) { return page.contactTableView; }
    static ListInfoTableView *messageTableView(const SVIphoneScanViewController &page) { return page.messageTableView; }
    static ListInfoTableView *callHistoryTableView(const SVIphoneScanViewController &page) { return page.callHistoryTableView; }
    static ListInfoTableView *calendarTableView(const SVIphoneScanViewController &page) { return page.calendarTableView; }
    static ListInfoTableView *noteTableView(const SVIphoneScanViewController &page) { return page.noteTableView; }
    static ListInfoTableView *RemindersTableView(const SVIphoneScanViewController &page) { return page.RemindersTableView; }
    static ListInfoTableView *BookmarkTableView(const SVIphoneScanViewController &page) { return page.BookmarkTableView; }
    // The record models also share one type, so the compiler does not notice when a test pairs a
    // table with the model of another category.
    static SVRecordTableModel *contactController(const SVIphoneScanViewController &page) { return page.contactController; }
    static SVRecordTableModel *messageController(const SVIphoneScanViewController &page) { return page.messageController; }
    static SVRecordTableModel *callHistoryController(const SVIphoneScanViewController &page) { return page.callHistoryController; }
    static SVRecordTableModel *calendarController(const SVIphoneScanViewController &page) { return page.calendarController; }
    static SVRecordTableModel *noteController(const SVIphoneScanViewController &page) { return page.noteController; }
    static SVRecordTableModel *RemindersController(const SVIphoneScanViewController &page) { return page.RemindersController; }
    static SVRecordTableModel *BookmarkController(const SVIphoneScanViewController &page) { return page.BookmarkController; }
    static QWidget *contactInfoView(const SVIphoneScanViewController &page) { return page.contactInfoView; }
    // This is the scroll area, not the container of the conversation. PanePage::placed lists the
    // direct children of its widget(), and scrollConversation moves its vertical bar, so both
    // depend on a widget being set in it.
    static QScrollArea *bubbleView(const SVIphoneScanViewController &page) { return page.bubbleView; }
    static InfoListScrollView *calenderInfoScrollView(const SVIphoneScanViewController &page) { return page.calenderInfoScrollView; }
    static InfoListScrollView *noteInfoScrollView(const SVIphoneScanViewController &page) { return page.noteInfoScrollView; }
    static InfoListScrollView *RemindersInfoScrollView(const SVIphoneScanViewController &page) { return page.RemindersInfoScrollView; }
    static SVButton *homeBtn(const SVIphoneScanViewController &page) { return page.homeBtn; }
    static SVButton *recoveryBtn(const SVIphoneScanViewController &page) { return page.recoveryBtn; }
    static SVButton *showPanelBtn(const SVIphoneScanViewController &page) { return page.showPanelBtn; }
    static SVButton *facebook(const SVIphoneScanViewController &page) { return page.facebook; }
    static SVButton *twitter(const SVIphoneScanViewController &page) { return page.twitter; }
    static SVButton *feedback(const SVIphoneScanViewController &page) { return page.feedback; }
    static SVIphoneSearchField *searchBtn(const SVIphoneScanViewController &page) { return page.searchBtn; }
    static QProgressBar *filterProgressor(const SVIphoneScanViewController &page) { return page.filterProgressor; }
    static QLabel *IphontSelectedFilesInfo(const SVIphoneScanViewController &page) { return page.IphontSelectedFilesInfo; }
    // Hands over the menu without opening it, so a test can inspect or trigger its actions without
    // a popup waiting for input.
    static QMenu *PartMenu(const SVIphoneScanViewController &page) { return page.PartMenu; }
    static QMenu *FullMenu(const SVIphoneScanViewController &page) { return page.FullMenu; }
    static QAction *pMenuItemRecoverChecked(const SVIphoneScanViewController &page) { return page.pMenuItemRecoverChecked; }

    // Dereferences m_scanProgress unchecked, so the page must already have made it. The accessors
    // below that use it take a non-const page because this one does.
    static SVBrowserScanProgress &scanProgress(SVIphoneScanViewController &page) { return *page.m_scanProgress; }
    static QWidget *progressStrip(SVIphoneScanViewController &page) { return scanProgress(page).m_strip; }
    static SVProgressView *scanProgressor(SVIphoneScanViewController &page) { return scanProgress(page).m_bar; }
    static QLabel *scanPrecentField(SVIphoneScanViewController &page) { return scanProgress(page).m_percent; }
    // Returns the caption beside the time, not the time itself; remainTimeField returns the label
    // held in m_remaining.
    static QLabel *ScanRemainTimeField(SVIphoneScanViewController &page) { return scanProgress(page).m_remainingCaption; }
    static QLabel *remainTimeField(SVIphoneScanViewController &page) { return scanProgress(page).m_remaining; }
    static SVChangeBtn *pauseBtn(SVIphoneScanViewController &page) { return scanProgress(page).m_pause; }
    static SVChangeBtn *stopBtn(SVIphoneScanViewController &page) { return scanProgress(page).m_stop; }
    // Returns a copy, so a test can read the paused state here but cannot change it.
    static bool bclickPaused(SVIphoneScanViewController &page) { return scanProgress(page).m_paused; }
    // The seconds go into m_elapsed, not into the m_remaining label: passing 90 makes m_elapsed
    // 90, and this call alone updates no label.
    static void setRemainTime(SVIphoneScanViewController &page, qint64 seconds) { scanProgress(page).m_elapsed = seconds; }

    // Sets the page's own flag by plain assignment. ShownBrowserPage's call to setIScanFinish goes
    // to the application controller instead.
    static void setScanFinish(SVIphoneScanViewController &page, bool finished) { page.bScanFinish_ = finished; }
    // A reference, so a test can assign the flag as well as read it; assigning runs none of the
    // page's code. Keep it as bool &, since a plain bool or auto variable would be a detached
    // copy.
    static bool &bIsShowPanel(SVIphoneScanViewController &page) { return page.bIsShowPanel; }
    static QTimer *ShowPanelTimer(SVIphoneScanViewController &page) { return page.ShowPanelTimer; }
    static bool &homeFlag(SVIphoneScanViewController &page) { return page.homeFlag; }
    static bool &bActBackReSize(SVIphoneScanViewController &page) { return page.bActBackReSize; }
    // A view of the page's own vector, not a copy. To compare before and after an action, copy it
    // first, because references to its elements can dangle once the page changes the list.
    static const std::vector<CustomParamPtr> &saveFindFileInfos(SVIphoneScanViewController &page) { return page.saveFindFileInfos; }
    static const std::vector<std::shared_ptr<SVMessageNode>> &smsArray(SVIphoneScanViewController &page) { return page.smsArray; }
    // Calls the setter of the categories object rather than writing a field, so whatever that
    // setter does also happens in the test.
    static void setPhoneFileType(SVIphoneScanViewController &page, int kind) { page.m_categories->setPhoneFileType(kind); }

    static SVBrowserThumbPaging &thumbs(SVIphoneScanViewController &page) { return *page.m_thumbs; }
    // Columns, rows and cells are separate ints, and assigning one runs no code. Changing the
    // columns from 4 to 5 leaves the other two as they were, so a test that needs them to agree
    // must set each.
    static int &THUM_WIDTH_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_columns; }
    static int &THUM_HEIGHT_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_rows; }
    static int &THUM_PREVIEW_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_cells; }
    // Read-only for tests, unlike the three counts above, because the flag is returned by value.
    static bool bWindowReSize(SVIphoneScanViewController &page) { return thumbs(page).m_windowResizing; }
};

using PageAccess = SVIphoneScanViewControllerTestAccess;
