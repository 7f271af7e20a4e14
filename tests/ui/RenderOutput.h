#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Renders worth a look by eye go to <build>/ui-renders/.
inline QString saveRender(const QImage &image, const QString &name)
{
    QDir dir(QStringLiteral(SALVANE_BUILD_BUNDLE));
    dir.cdUp();
    dir.mkpath(QStringLiteral("ui-renders"));
    const QString path = dir.filePath(QStringLiteral("ui-renders/") + name);
    image.save(path);
    return path;
}
