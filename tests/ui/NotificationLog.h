/*
 * Subscribes to a list of notification names for a test and appends an entry for each one posted,
 * so tests can compare both order and sender.
 */
#pragma once

#include "platform/NotificationCenter.h"

#include <QObject>
#include <QStringList>

#include <vector>

// Records every notification of the given names, in order.
class NotificationLog : public QObject
{
public:
    struct Entry
    {
        QString name;
        QObject *object = nullptr;
        // Tells whether the notification carried any object at all, which a null object pointer
        // alone would not settle.
        bool hasObject = false;
    };

    explicit NotificationLog(const QStringList &names)
    {
        for (const QString &name : names) {
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) {
                entries.push_back({n.name, n.senderObject(), n.object.isValid()});
            });
        }
    }

    QStringList names() const
    {
        QStringList result;
        for (const Entry &e : entries)
            result << e.name;
        return result;
    }

    std::vector<Entry> entries;
};
