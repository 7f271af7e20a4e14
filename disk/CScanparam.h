#pragma once

#include "common/inc/inotifysink.h"

#include <atomic>

// The disk engine's callback sink: one per engine run, made by the thread that calls the
// engine. Each callback becomes one notification posted synchronously on that thread; the
// stop and pause flags, set from the main thread, are answered back to the engine.
class CScanparam final : public INotifySink
{
public:
    CScanparam() = default;
    ~CScanparam() = default;
    CScanparam(const CScanparam &) = delete;
    CScanparam &operator=(const CScanparam &) = delete;

    int OnStateChange(Notify n, unsigned long long a, unsigned long long b, void *p) override;

    void SetStopScanFlag(signed char flag) { m_stop = flag; }
    void SetPauseScanFlag(signed char flag) { m_pause = flag; }
    signed char GetPauseScanFlag() const { return m_pause; }
    void SetSaveScanFlag(signed char flag) { m_save = flag; }
    void SetScanLostPartition(signed char flag) { m_lostPartition = flag; }

private:
    // -1 when a stop is requested, else 0; holds the thread while paused.
    int answerFlags();
    void post(Notify n, unsigned long long a, unsigned long long b, void *p) const;

    std::atomic<signed char> m_stop{0};
    std::atomic<signed char> m_pause{0};
    std::atomic<signed char> m_save{0};
    std::atomic<signed char> m_lostPartition{0};
};
