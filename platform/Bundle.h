#pragma once

#include <QIcon>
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
// The named image, joined by its drawing at size ("<name>@<w>x<h>") when the bundle has one,
// so that a button of that size shows its face whole; main thread only.
QIcon iconNamed(const QString &name, const QSize &size);
void setRootPath(const QString &root);           // tests; also reloads the strings table
}
