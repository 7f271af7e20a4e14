#include "MainThread.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// Work handed to the main thread. The hand-over goes through our own mutex rather than
// Qt's blocking connection, so the thread sanitizer sees every edge: the posting worker
// holds the mutex until it waits, the main thread takes it before touching anything.
struct Task
{
    const std::function<void()> *fn;
    bool done = false;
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
        task->done = true;
    q.taskFinished.notify_all(); // under the lock: the waiters' tasks are still alive here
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
    std::unique_lock lock(q.mutex);
    q.pending.push_back(&task);
    // A captureless functor: the slot object Qt allocates here holds no data to race on.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { runPending(); }, Qt::QueuedConnection);
    q.taskFinished.wait(lock, [&] { return task.done; });
}
