#include "ui/SVUtility.h"

#include "platform/SystemVersion.h"
#include "platform/Volume.h"
#include "ui/SVAppServices.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <cstdlib>
#include <unistd.h>

char *ks_itoa(int value, char *buffer, int base)
{
    if (base < 2 || base > 36)
        return nullptr;
    const bool negative = base == 10 && value < 0;
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[40];
    int count = 0;
    do {
        const uint32_t digit = magnitude % static_cast<uint32_t>(base);
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= static_cast<uint32_t>(base);
    } while (magnitude != 0);
    const int length = count + (negative ? 1 : 0);
    if (!buffer) {
        buffer = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
        if (!buffer)
            return nullptr;
    }
    char *out = buffer;
    if (negative)
        *out++ = '-';
    while (count > 0)
        *out++ = digits[--count];
    *out = '\0';
    return buffer;
}

QString GetVolumeName(const QString &target, long long *freeBytes, QString *wholeDisk)
{
    const VolumeInfo info = Volume::forPath(target);
    if (!info.valid || info.name.isEmpty())
        return QString();
    if (freeBytes)
        *freeBytes = info.freeBytes;
    if (wholeDisk && !info.wholeDisk.isEmpty())
        *wholeDisk = info.wholeDisk;
    return info.name;
}

bool OpenVolume(const QString &target)
{
    return Volume::forPath(target).valid;
}

int GetPCSleepTime()
{
    return -1;
}

int SetPCSleepTime(int)
{
    return -1;
}

void SplitPathString(const QString &text, QString *head, QString *tail, QChar separator)
{
    const qsizetype at = text.lastIndexOf(separator);
    if (head)
        *head = at < 0 ? QStringLiteral("") : text.left(at);
    if (tail)
        *tail = at < 0 ? text : text.mid(at + 1);
}

QString SubstringToCh(const QString &text, QChar ch)
{
    const qsizetype at = text.indexOf(ch);
    if (at < 0)
        return QString();
    return at == 0 ? QStringLiteral("") : text.left(at);
}

QString SubstringFromCh(const QString &text, QChar ch)
{
    const qsizetype at = text.indexOf(ch);
    if (at < 0 || at == text.size() - 1)
        return QString();
    return text.mid(at + 1);
}

QString PerfectNodePathName(const QString &path)
{
    struct Category
    {
        const char *suffixes;
        const char *word;
    };
    static const Category categories[] = {
        {"/doc/docx/xls/xlsx/ppt/pptx/pdf/cwk/htm/html/indd/eps/pages/key/numbers/odt/odp/ods/odg/odf/rtf/plist/vsd/mat/tax/",
         "Document"},
        {"/aif/aiff/m4a/mp3/wav/wma/mid/midi/ogg/aac/", "Audio"},
        {"/avi/mov/mp4/m4v/3gp/3g2/wmv/asf/flv/swf/mpg/rm/rmvb/mxf/mpeg/mkv/", "Video"},
        {"/jpg/tif/tiff/png/bmp/gif/psd/crw/cr2/nef/orf/raf/sr2/mrw/dcr/wmf/dng/erf/raw/AI/XCF/arw/x3f/dwg/",
         "Photo"},
        {"/zip/rar/sit/7z/sitx/bz2/", "Archive"},
        {"/pst/dbx/emlx/xml/msg/", "Email"},
    };
    const QString lastComponent = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = lastComponent.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1);
    const QString key = u'/' + extension + u'/';
    for (const Category &category : categories) {
        // Raw scans report lower-case suffixes, file systems either case.
        if (QString::fromLatin1(category.suffixes).contains(key, Qt::CaseInsensitive))
            return QString::fromLatin1(category.word) + path;
    }
    return key;
}

int getNodeNewState(int state)
{
    return state == 2 ? 0 : 2;
}

QString getCallHistoryDuration(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    if (hours >= 2)
        return QStringLiteral("%1 hours").arg(hours);
    if (hours == 1)
        return QStringLiteral("%1 hour").arg(hours);
    if (minutes >= 2)
        return QStringLiteral("%1 minutes").arg(minutes);
    if (minutes == 1)
        return QStringLiteral("%1 minute").arg(minutes);
    if (rest > 1)
        return QStringLiteral("%1 seconds").arg(rest);
    return QStringLiteral("%1 second").arg(rest);
}

QString convertTimeZone(const QString &time)
{
    // Date and time are read apart and joined in UTC: read as one local time, a UTC time inside
    // the local spring-forward hour would not exist and stay unconverted.
    const QStringList parts = time.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return time;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime clock = QTime::fromString(parts[1], QStringLiteral("HH:mm"));
    if (!date.isValid() || !clock.isValid())
        return time;
    const QDateTime utc(date, clock, QTimeZone::utc());
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString convertTimeZone2(const QString &time)
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    const int minor = app ? app->macOsVer() : currentSystemVersion().minor;
    if (minor < 7)
        return time;
    return convertTimeZone(time);
}

bool isWriteableOfVolume(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}
