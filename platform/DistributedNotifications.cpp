#include "platform/DistributedNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace DistributedNotifications {
namespace {

const QString kPath = QStringLiteral("/app/salvane/Notifications");
const QString kInterface = QStringLiteral("app.salvane.Notifications");
const QString kMember = QStringLiteral("Posted");

// Receives the bus signal for one observer; a child of the observer's context.
class Receiver : public QObject
{
    Q_OBJECT
public:
    Receiver(QObject *context, QString name, std::function<void()> handler)
        : QObject(context), m_name(std::move(name)), m_handler(std::move(handler))
    {
    }

public slots:
    void posted(const QString &name)
    {
        if (name == m_name)
            m_handler();
    }

private:
    QString m_name;
    std::function<void()> m_handler;
};
}

bool addObserver(QObject *context, const QString &name, std::function<void()> handler)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    auto *receiver = new Receiver(context, name, std::move(handler));
    return bus.connect(QString(), kPath, kInterface, kMember, receiver, SLOT(posted(QString)));
}

bool post(const QString &name)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, kMember);
    signal << name;
    if (!bus.send(signal))
        return false;
    // Messages leave in order: once the bus has answered, the signal has gone out, even from a
    // process that runs no event loop.
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    return true;
}
}

#include "DistributedNotifications.moc"
