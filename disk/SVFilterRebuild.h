#pragma once

#include "platform/CustomParam.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Places a filter's files into the results tree in slices of the main thread's time, so the
// window stays responsive on millions of files. A new rebuild or a cancel ends the one before.
class SVFilterRebuild : public QObject
{
    Q_OBJECT
public:
    using Place = std::function<void(const CustomParamPtr &)>;
    using Done = std::function<void()>;
    explicit SVFilterRebuild(QObject *parent = nullptr);

    void start(std::vector<CustomParamPtr> files, Place place, Done done);
    void cancel();
    bool isRunning() const { return m_running; }
    // Time the main thread gives one slice.
    static constexpr int kSliceMs = 15;

private:
    void placeSlice();

    std::vector<CustomParamPtr> m_files;
    size_t m_next = 0;
    Place m_place;
    Done m_done;
    QTimer m_timer;
    bool m_running = false;
};
