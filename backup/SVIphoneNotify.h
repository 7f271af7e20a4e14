#pragma once

#include "iPhoneHeaderFile/InotifyObj.h"

#include <atomic>

// The backup library's callback sink: one per library call (enumeration or scan). Each call
// becomes one notification posted synchronously on the library's thread; stop and pause,
// set from the main thread, are answered back to the library.
class SVIphoneNotify : public InotifyObj
{
public:
    SVIphoneNotify() = default;
    ~SVIphoneNotify() override = default;

    int callBack(int type, int a, int b, void *p) override;

    void SetStopScanFlag(char flag) { m_stop = flag != 0; }
    void SetPauseScanFlag(char flag) { m_pause = flag != 0; }
    char GetPauseScanFlag() const { return m_pause ? 1 : 0; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pause{false};
};
