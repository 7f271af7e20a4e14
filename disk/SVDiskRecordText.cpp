#include "disk/SVDiskRecordText.h"

#include "common/inc/diskrecords.h"
#include "ui/SVAppServices.h"

QString recordName(const wchar_t *name, size_t capacity)
{
    if (!name || capacity == 0 || name[0] == 0)
        return QStringLiteral("Untitled");
    size_t length = 0;
    // The capacity is tested before the character, so a name that fills its field without a NUL is
    // not read past the end.
    while (length < capacity && name[length] != 0)
        ++length;
    size_t first = 0;
    while (first < length && (name[first] == L' ' || name[first] == L'\t'))
        ++first;
    // For " Disk\t" length is 6 and first is 1; the tab brings length to 5, which leaves 4
    // characters. A name of blanks alone becomes empty, not "Untitled".
    while (length > first && (name[length - 1] == L' ' || name[length - 1] == L'\t'))
        --length;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(name + first), qsizetype(length - first));
}

QString sizeText(uint64_t bytes)
{
    char buffer[100] = {};
    SVAppServices::size_to_unit(bytes, buffer);
    return QString::fromLatin1(buffer);
}

QString partitionTypeName(int code)
{
    switch (code) {
    case FileSystemFat16:
        return QStringLiteral("FAT16");
    case FileSystemNtfs:
        return QStringLiteral("NTFS");
    case FileSystemFat32:
        return QStringLiteral("FAT32");
    case FileSystemHfsPlus:
        return QStringLiteral("HFS+");
    case FileSystemExFat:
        return QStringLiteral("EXFAT");
    case FileSystemHfsx:
        return QStringLiteral("HFSX");
    case FileSystemUnknown:
        return QStringLiteral("UnKnown");
    case FileSystemUnallocated:
        return QStringLiteral("UnAllocate");
    default:
        return QString();
    }
}
