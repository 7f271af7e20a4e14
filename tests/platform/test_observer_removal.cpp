#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

const QString kFound = QStringLiteral("Operate_Iphone_File");

// Shaped like a page: a worker's notification is filed on the main thread into the page's own
// state, and the destructor takes the observer away before that state goes.
class FilingPage : public QObject
{
public:
    FilingPage(NotificationCenter &center, std::atomic<int> &filedAfterRemoval)
        : m_center(center), m_filedAfterRemoval(filedAfterRemoval)
    {
        m_center.addObserver(this, kFound, [this](const Notification &n) {
            if (m_removed)
                ++m_filedAfterRemoval;
            runOnMainAndWait([&] { m_filed.push_back(n.key1()); });
            m_seen.push_back(n.key2());
        });
    }
    ~FilingPage() override
    {
        m_center.removeObserver(this);
        m_removed = true;
    }

    std::atomic<bool> m_removed{false};

private:
    NotificationCenter &m_center;
    std::atomic<int> &m_filedAfterRemoval;
    std::vector<qint64> m_filed; // main thread
    std::vector<qint64> m_seen;  // the posting thread
};

} // namespace

// Pages come and go on the main thread while a worker keeps posting to them: no handler runs
// into a page being destroyed, and the main thread never waits on a worker waiting on it.
TEST(ObserverRemoval, PageDestroyedWhileAWorkerPostsToIt)
{
    NotificationCenter center;
    std::atomic<int> filedAfterRemoval{0};
    std::atomic<bool> stop{false};
    std::atomic<qint64> posts{0};
    std::thread worker([&] {
        while (!stop) {
            center.post(kFound, {}, sinkUserInfo(posts, 0, nullptr));
            ++posts;
        }
    });
    for (int i = 0; i < 50; ++i) {
        auto *page = new FilingPage(center, filedAfterRemoval);
        const qint64 seen = posts;
        while (posts < seen + 3)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        delete page;
    }
    // The last removal waited for the last handler: nothing is handed over any more.
    stop = true;
    worker.join();
    EXPECT_EQ(filedAfterRemoval, 0);
    EXPECT_EQ(center.observerCount(kFound), 0);
}

// Removal on one thread returns only once a handler running on another has returned, and no
// handler starts after it.
TEST(ObserverRemoval, WaitsForAHandlerInFlight)
{
    NotificationCenter center;
    QObject observer;
    std::atomic<bool> inHandler{false}, release{false}, handlerDone{false}, removed{false};
    std::atomic<int> calls{0};
    center.addObserver(&observer, QStringLiteral("N"), [&](const Notification &) {
        ++calls;
        inHandler = true;
        while (!release)
            std::this_thread::yield();
        handlerDone = true;
    });
    std::thread poster([&] { center.post(QStringLiteral("N")); });
    while (!inHandler)
        std::this_thread::yield();
    std::thread remover([&] {
        center.removeObserver(&observer);
        removed = true;
        EXPECT_TRUE(handlerDone);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(removed);
    release = true;
    remover.join();
    poster.join();
    EXPECT_TRUE(removed);
    center.post(QStringLiteral("N"));
    EXPECT_EQ(calls, 1);
}

// A handler that removes its own observer does not wait for itself, on the main thread or a worker.
TEST(ObserverRemoval, HandlerRemovesItsOwnObserver)
{
    NotificationCenter center;
    QObject observer;
    int calls = 0;
    center.addObserver(&observer, QStringLiteral("N"), [&](const Notification &) {
        ++calls;
        center.removeObserver(&observer);
    });
    center.post(QStringLiteral("N"));
    center.post(QStringLiteral("N"));
    EXPECT_EQ(calls, 1);

    center.addObserver(&observer, QStringLiteral("N"), [&](const Notification &) {
        ++calls;
        center.removeObserver(&observer, QStringLiteral("N"));
    });
    std::thread worker([&] {
        center.post(QStringLiteral("N"));
        center.post(QStringLiteral("N"));
    });
    worker.join();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(center.observerCount(QStringLiteral("N")), 0);
}
