#pragma once

#include <QString>
#include <QVariant>

// The preference file KsSV.plist. The bundle's copy holds the defaults; once the bundle's file
// cannot be written (an install under /opt or /usr) the preferences live in a per-user copy in
// the XDG config folder, which is read from then on.
namespace PreferenceFile {
QString bundlePath();     // empty when the bundle has no preference file
QString userPath();       // <XDG config>/Salvane/KsSV.plist, whether it exists or not
QVariant read();          // the user copy when there is one, else the bundle's file
// Writes root atomically: into the bundle's file while it is writable and no user copy exists,
// else into the user copy. False when nothing could be written.
bool write(const QVariant &root);
}
