// Zip archives made in memory for the tests: stored or deflated members.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

QByteArray makeZip(const QList<QPair<QByteArray, QByteArray>> &members, bool deflated);
