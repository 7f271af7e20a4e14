#include "disk/SVLostPartitionSearchSheet.h"

#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "platform/Sheets.h"
#include "ui/FlashView.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

SVLostPartitionSearchSheet::SVLostPartitionSearchSheet(QWidget *window)
    : QDialog(window),
      m_customView(new QWidget(this)),
      m_flashView(new FlashView(m_customView)),
      m_movImg(new QLabel(m_customView)),
      m_percentLabel(new QLabel(this)),
      m_progressor(new QProgressBar(this)),
      m_cancelButton(new QPushButton(L("Cancel"), this))
{
    setObjectName(QStringLiteral("lostPartitionSearchSheet"));
    setWindowTitle(L("Search"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(420, 170);
    // Only Cancel ends the search; Escape and the close button would leave it running unseen.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    Sheets::placeAsSheet(this);

    m_customView->setGeometry(20, 20, 90, 60);
    m_flashView->setGeometry(m_customView->rect());
    m_movImg->setGeometry(m_customView->rect());
    m_movImg->hide();

    m_percentLabel->setTextFormat(Qt::PlainText);
    m_percentLabel->setFont(uiFont(11));
    m_percentLabel->setGeometry(130, 30, 270, 20);
    m_progressor->setRange(0, 100);
    m_progressor->setTextVisible(false);
    m_progressor->setGeometry(130, 60, 270, 16);
    m_progressor->setValue(1);

    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(300, 120, 100, 30);
}

void SVLostPartitionSearchSheet::showPercent(const QString &text, int percent)
{
    m_percentLabel->setText(text);
    m_progressor->setValue(percent);
}

void SVLostPartitionSearchSheet::showAnimation()
{
    m_flashView->show();
    m_movImg->hide();
}

void SVLostPartitionSearchSheet::showStillImage()
{
    m_movImg->setPixmap(m_flashView->grab());
    m_movImg->show();
    m_flashView->hide();
}
