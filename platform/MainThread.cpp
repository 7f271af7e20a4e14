#include "MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The main thread usually files an item within microseconds, while sleeping and being woken
// costs the waiting worker tens of them: it waits awake this long before it sleeps.
constexpr auto kWorkerSpin = std::chrono::microseconds(50);

// Work handed to the main thread. The hand-over goes through our own mutex and atomics rather
// than Qt's blocking connection, so the thread sanitizer sees every edge.
struct Task
{
    const std::function<void()> *fn;
    std::atomic<bool> done{false}; // stored by the main thread, under the mutex, after fn
};

// Never destroyed: detached workers may still wait here while the process exits, and
// destroying a condition variable with waiters blocks the exit for ever.
struct Queue
{
    std::mutex mutex;
    std::condition_variable taskFinished;
    std::deque<Task *> pending;
};

Queue &queue()
{
    static Queue *const q = new Queue;
    return *q;
}

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

void runPending()
{
    Queue &q = queue();
    std::deque<Task *> tasks;
    {
        std::lock_guard lock(q.mutex);
        tasks.swap(q.pending);
    }
    if (tasks.empty())
        return;
    for (Task *task : tasks)
        (*task->fn)();
    std::lock_guard lock(q.mutex);
    for (Task *task : tasks)
        task->done.store(true, std::memory_order_release); // its waiter may return from here on
    q.taskFinished.notify_all();
}

bool waitAwake(const Task &task)
{
    const auto end = std::chrono::steady_clock::now() + kWorkerSpin;
    while (!task.done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        for (int i = 0; i < 16; ++i)
            relax();
    }
    return true;
}

} // namespace

bool isMainThread()
{
    // Without an application object there is no event loop to hand work to.
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void runOnMainAndWait(const std::function<void()> &fn)
{
    if (isMainThread()) {
        fn();
        return;
    }
    Queue &q = queue();
    Task task{&fn};
    {
        std::lock_guard lock(q.mutex);
        q.pending.push_back(&task);
        // A captureless functor: the slot object Qt allocates here holds no data to race on.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { runPending(); }, Qt::QueuedConnection);
    }
    if (waitAwake(task))
        return;
    std::unique_lock lock(q.mutex);
    q.taskFinished.wait(lock, [&] { return task.done.load(std::memory_order_acquire); });
}
