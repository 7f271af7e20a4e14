#include "disk/SVFilterRebuild.h"

#include <QElapsedTimer>

SVFilterRebuild::SVFilterRebuild(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SVFilterRebuild::placeSlice);
}

void SVFilterRebuild::start(std::vector<CustomParamPtr> files, Place place, Done done)
{
    cancel();
    m_files = std::move(files);
    m_next = 0;
    m_place = std::move(place);
    m_done = std::move(done);
    m_running = true;
    placeSlice();
}

void SVFilterRebuild::cancel()
{
    m_timer.stop();
    m_running = false;
    m_files.clear();
    m_files.shrink_to_fit();
    m_place = nullptr;
    m_done = nullptr;
}

void SVFilterRebuild::placeSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (m_next < m_files.size()) {
        // The clock is read every few files: one file costs microseconds.
        for (int i = 0; i < 64 && m_next < m_files.size(); ++i)
            m_place(m_files[m_next++]);
        if (clock.elapsed() >= kSliceMs && m_next < m_files.size()) {
            m_timer.start();
            return;
        }
    }
    const Done done = std::move(m_done);
    cancel();
    if (done)
        done();
}
