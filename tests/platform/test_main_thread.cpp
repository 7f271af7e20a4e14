#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Serves hand-overs until every worker has finished, then joins them.
void serveUntilDone(std::vector<std::thread> &workers, const std::atomic<int> &finished)
{
    while (finished < int(workers.size()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (std::thread &w : workers)
        w.join();
}

} // namespace

// Several busy workers: every call runs on the main thread, once, and returns only after it ran.
TEST(MainThread, ManyWorkersEachReturnAfterTheirWorkRan)
{
    constexpr int kWorkers = 4;
    constexpr int kCalls = 2000;
    const auto mainId = std::this_thread::get_id();
    int ranOnMain = 0; // touched on the main thread only
    std::atomic<int> ranElsewhere{0}, returnedEarly{0}, finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i) {
                bool ran = false;
                runOnMainAndWait([&] {
                    if (std::this_thread::get_id() == mainId)
                        ++ranOnMain;
                    else
                        ++ranElsewhere;
                    ran = true;
                });
                if (!ran)
                    ++returnedEarly;
            }
            ++finished;
        });
    }
    serveUntilDone(workers, finished);
    EXPECT_EQ(ranOnMain, kWorkers * kCalls);
    EXPECT_EQ(ranElsewhere, 0);
    EXPECT_EQ(returnedEarly, 0);
}

// A hand-over that opens a nested event loop (a modal question) must not hold up the others:
// they are served inside the nested loop, which ends only once all of them ran.
TEST(MainThread, NestedEventLoopServesOtherWorkers)
{
    constexpr int kOthers = 3;
    constexpr int kCalls = 50;
    QEventLoop nested;
    std::atomic<bool> nestedRunning{false};
    std::atomic<int> finished{0};
    int servedInNested = 0;
    bool nestedTimedOut = false;
    std::vector<std::thread> workers;
    workers.emplace_back([&] {
        runOnMainAndWait([&] {
            // A guard so a fault fails the test instead of hanging it.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [&] {
                nestedTimedOut = true;
                nested.quit();
            });
            guard.start(20000);
            nestedRunning = true;
            nested.exec();
            nestedRunning = false;
        });
        ++finished;
    });
    for (int w = 0; w < kOthers; ++w) {
        workers.emplace_back([&] {
            while (!nestedRunning)
                std::this_thread::yield();
            for (int i = 0; i < kCalls; ++i)
                runOnMainAndWait([&] {
                    if (nestedRunning)
                        ++servedInNested;
                });
            if (++finished == kOthers)
                runOnMainAndWait([&] { nested.quit(); });
        });
    }
    serveUntilDone(workers, finished);
    EXPECT_FALSE(nestedTimedOut);
    EXPECT_EQ(servedInNested, kOthers * kCalls);
}

// A worker that hands over without a pause must not hold the event loop: the main thread's
// timers still fire, and an event loop waiting for one of them ends.
TEST(MainThread, EndlessWorkerLeavesTheTimersTheirTurn)
{
    std::atomic<bool> stop{false}, finished{false};
    int served = 0; // main thread only
    std::thread worker([&] {
        while (!stop)
            runOnMainAndWait([&] { ++served; });
        finished = true;
    });
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    QEventLoop loop;
    bool guardFired = false;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, [&] {
        guardFired = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_FALSE(guardFired);
    EXPECT_GT(ticks, 0);
    // A wait that processes events, as the tests' waits do, sees the timers too.
    const int ticksBefore = ticks;
    const QDeadlineTimer deadline(20000);
    while (ticks == ticksBefore && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(ticks, ticksBefore);
    const int servedBefore = served;
    stop = true;
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_GT(servedBefore, 0);
}
