#include "backup/SVBrowserScanProgress.h"

#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "ui/SVAppServices.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVProgressView.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStripHeight = 37;

QLabel *makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(uiFont(11));
    return label;
}

} // namespace

SVBrowserScanProgress::SVBrowserScanProgress(QWidget *parent) : QObject(parent)
{
    m_strip = new QWidget(parent);
    m_face = new QWidget(m_strip);
    m_bar = new SVProgressView(m_face);
    m_bar->setGeometry(10, 11, 280, 16);
    m_percent = makeLabel(m_face);
    m_percent->setGeometry(296, 10, 44, 18);
    m_remainingCaption = makeLabel(m_face);
    m_remainingCaption->setGeometry(344, 10, 100, 18);
    m_remaining = makeLabel(m_face);
    m_remaining->setGeometry(446, 10, 110, 18);
    m_pause = new SVChangeBtn(QStringLiteral("Pause"), 0, m_face);
    m_stop = new SVChangeBtn(QStringLiteral("Stop"), 0, m_face);
    for (SVChangeBtn *button : {m_pause, m_stop}) {
        button->setFont(uiFont(11));
        button->resize(70, 24);
        button->setFaceImage(QStringLiteral("current"));
    }
    // The image only gives the background: the titles stay readable.
    m_pause->setTitle(QStringLiteral("Pause"));
    m_stop->setTitle(QStringLiteral("Stop"));
    showDisplay(0);
    m_remaining->setText(L("Calculating..."));
}

void SVBrowserScanProgress::setShown(bool shown)
{
    m_shown = shown;
    m_strip->setVisible(shown);
}

void SVBrowserScanProgress::layout(int width)
{
    m_strip->setGeometry(0, 0, width, kStripHeight);
    m_face->setGeometry(m_strip->rect());
    m_pause->move(width - 154, 7);
    m_stop->move(width - 78, 7);
    m_strip->setVisible(m_shown);
}

void SVBrowserScanProgress::start()
{
    m_remainingCaption->setText(L("Remaining Time"));
    delete m_clock;
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &SVBrowserScanProgress::tick);
    m_clock->start();
}

void SVBrowserScanProgress::finish()
{
    delete m_clock;
    m_clock = nullptr;
    m_elapsed = 0;
    showDisplay(0);
    m_remaining->setText(L("Calculating..."));
}

void SVBrowserScanProgress::showPercent(int percent)
{
    showDisplay(percent);
    if (percent <= 0)
        return;
    const qint64 remaining = qint64(int32_t(std::trunc(double(m_elapsed) * (100 - percent) / percent)));
    m_remaining->setText(SVAppServices::getDateString(uint64_t(std::max<qint64>(remaining, 0))));
}

void SVBrowserScanProgress::showDisplay(int percent)
{
    m_bar->setProgressValue(float(percent) / 100.0f);
    m_percent->setText(QStringLiteral("%1%").arg(percent));
}

void SVBrowserScanProgress::setPaused(bool paused)
{
    m_paused = paused;
    m_pause->setTitle(paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}

SVBrowserScanProgress::Press SVBrowserScanProgress::press(const QObject *sender)
{
    if (sender == m_stop) {
        m_stop->setFaceImage(QStringLiteral("Down"));
        return Press::Stop;
    }
    if (sender == m_pause) {
        m_pause->setFaceImage(QStringLiteral("Down"));
        return Press::Pause;
    }
    return Press::None;
}

void SVBrowserScanProgress::release(const QObject *sender)
{
    for (SVChangeBtn *button : {m_pause, m_stop})
        if (sender == button)
            button->setFaceImage(QStringLiteral("current"));
}
