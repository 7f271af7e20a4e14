/*
 * Shows the run's progress and turns every user attempt to leave into a stop request. Neither Stop
 * nor Escape closes the sheet; the run does that with endSheet(). One sheet serves several runs,
 * so showSheet() resets what the last one left.
 */
#include "backup/SVBackupRecoverySheet.h"

#include "backup/SVBackupRecoveryProgress.h"
#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/Sheets.h"
#include "ui/SVProgressView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SVBackupRecoverySheet::SVBackupRecoverySheet(QWidget *parent, std::function<void()> onStop)
    : QDialog(parent), m_onStop(std::move(onStop))
{
    setWindowTitle(L("iTunes Recovery"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(420, 110);
    Sheets::placeAsSheet(this);

    m_progressor = new SVProgressView(this);
    m_progressor->setFixedHeight(14);
    m_percent = new QLabel(QStringLiteral("0%"), this);
    m_percent->setTextFormat(Qt::PlainText);
    m_percent->setFont(uiFont(11));
    // Wide enough to be constant from "0%" to "100%", so the bar beside it does not change length.
    m_percent->setFixedWidth(44);
    m_remaining = new QLabel(this);
    m_remaining->setTextFormat(Qt::PlainText);
    m_remaining->setFont(uiFont(11));
    m_stop = new QPushButton(L("Stop"), this);
    m_stop->setFont(uiFont(11));
    // Keeps Return from pressing Stop by way of the dialog's automatic default button.
    m_stop->setAutoDefault(false);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_onStop(); });

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_progressor, 1);
    bar->addWidget(m_percent);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_remaining, 1);
    bottom->addWidget(m_stop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(bottom);
}

void SVBackupRecoverySheet::showProgress(const SVRecoveryProgress &progress)
{
    m_progressor->setProgressValue(progress.bar);
    m_percent->setText(progress.percentText);
    m_remaining->setText(progress.remainingText);
}

void SVBackupRecoverySheet::showSheet()
{
    m_progressor->setProgressValue(0);
    m_percent->setText(QStringLiteral("0%"));
    m_remaining->clear();
    // Returns at once, so the caller can go on to start its timer and worker.
    open();
}

void SVBackupRecoverySheet::endSheet()
{
    m_progressor->setProgressValue(0);
    // Must be done() and not reject(), which is overridden below and would ask to stop.
    done(QDialog::Accepted);
}

// QDialog sends Escape and the close button here; leaving out the base call keeps the sheet open
// while the user is asked.
void SVBackupRecoverySheet::reject()
{
    m_onStop();
}
