#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A zip archive held in memory, read from its central directory with every offset and length
// checked against the bytes: a damaged archive gives nothing, never a read past the end.
namespace SVZipArchive {

// The member names in central-directory order; nullopt when the directory is damaged.
std::optional<QStringList> listing(const QByteArray &archive);

// The uncompressed bytes of the member called name (stored or deflated), at most maxSize;
// nullopt when it is missing, damaged or larger.
std::optional<QByteArray> member(const QByteArray &archive, const QString &name, qsizetype maxSize);
}
