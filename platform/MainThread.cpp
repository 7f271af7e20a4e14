#include "MainThread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The main thread usually files an item within microseconds, while sleeping and being woken
// costs the waiting worker tens of them: it waits awake this long before it sleeps.
constexpr auto kWorkerSpin = std::chrono::microseconds(50);
// A scan hands over one item after another; waking the main thread for each costs more than
// filing it, so after a hand-over the main thread watches the queue this long for the next one.
constexpr auto kMainSpin = std::chrono::microseconds(200);
// Longest the main thread serves hand-overs before its timers, paints and input get a turn.
constexpr auto kMainBudget = std::chrono::milliseconds(8);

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
    std::vector<Task *> pending;
    std::atomic<bool> hasPending{false};
    bool watching = false;    // the main thread is looking at the queue: no event needed
    bool eventPosted = false; // one queued call to runPending is on its way
    // The budget is spent: the main thread comes back from a timer, once the event loop has
    // had its round. A queued call would not do: Qt runs timers only when no posted event is
    // waiting, and a worker that never pauses always has one waiting.
    bool resting = false;
    Clock::duration served{}; // serving time since the event loop last had its round
    QPointer<QTimer> resume;  // main thread only
    QObject *receiver = nullptr;
    std::function<void()> listener;
};

Queue &queue()
{
    static Queue *const q = new Queue;
    return *q;
}

// Spins until ready() holds or the clock passes until; says whether it held. The flag is
// looked at after every pause, the clock only now and then.
template <typename Ready>
bool spinUntil(Ready ready, Clock::time_point until)
{
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (ready())
                return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#else
            std::this_thread::yield();
#endif
        }
        if (Clock::now() >= until)
            return ready();
    }
}

void runPending(bool fromEvent);

// Called on the main thread with the mutex held, before it serves what the queued call would:
// a call left queued would outlive its use, and maybe the event loop.
void withdrawPostedCall(Queue &q)
{
    if (!q.eventPosted)
        return;
    QCoreApplication::removePostedEvents(q.receiver, QEvent::MetaCall);
    q.eventPosted = false;
}

// The application object is going: its event queue is dropped unserved, so a call still queued
// is taken back here, under the mutex its worker posted it with.
void forgetTheApplication()
{
    Queue &q = queue();
    std::lock_guard lock(q.mutex);
    withdrawPostedCall(q);
    delete q.receiver;
    q.receiver = nullptr;
    q.resting = false;
    q.served = {};
}

// Called with the mutex held.
void postRunPending(Queue &q)
{
    if (!q.receiver) {
        // A receiver of our own, so that a queued call can be taken back (withdrawPostedCall).
        q.receiver = new QObject;
        q.receiver->moveToThread(QCoreApplication::instance()->thread());
        qAddPostRoutine(forgetTheApplication);
    }
    q.eventPosted = true;
    // A captureless functor: the slot object Qt allocates here holds no data to race on.
    QMetaObject::invokeMethod(q.receiver, [] { runPending(true); }, Qt::QueuedConnection);
}

// Called on the main thread with the mutex held.
void restUntilTheLoopHadItsRound(Queue &q)
{
    q.resting = true;
    if (!q.resume) {
        q.resume = new QTimer(QCoreApplication::instance());
        q.resume->setSingleShot(true);
        q.resume->setInterval(0);
        QObject::connect(q.resume, &QTimer::timeout, [] {
            Queue &q = queue();
            {
                std::lock_guard lock(q.mutex);
                q.resting = false;
                q.served = {};
            }
            runPending(false);
        });
    }
    q.resume->start();
}

// Watches the queue until a task arrives or the spin ends; returns with the mutex held and
// watching cleared.
void watchQueue(Queue &q, std::unique_lock<std::mutex> &lock, Clock::time_point until)
{
    q.watching = true;
    lock.unlock();
    spinUntil([&q] { return q.hasPending.load(std::memory_order_acquire); }, until);
    lock.lock();
    q.watching = false;
}

// Called on the main thread with the mutex held: runs every task waiting and returns with the
// mutex held again. tasks is room to work in.
void serveWaiting(Queue &q, std::unique_lock<std::mutex> &lock, std::vector<Task *> &tasks)
{
    tasks.assign(q.pending.begin(), q.pending.end()); // both keep their room: no allocation per task
    q.pending.clear();
    q.hasPending.store(false, std::memory_order_relaxed);
    const std::function<void()> listener = q.listener;
    // Unlocked while the tasks run: one may open a nested event loop that serves others.
    lock.unlock();
    for (Task *task : tasks) {
        if (listener)
            listener();
        (*task->fn)();
    }
    lock.lock();
    for (Task *task : tasks)
        task->done.store(true, std::memory_order_release); // its waiter may return from here on
    q.taskFinished.notify_all();
}

void runPending(bool fromEvent)
{
    Queue &q = queue();
    const Clock::time_point start = Clock::now();
    std::unique_lock lock(q.mutex);
    if (fromEvent)
        q.eventPosted = false;
    if (q.resting)
        return; // the resume timer serves what waits
    const Clock::time_point budgetEnd = start + (kMainBudget - q.served);
    std::vector<Task *> tasks;
    for (;;) {
        if (q.pending.empty()) {
            const Clock::time_point now = Clock::now();
            if (now >= budgetEnd)
                break;
            watchQueue(q, lock, std::min(now + kMainSpin, budgetEnd));
            if (q.pending.empty())
                break;
        }
        withdrawPostedCall(q);
        serveWaiting(q, lock, tasks);
        if (Clock::now() >= budgetEnd)
            break;
    }
    q.served += Clock::now() - start;
    if (q.served >= kMainBudget)
        restUntilTheLoopHadItsRound(q);
    else if (!q.pending.empty() && !q.eventPosted)
        postRunPending(q);
}

bool waitAwake(const Task &task)
{
    return spinUntil([&task] { return task.done.load(std::memory_order_acquire); }, Clock::now() + kWorkerSpin);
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
        q.hasPending.store(true, std::memory_order_release);
        if (!q.watching && !q.eventPosted && !q.resting)
            postRunPending(q);
    }
    if (waitAwake(task))
        return;
    std::unique_lock lock(q.mutex);
    q.taskFinished.wait(lock, [&] { return task.done.load(std::memory_order_acquire); });
}

void waitServingHandOvers(const std::function<bool()> &done)
{
    Queue &q = queue();
    std::vector<Task *> tasks;
    while (!done()) {
        {
            std::unique_lock lock(q.mutex);
            if (!q.pending.empty())
                serveWaiting(q, lock, tasks);
        }
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void setHandOverListener(std::function<void()> listener)
{
    Queue &q = queue();
    std::lock_guard lock(q.mutex);
    q.listener = std::move(listener);
}
