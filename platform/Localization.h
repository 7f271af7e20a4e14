#pragma once

#include <QHash>
#include <QString>

// Localized texts from English.lproj/Localizable.strings of the bundle. The table is loaded
// once, before any worker starts, and read-only afterwards. A missing key returns the key.
QString L(const QString &key);
QString L(const char *key);

namespace Localization {
// Parses the text of a .strings table: "key" = "value"; with \n, \t, \", \\ and \U escapes,
// /* */ and // comments.
QHash<QString, QString> parseStrings(const QByteArray &text, QString *error = nullptr);
bool load(const QString &path);                  // replaces the table; false when unreadable
void setTable(const QHash<QString, QString> &table);
}
