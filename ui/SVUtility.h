#pragma once

#include <QChar>
#include <QString>

// Shared text, path, time and volume utilities of both halves of the application.
// A result that is "no text" is a null QString.

// value as text in base 2..36 (other bases: nullptr). Only base 10 is signed. With a null
// buffer a buffer of exactly the needed size is allocated with malloc; the caller frees it.
char *ks_itoa(int value, char *buffer, int base);

// Name of the volume holding target, no text when there is none. freeBytes and wholeDisk
// are filled only when known.
QString GetVolumeName(const QString &target, long long *freeBytes, QString *wholeDisk);
bool OpenVolume(const QString &target);

// There is no power tool: both answer -1 and change nothing.
int GetPCSleepTime();
int SetPCSleepTime(int minutes);

void SplitPathString(const QString &text, QString *head, QString *tail, QChar separator);
QString SubstringToCh(const QString &text, QChar ch);
QString SubstringFromCh(const QString &text, QChar ch);

// The path prefixed with the category word of its extension ("Photo/a/b.jpg"), or "/ext/"
// when no category holds the extension.
QString PerfectNodePathName(const QString &path);

// Next check state of a clicked backup tree row: 2 gives 0, anything else 2.
int getNodeNewState(int state);

QString getCallHistoryDuration(int seconds);

// "yyyy-MM-dd HH:mm" in UTC to the same form in local time.
QString convertTimeZone2(const QString &time);
QString convertTimeZone(const QString &time);

bool isWriteableOfVolume(const QString &path);
