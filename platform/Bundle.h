#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariant>

// The application bundle: Salvane.app/Contents/{MacOS,Resources,Info.plist}. The root is
// two levels above the executable's folder; tests point it at a bundle of their own.
namespace Bundle {
QString rootPath();                              // .../Salvane.app
QString executableFolder();                      // .../Contents/MacOS
QString resourcesPath();                         // .../Contents/Resources
QString pathForResource(const QString &name, const QString &type); // empty when missing
QVariant infoValue(const QString &key);          // from Contents/Info.plist
QImage imageNamed(const QString &name);          // Resources/<name>.png; null when missing
QPixmap pixmapNamed(const QString &name);        // main thread only
void setRootPath(const QString &root);           // tests; also reloads the strings table
}
