// The browser page's progress strip while a backup scan runs: the bar, the percent and the
// remaining time, the Pause and Stop faces, and the clock the remaining time is worked out from.
#pragma once

#include <QObject>

#include <cstdint>

class QLabel;
class QTimer;
class QWidget;
class SVChangeBtn;
class SVProgressView;

class SVBrowserScanProgress : public QObject
{
public:
    enum class Press { None, Pause, Stop };

    explicit SVBrowserScanProgress(QWidget *parent);

    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    void layout(int width);

    // A new scan: the clock starts from nothing and no pause carries over.
    void start();
    // The scan ended: the clock stops and the strip is back at its start.
    void finish();
    void tick() { ++m_elapsed; }
    // Main thread; the remaining time follows from the clock once some progress is made.
    void showPercent(int percent);

    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);

    // A press or release on one of the strip's faces (any other sender: Press::None).
    Press press(const QObject *sender);
    void release(const QObject *sender);

private:
    void showDisplay(int percent);

    QWidget *m_strip = nullptr;
    QWidget *m_face = nullptr;
    SVProgressView *m_bar = nullptr;
    QLabel *m_percent = nullptr;
    QLabel *m_remainingCaption = nullptr;
    QLabel *m_remaining = nullptr;
    SVChangeBtn *m_pause = nullptr;
    SVChangeBtn *m_stop = nullptr;
    QTimer *m_clock = nullptr;
    qint64 m_elapsed = 0;
    bool m_paused = false;
    bool m_shown = true;

    friend struct SVIphoneScanViewControllerTestAccess;
};
