#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Notifications between processes of the same user: a signal on the D-Bus session bus carrying
// the notification's name. Without a bus nothing is delivered and nothing fails. Observers are
// called on the main thread.
namespace DistributedNotifications {

// Calls handler for every notification called name from any sender while context lives.
// False when there is no session bus.
bool addObserver(QObject *context, const QString &name, std::function<void()> handler);

// False when there is no session bus.
bool post(const QString &name);
}
