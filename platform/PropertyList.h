#pragma once

#include <QString>
#include <QVariant>

// XML property lists: array <-> QVariantList, dict <-> QVariantMap, string <-> QString,
// integer <-> qint64, real <-> double, true/false <-> bool, date <-> QDateTime (UTC),
// data <-> QByteArray.
namespace PropertyList {
QVariant read(const QString &path, QString *error = nullptr);
QVariant fromXml(const QByteArray &xml, QString *error = nullptr);
QByteArray toXml(const QVariant &value);
bool write(const QString &path, const QVariant &value, QString *error = nullptr); // atomic
}
