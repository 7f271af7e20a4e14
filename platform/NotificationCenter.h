#pragma once

#include "CustomParam.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A named notification. `object` is the sender: a QObject* (a control or a cell), a number,
// or null. userInfo keys of the engine sinks: "key1", "key2" (qint64), "key3" (CustomParamPtr).
struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;

    QObject *senderObject() const;                // the object as QObject*, or nullptr
    template <class T> T *sender() const { return qobject_cast<T *>(senderObject()); }
    qint64 key1() const;
    qint64 key2() const;
    CustomParamPtr key3() const;                  // null when absent
};

QVariant objectVariant(QObject *object);          // wraps a sender for Notification::object
QVariantMap sinkUserInfo(qint64 a, qint64 b, void *p);

// Synchronous notifications for any sender: post() calls every observer of the name on the
// posting thread, from a snapshot taken under the lock; the lock is released before any
// observer runs. Removing an observer waits until its handlers running on other threads have
// returned, and no handler of it starts afterwards: an observer removes itself first thing in
// its destructor, while it is still whole. On the main thread the wait serves hand-overs (the
// handler waited for may itself wait on the main thread). A handler may remove its own observer. Observers
// left are removed when their QObject is destroyed.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    NotificationCenter() = default;
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    void addObserver(QObject *observer, const QString &name, Handler handler);
    void removeObserver(QObject *observer);
    void removeObserver(QObject *observer, const QString &name);

    void post(const Notification &notification);
    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

    int observerCount(const QString &name) const;

private:
    struct Entry;
    template <class Match> void removeMatching(Match match);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
};
