/*
 * Drives the notification centre and the main-thread hand-off with real threads. A post calls the
 * matching handlers itself, on the thread that posts, and returns once they have run, so the tests
 * read plain variables after the post or after joining the worker. Observers are keyed by a
 * QObject and a name, and an entry goes when it is removed or when its QObject is destroyed. Where
 * a worker needs the main thread, the test keeps processing events until the worker reports that
 * it is done, and only then joins it.
 */
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The name must match as well as the observer: the same object also watches "Other", and that
// handler fails the test if it is ever called.
TEST(NotificationCenter, DeliversSynchronouslyOnThePostingThread)
{
    NotificationCenter center;
    QObject observer;
    std::thread::id seenOn;
    int calls = 0;
    center.addObserver(&observer, QStringLiteral("OperateProgress"), [&](const Notification &n) {
        seenOn = std::this_thread::get_id();
        ++calls;
        EXPECT_EQ(n.key1(), 7);
        EXPECT_EQ(n.key2(), -3);
    });
    center.addObserver(&observer, QStringLiteral("Other"), [&](const Notification &) { ADD_FAILURE(); });

    std::thread::id postedOn;
    bool deliveredBeforeReturn = false;
    std::thread worker([&] {
        postedOn = std::this_thread::get_id();
        center.post(QStringLiteral("OperateProgress"), {}, sinkUserInfo(7, -3, nullptr));
        // Read on the worker straight after post() returns. Checking calls after the join could
        // not tell a synchronous delivery from one that was queued and ran a little later.
        deliveredBeforeReturn = calls == 1;
    });
    worker.join();
    EXPECT_TRUE(deliveredBeforeReturn);
    EXPECT_EQ(seenOn, postedOn);
    // Rules out a delivery that was moved to the main thread, which is the thread running the test
    // body.
    EXPECT_NE(seenOn, std::this_thread::get_id());
}

TEST(NotificationCenter, CarriesSenderAndCustomParam)
{
    NotificationCenter center;
    QObject observer, button;
    int payload = 0;
    Notification received;
    // The handler gets a const reference, so the notification is copied out to be examined once
    // the post is over.
    center.addObserver(&observer, QStringLiteral("OperateFindFile"), [&](const Notification &n) { received = n; });
    center.post(QStringLiteral("OperateFindFile"), objectVariant(&button), sinkUserInfo(1, 2, &payload));
    EXPECT_EQ(received.senderObject(), &button);
    EXPECT_EQ(received.sender<QObject>(), &button);
    ASSERT_TRUE(received.key3());
    EXPECT_EQ(received.key3()->param, &payload);
    // A notification built without user info has a null key3(), so callers test it before they
    // read param.
    EXPECT_FALSE(Notification{}.key3());
    EXPECT_EQ(Notification{}.senderObject(), nullptr);
}

// An observer that keeps a notification keeps what it was told, whatever the sink posts next.
TEST(NotificationCenter, KeptUserInfoOutlivesTheNextPost)
{
    int first = 0, second = 0;
    const QVariantMap kept = sinkUserInfo(1, 2, &first);
    const QVariantMap next = sinkUserInfo(3, 4, &second);
    // Both maps exist before either is read. If sinkUserInfo() reused one shared block, a would
    // now report 3, 4 and &second in place of 1, 2 and &first.
    const Notification a{QString(), {}, kept}, b{QString(), {}, next};
    EXPECT_EQ(a.key1(), 1);
    EXPECT_EQ(a.key2(), 2);
    ASSERT_TRUE(a.key3());
    EXPECT_EQ(a.key3()->param, &first);
    EXPECT_EQ(b.key1(), 3);
    ASSERT_TRUE(b.key3());
    EXPECT_EQ(b.key3()->param, &second);
    EXPECT_NE(a.key3(), b.key3());
}

