// Small text rules shared by the record intake.
#pragma once

#include <QString>
#include <QStringList>

// "first last" when both are non-empty, else whichever is non-empty (else the last as read).
QString joinNames(const QString &first, const QString &last);

// The non-empty texts joined by single blanks.
QString joinNonEmpty(const QStringList &parts);

// Texts equal as values: an absent (null) text equals nothing, not even another absent one.
bool sameText(const QString &a, const QString &b);

// The same text, never null (an absent text becomes empty text).
QString presentText(const QString &text);

// Path helpers with the usual path rules: "/a/b/c" -> "/a/b" and "c"; a trailing "/" is ignored.
QString folderOfPath(const QString &path);
QString lastPathComponent(const QString &path);
