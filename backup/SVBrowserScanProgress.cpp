#include "backup/SVBrowserScanProgress.h"

#include "platform/Fonts.h"
#include "platform/Localization.h"
#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVProgressView.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStripHeight = 37;
constexpr int kEdge = 10;
constexpr int kGap = 6;
constexpr int kFaceHeight = 24;
// Room around a face's title, so it never reaches the face's edge.
constexpr int kTitlePadding = 24;
constexpr int kLeastFaceWidth = 70;
constexpr int kLeastBarWidth = 60;

int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// Wide enough for the longest of the titles the face shows.
int faceWidth(const SVChangeBtn *face, std::initializer_list<const char *> titles)
{
    int width = kLeastFaceWidth;
    for (const char *title : titles)
        width = std::max(width, textWidth(face, L(title)) + kTitlePadding);
    return width;
}

} // namespace

SVBrowserScanProgress::SVBrowserScanProgress(QWidget *parent) : QObject(parent)
{
    m_strip = new QWidget(parent);
    m_face = new QWidget(m_strip);
    m_bar = new SVProgressView(m_face);
    m_percent = makeLabel(m_face, uiFont());
    m_remainingCaption = makeLabel(m_face, uiFont());
    m_remaining = makeLabel(m_face, uiFont());
    m_pause = new SVChangeBtn(QStringLiteral("Pause"), 0, m_face);
    m_stop = new SVChangeBtn(QStringLiteral("Stop"), 0, m_face);
    for (SVChangeBtn *button : {m_pause, m_stop}) {
        button->setFont(uiFont(11));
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
    // From the right: the faces, then the texts at their widest, then the bar in what is left.
    const int stopWidth = faceWidth(m_stop, {"Stop"});
    const int pauseWidth = faceWidth(m_pause, {"Pause", "Continue"});
    m_stop->setGeometry(width - kEdge - stopWidth, 7, stopWidth, kFaceHeight);
    m_pause->setGeometry(m_stop->x() - kGap - pauseWidth, 7, pauseWidth, kFaceHeight);
    const int remainingWidth =
        std::max(textWidth(m_remaining, L("Calculating...")), textWidth(m_remaining, QStringLiteral("000:00:00"))) + kGap;
    m_remaining->setGeometry(m_pause->x() - kGap - remainingWidth, 10, remainingWidth, 18);
    const int captionWidth = textWidth(m_remainingCaption, L("Remaining Time")) + kGap;
    m_remainingCaption->setGeometry(m_remaining->x() - kGap - captionWidth, 10, captionWidth, 18);
    const int percentWidth = textWidth(m_percent, QStringLiteral("100%")) + kGap;
    m_percent->setGeometry(m_remainingCaption->x() - kGap - percentWidth, 10, percentWidth, 18);
    m_bar->setGeometry(kEdge, 11, std::max(kLeastBarWidth, m_percent->x() - kGap - kEdge), 16);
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
