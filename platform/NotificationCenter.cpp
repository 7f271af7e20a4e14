#include "NotificationCenter.h"

#include "MainThread.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <condition_variable>
#include <thread>

struct NotificationCenter::Entry
{
    QObject *observer = nullptr;
    QString name;
    size_t nameHash = 0; // compared first: a post looks at every observer of every name
    Handler handler;
    QMetaObject::Connection destroyedConnection;

    std::mutex mutex;
    std::condition_variable left;
    // Cleared on removal, so a post that took its snapshot earlier skips this observer.
    bool alive = true;
    // One element per call of handler running now: the thread it runs on.
    QVarLengthArray<std::thread::id, 2> running;

    // Whether the handler may run; if so the caller is counted in until leave().
    bool enter()
    {
        std::lock_guard lock(mutex);
        if (!alive)
            return false;
        running.push_back(std::this_thread::get_id());
        return true;
    }

    void leave()
    {
        {
            std::lock_guard lock(mutex);
            running.erase(std::find(running.begin(), running.end(), std::this_thread::get_id()));
        }
        left.notify_all();
    }

    void retire()
    {
        std::lock_guard lock(mutex);
        alive = false;
    }

    // Returns once no call runs on another thread; calls on this one are the caller's own
    // frames and would never return while it waits.
    void waitForOthers()
    {
        const std::thread::id self = std::this_thread::get_id();
        const auto othersDone = [&] {
            return std::all_of(running.begin(), running.end(), [&](std::thread::id id) { return id == self; });
        };
        if (isMainThread()) {
            waitServingHandOvers([&] {
                std::lock_guard lock(mutex);
                return othersDone();
            });
            return;
        }
        std::unique_lock lock(mutex);
        left.wait(lock, othersDone);
    }
};

QObject *Notification::senderObject() const
{
    return object.canConvert<QObject *>() ? object.value<QObject *>() : nullptr;
}

qint64 Notification::key1() const
{
    return userInfo.value(QStringLiteral("key1")).toLongLong();
}

qint64 Notification::key2() const
{
    return userInfo.value(QStringLiteral("key2")).toLongLong();
}

CustomParamPtr Notification::key3() const
{
    return userInfo.value(QStringLiteral("key3")).value<CustomParamPtr>();
}

QVariant objectVariant(QObject *object)
{
    return QVariant::fromValue(object);
}

QVariantMap sinkUserInfo(qint64 a, qint64 b, void *p)
{
    // A sink posts once for every item it finds: each thread refills one map instead of
    // building one (four allocations). A copy still held elsewhere is detached by the refill.
    thread_local QVariantMap info{{QStringLiteral("key1"), {}}, {QStringLiteral("key2"), {}}, {QStringLiteral("key3"), {}}};
    info[QStringLiteral("key1")] = QVariant::fromValue(a);
    info[QStringLiteral("key2")] = QVariant::fromValue(b);
    info[QStringLiteral("key3")] = QVariant::fromValue(std::make_shared<CustomParam>(p));
    return info;
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::~NotificationCenter()
{
    for (const auto &e : m_entries)
        QObject::disconnect(e->destroyedConnection);
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || !handler)
        return;
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->name = name;
    entry->nameHash = qHash(name);
    entry->handler = std::move(handler);
    // Direct connection: the entry must be dead before the observer's memory is gone,
    // whichever thread destroys it.
    entry->destroyedConnection = QObject::connect(observer, &QObject::destroyed, [this, observer] {
        removeObserver(observer);
    });
    std::lock_guard lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

template <class Match>
void NotificationCenter::removeMatching(Match match)
{
    std::vector<std::shared_ptr<Entry>> removed;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [&](const std::shared_ptr<Entry> &e) {
            if (!match(*e))
                return false;
            removed.push_back(e);
            return true;
        });
    }
    // Every one is retired before the first wait, so none starts while another is waited for.
    for (const auto &e : removed) {
        e->retire();
        QObject::disconnect(e->destroyedConnection);
    }
    for (const auto &e : removed)
        e->waitForOthers();
}

void NotificationCenter::removeObserver(QObject *observer)
{
    removeMatching([&](const Entry &e) { return e.observer == observer; });
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    removeMatching([&](const Entry &e) { return e.observer == observer && e.name == name; });
}

void NotificationCenter::post(const Notification &notification)
{
    // Few observers share a name: the snapshot stays off the heap.
    QVarLengthArray<std::shared_ptr<Entry>, 4> snapshot;
    const size_t hash = qHash(notification.name);
    {
        std::lock_guard lock(m_mutex);
        for (const auto &e : m_entries) {
            if (e->nameHash == hash && e->name == notification.name)
                snapshot.push_back(e);
        }
    }
    for (const auto &e : snapshot) {
        if (!e->enter())
            continue;
        struct Leave
        {
            Entry &entry;
            ~Leave() { entry.leave(); }
        } leave{*e};
        e->handler(notification);
    }
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    post(Notification{name, object, userInfo});
}

int NotificationCenter::observerCount(const QString &name) const
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const std::shared_ptr<Entry> &e) { return e->name == name; }));
}
