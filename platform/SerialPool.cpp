#include "SerialPool.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

void handOver([[maybe_unused]] SerialPool *pool)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(pool);
#endif
}

void takeOver([[maybe_unused]] SerialPool *pool)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(pool);
#endif
}

} // namespace

SerialPool::SerialPool()
{
    pool_.setMaxThreadCount(1);
}

void SerialPool::start(std::function<void()> task)
{
    handOver(this);
    pool_.start([this, task = std::move(task)]() mutable {
        takeOver(this);
        task();
        // The task's captures go before its end is handed back.
        task = nullptr;
        handOver(this);
    });
}

void SerialPool::waitForDone()
{
    pool_.waitForDone();
    takeOver(this);
}
