// Reaches the browser page's parts and the state they keep to themselves.
#pragma once

#include "backup/SVBrowserCategories.h"
#include "backup/SVBrowserScanProgress.h"
#include "backup/SVBrowserThumbPaging.h"
#include "backup/SVIphoneScanViewController.h"

struct SVIphoneScanViewControllerTestAccess
{
    static SVBrowserScanProgress &scanProgress(SVIphoneScanViewController &page) { return *page.m_scanProgress; }
    static QWidget *progressStrip(SVIphoneScanViewController &page) { return scanProgress(page).m_strip; }
    static SVProgressView *scanProgressor(SVIphoneScanViewController &page) { return scanProgress(page).m_bar; }
    static QLabel *scanPrecentField(SVIphoneScanViewController &page) { return scanProgress(page).m_percent; }
    static QLabel *ScanRemainTimeField(SVIphoneScanViewController &page) { return scanProgress(page).m_remainingCaption; }
    static QLabel *remainTimeField(SVIphoneScanViewController &page) { return scanProgress(page).m_remaining; }
    static SVChangeBtn *pauseBtn(SVIphoneScanViewController &page) { return scanProgress(page).m_pause; }
    static SVChangeBtn *stopBtn(SVIphoneScanViewController &page) { return scanProgress(page).m_stop; }
    static bool bclickPaused(SVIphoneScanViewController &page) { return scanProgress(page).m_paused; }
    static void setRemainTime(SVIphoneScanViewController &page, qint64 seconds) { scanProgress(page).m_elapsed = seconds; }

    static void setScanFinish(SVIphoneScanViewController &page, bool finished) { page.bScanFinish_ = finished; }
    static bool &bIsShowPanel(SVIphoneScanViewController &page) { return page.bIsShowPanel; }
    static QTimer *ShowPanelTimer(SVIphoneScanViewController &page) { return page.ShowPanelTimer; }
    static bool &homeFlag(SVIphoneScanViewController &page) { return page.homeFlag; }
    static bool &bActBackReSize(SVIphoneScanViewController &page) { return page.bActBackReSize; }
    static const std::vector<CustomParamPtr> &saveFindFileInfos(SVIphoneScanViewController &page) { return page.saveFindFileInfos; }
    static const std::vector<std::shared_ptr<SVMessageNode>> &smsArray(SVIphoneScanViewController &page) { return page.smsArray; }
    static void setPhoneFileType(SVIphoneScanViewController &page, int kind) { page.m_categories->setPhoneFileType(kind); }

    static SVBrowserThumbPaging &thumbs(SVIphoneScanViewController &page) { return *page.m_thumbs; }
    static int &THUM_WIDTH_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_columns; }
    static int &THUM_HEIGHT_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_rows; }
    static int &THUM_PREVIEW_NUM(SVIphoneScanViewController &page) { return thumbs(page).m_cells; }
    static bool bWindowReSize(SVIphoneScanViewController &page) { return thumbs(page).m_windowResizing; }
};
