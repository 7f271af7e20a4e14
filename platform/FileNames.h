#pragma once

#include <QByteArray>
#include <QString>

// The one rule for names that a recovery or an export writes: names come from scanned media
// and backups, and are made safe before they reach the file system.
namespace FileNames {

// Longest file name most file systems take, in UTF-8 bytes.
constexpr int kMaxNameBytes = 255;
// A suffix longer than this is treated as part of the name when a name is cut.
constexpr qsizetype kMaxSuffixBytes = 64;

// Cuts UTF-8 text to at most limit bytes without splitting a character.
QByteArray cutUtf8(const QByteArray &text, qsizetype limit);

// One path component as UTF-8: "/", NUL and control characters become "_", "", "." and ".."
// are renamed, and the result is cut to 255 bytes at a character boundary, keeping a short suffix.
QByteArray safeComponent(const QString &name);

// The nearest folder or file at or above path that exists, as a clean absolute path; empty when
// nothing on the way up exists. A destination not made yet is judged by where it would be made.
QString existingParent(const QString &path);

} // namespace FileNames
