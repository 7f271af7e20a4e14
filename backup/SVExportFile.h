// File writes of the exporters: whole files through a temporary file beside the target, created
// 0666 less the umask like every exported file.
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a temporary file beside path, then gives it the name path unless a file of
// that name exists. False (and no temporary file left) on any failure.
bool writeNewFile(const QString &path, const QByteArray &bytes);

// Writes bytes to a temporary file beside path, then renames it over path: a reader sees the
// old file or the new one, never a part. False (and no temporary file left) on any failure.
bool replaceFile(const QString &path, const QByteArray &bytes);

// Renames from to to unless to exists.
bool moveNoReplace(const QString &from, const QString &to);

// Byte-order mark FF FE and the text in UTF-16 little-endian.
QByteArray utf16LeWithBom(const QString &text);

// Copies the bundle image name.png into folder unless folder/name.png exists; true when it
// is there afterwards.
bool copyBundleImage(const QString &name, const QString &folder);
