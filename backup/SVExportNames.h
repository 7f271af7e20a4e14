// File names made from record texts: one safe path component, unique within its folder.
#pragma once

#include "platform/FileNames.h"

#include <QSet>
#include <QString>

// Longest file name most file systems take, in UTF-8 bytes.
constexpr int kMaxFileNameBytes = FileNames::kMaxNameBytes;

// One safe path component by the recovery's name rule (FileNames::safeComponent: "/" and
// control characters become "_", a long name is cut keeping its extension); NUL is removed
// first, leading dots become "_" (no hidden files), and an empty text becomes "unnamed".
QString safeFileComponent(const QString &text);

// stem + tail, the stem shortened so that the whole stays within kMaxFileNameBytes bytes.
QString fitFileName(const QString &stem, const QString &tail);

// The names taken in one folder during one export, compared without regard to case (so
// that case-insensitive volumes never see two writes to one file), together with the files
// already in the folder.
class SVFolderNames
{
public:
    explicit SVFolderNames(const QString &folder) : m_folder(folder) {}

    const QString &folder() const { return m_folder; }
    // True when name is neither taken nor present on disk; the name is then taken.
    bool take(const QString &name);
    bool isFree(const QString &name) const;

private:
    QString m_folder;
    QSet<QString> m_taken;
};
