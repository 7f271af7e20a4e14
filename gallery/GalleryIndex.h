#pragma once

#include <QString>
#include <QStringList>

// Writes folder/index.html: the named PNGs of folder side by side, each under its name.
bool writeGalleryIndex(const QString &folder, const QStringList &names);
