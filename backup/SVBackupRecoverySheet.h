// The progress sheet of a backup recovery run: bar, percentage, remaining time and Stop.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class SVProgressView;
struct SVRecoveryProgress;

class SVBackupRecoverySheet : public QDialog
{
    Q_OBJECT
public:
    // onStop runs for the Stop button and for Escape or the close button.
    SVBackupRecoverySheet(QWidget *parent, std::function<void()> onStop);

    void showProgress(const SVRecoveryProgress &progress);
    void showSheet();
    void endSheet();

    SVProgressView *recoverProgressor() const { return m_progressor; }
    QLabel *recoverPrecent() const { return m_percent; }
    QLabel *recoverRemainTimeField() const { return m_remaining; }
    QPushButton *stopButton() const { return m_stop; }

public slots:
    void reject() override;

private:
    std::function<void()> m_onStop;
    SVProgressView *m_progressor = nullptr;
    QLabel *m_percent = nullptr;
    QLabel *m_remaining = nullptr;
    QPushButton *m_stop = nullptr;
};
