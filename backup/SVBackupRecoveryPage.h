// The browser page's side of its recovery run: what the run reads of the page and what it
// gives back at its end. The page keeps one for its whole life.
#pragma once

#include "backup/SVBackupRecoveryRun.h"

class SVIphoneScanViewController;

class SVBackupRecoveryPage : public SVBackupRecoveryHost
{
public:
    explicit SVBackupRecoveryPage(SVIphoneScanViewController &page) : m_page(page) {}

    SVBackupRecoveryRun &run() { return m_run; }

    QWidget *recoveryWindow() const override;
    SVIphoneTreeController *recoveryTree() const override;
    SVRecordChoice recoveryRequest() const override;
    QString recoveryDeviceName() const override;
    QString recoveryBackupFolder() const override;
    bool scanRunsUnpaused() const override;
    void recoveryRequested() override;
    void recoveryEnded() override;

private:
    SVIphoneScanViewController &m_page;
    SVBackupRecoveryRun m_run{*this};
};