// The first observer takes the second one away while a post is running: the second is
// already in the snapshot and must be skipped.
TEST(NotificationCenter, ObserverRemovedDuringPostIsSkipped)
{
    // Both ways of leaving are tried: destroying the QObject, and an explicit removal that leaves
    // it alive. The test relies on handlers running in the order they were registered, since the
    // first must act before the second's turn.
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "removed");
        NotificationCenter center;
        QObject first;
        auto *second = new QObject;
        bool secondCalled = false;
        center.addObserver(&first, QStringLiteral("N"), [&](const Notification &) {
            if (destroy)
                delete second;
            else
                center.removeObserver(second);
        });
        center.addObserver(second, QStringLiteral("N"), [&](const Notification &) { secondCalled = true; });
        center.post(QStringLiteral("N"));
        EXPECT_FALSE(secondCalled);
        EXPECT_EQ(center.observerCount(QStringLiteral("N")), 1);
        // In the "destroyed" round the handler has already deleted the object, so deleting it here
        // again would be a double free.
        if (!destroy)
            delete second;
    }
}

TEST(NotificationCenter, RemovesObserversWhenDestroyedOrAsked)
{
    NotificationCenter center;
    int calls = 0;
    auto *observer = new QObject;
    center.addObserver(observer, QStringLiteral("A"), [&](const Notification &) { ++calls; });
    center.addObserver(observer, QStringLiteral("B"), [&](const Notification &) { ++calls; });
    QObject kept;
    // Adds 10 where the other handlers add 1, so the total tells who ran: 10 means this one alone,
    // while 11 or 12 would mean that the deleted observer was still called.
    center.addObserver(&kept, QStringLiteral("A"), [&](const Notification &) { calls += 10; });

    center.removeObserver(&kept, QStringLiteral("B")); // not observing B: nothing changes
    EXPECT_EQ(center.observerCount(QStringLiteral("A")), 2);
    delete observer;
    EXPECT_EQ(center.observerCount(QStringLiteral("A")), 1);
    EXPECT_EQ(center.observerCount(QStringLiteral("B")), 0);
    center.post(QStringLiteral("A"));
    center.post(QStringLiteral("B"));
    EXPECT_EQ(calls, 10);

    center.removeObserver(&kept);
    center.post(QStringLiteral("A"));
    EXPECT_EQ(calls, 10);
}

// A worker's observer hands work to the main thread while the main thread registers another
// observer: neither may wait on the other.
TEST(NotificationCenter, WorkerObserverWaitingOnMainDoesNotBlockRegistration)
{
    NotificationCenter center;
    QObject observer, lateObserver;
    std::atomic<bool> inObserver{false}, registered{false}, done{false};
    std::thread::id ranOn;
    center.addObserver(&observer, QStringLiteral("Operate_Iphone_File"), [&](const Notification &) {
        inObserver = true;
        // Holds the handler open until the main thread has finished registering. If addObserver()
        // waited for running handlers, neither side could go on and the test would hang here.
        while (!registered)
            std::this_thread::yield();
        runOnMainAndWait([&] { ranOn = std::this_thread::get_id(); });
    });

    std::thread worker([&] {
        center.post(QStringLiteral("Operate_Iphone_File"));
        done = true;
    });
    while (!inObserver)
        std::this_thread::yield();
    center.addObserver(&lateObserver, QStringLiteral("Operate_Iphone_File"), [](const Notification &) {});
    registered = true;
    // The worker's job runs on the main thread only while that thread handles events. Joining
    // first would leave each thread waiting for the other.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(center.observerCount(QStringLiteral("Operate_Iphone_File")), 2);
}

TEST(MainThread, RunsInlineOnMainAndQueuedFromWorker)
{
    ASSERT_TRUE(isMainThread());
    std::thread::id ranOn;
    // No events are processed around this call, so the job has to run inside it, on the calling
    // thread.
    runOnMainAndWait([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> done{false};
    // Each flag starts at the opposite of what is expected, so a worker that skipped a step cannot
    // pass.
    bool workerSawMain = false, workerWasMain = true, finishedBeforeReturn = false;
    std::thread worker([&] {
        workerWasMain = isMainThread();
        bool ran = false;
        // The job writes to ran on the worker's stack. That holds only because the call blocks
        // until the job has finished, which finishedBeforeReturn then confirms.
        runOnMainAndWait([&] {
            workerSawMain = std::this_thread::get_id() == mainId && isMainThread();
            ran = true;
        });
        finishedBeforeReturn = ran;
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_FALSE(workerWasMain);
    EXPECT_TRUE(workerSawMain);
    EXPECT_TRUE(finishedBeforeReturn);
}
