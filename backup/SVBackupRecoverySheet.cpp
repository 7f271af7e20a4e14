#include "backup/SVBackupRecoverySheet.h"

#include "backup/SVBackupRecoveryProgress.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/Localization.h"
#include "platform/Sheets.h"
#include "ui/SVProgressView.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The sheet and its parts in y-up points: the bar with its percentage above, the remaining
// time beside Stop below.
constexpr QSize kSheetSize(420, 110);
constexpr QRect kBarFrame(20, 66, 330, 14);
constexpr QRect kPercentFrame(360, 62, 44, 22);
constexpr QRect kRemainingFrame(20, 22, 280, 22);
constexpr QRect kStopFrame(316, 18, 84, 28);

void place(QWidget *widget, const QRect &yUpFrame)
{
    widget->setGeometry(flipFrame(yUpFrame, kSheetSize.height()));
}

} // namespace

SVBackupRecoverySheet::SVBackupRecoverySheet(QWidget *parent, std::function<void()> onStop)
    : QDialog(parent), m_onStop(std::move(onStop))
{
    setWindowTitle(L("iTunes Recovery"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kSheetSize);
    Sheets::placeAsSheet(this);

    m_progressor = new SVProgressView(this);
    place(m_progressor, kBarFrame);
    m_percent = new QLabel(QStringLiteral("0%"), this);
    m_percent->setTextFormat(Qt::PlainText);
    m_percent->setFont(uiFont(11));
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_percent, kPercentFrame);
    m_remaining = new QLabel(this);
    m_remaining->setTextFormat(Qt::PlainText);
    m_remaining->setFont(uiFont(11));
    m_remaining->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(m_remaining, kRemainingFrame);
    m_stop = new QPushButton(L("Stop"), this);
    m_stop->setFont(uiFont(11));
    m_stop->setAutoDefault(false);
    place(m_stop, kStopFrame);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_onStop(); });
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
