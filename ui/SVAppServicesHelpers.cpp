#include "ui/SVAppServices.h"

#include "platform/Localization.h"
#include "ui/SVFileTypeTables.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

// "%.2f" of value followed by the unit letter, always in the C locale.
void writeSizeText(double value, char unit, char *out)
{
    char *end = std::to_chars(out, out + 20, value, std::chars_format::fixed, 2).ptr;
    *end++ = unit;
    *end = '\0';
}

// The leading decimal number of a text (blanks skipped), 0 when there is none.
double leadingNumber(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    double value = 0;
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc())
        return 0;
    return value;
}

// Negative or out-of-range products would make the conversion undefined: clamp them.
uint64_t scaledBytes(double number, int steps)
{
    for (int i = 0; i < steps; ++i)
        number *= 1000.0;
    if (!(number > 0))
        return 0;
    if (number >= 18446744073709551616.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(number);
}

} // namespace

char *SVAppServices::size_to_unit(uint64_t bytes, char *out_buffer)
{
    float value = static_cast<float>(bytes);
    if (bytes <= 999ULL) {
        writeSizeText(value, 'B', out_buffer);
    } else if (bytes <= 999'999ULL) {
        writeSizeText(value / 1000.0f, 'K', out_buffer);
    } else if (bytes <= 999'999'999ULL) {
        writeSizeText(value / 1000.0f / 1000.0f, 'M', out_buffer);
    } else if (bytes < 1'000'000'000'000ULL) {
        writeSizeText(value / 1000.0f / 1000.0f / 1000.0f, 'G', out_buffer);
    } else {
        writeSizeText(value / 1000.0f / 1000.0f / 1000.0f / 1000.0f, 'T', out_buffer);
    }
    return out_buffer;
}

uint64_t SVAppServices::sizeFormString(const QString &text)
{
    const qsizetype n = text.size();
    if (n < 1)
        return 0;
    const QChar unit = text.at(n - 1);
    int steps = 4;
    if (unit == u'B')
        steps = 0;
    else if (unit == u'K')
        steps = 1;
    else if (unit == u'M')
        steps = 2;
    else if (unit == u'G')
        steps = 3;
    return scaledBytes(leadingNumber(text.left(n - 1)), steps);
}

uint64_t SVAppServices::getSizeFormString(const QString &text)
{
    const qsizetype n = text.size();
    if (n < 1)
        return 0;
    if (text.endsWith(u"KB"))
        return scaledBytes(leadingNumber(text.left(n - 2)), 1);
    if (text.endsWith(u"MB"))
        return scaledBytes(leadingNumber(text.left(n - 2)), 2);
    if (text.endsWith(u"GB"))
        return scaledBytes(leadingNumber(text.left(n - 2)), 3);
    if (text.endsWith(u'B'))
        return scaledBytes(leadingNumber(text.left(n - 1)), 0);
    return scaledBytes(leadingNumber(n < 2 ? QString() : text.left(n - 2)), 4);
}

int SVAppServices::getSuffix(const char *path, char *outsuffix)
{
    if (!path || !outsuffix)
        return -1;
    const char *dot = std::strrchr(path, '.');
    const char *slash = std::strrchr(path, '/');
    if (!dot || (slash && dot < slash))
        return -1;
    const size_t length = std::strlen(dot);
    if (length > 20)
        return -1;
    std::memcpy(outsuffix, dot + 1, length);
    return 1;
}

int SVAppServices::GetViedoType(const char *suffix)
{
    return findSuffixInTable(allViedoType, suffix);
}

int SVAppServices::GetDocumentType(const char *suffix)
{
    return findSuffixInTable(allDocumentType, suffix);
}

int SVAppServices::GetFileType(const char *suffix)
{
    return findSuffixInTable(previewType, suffix);
}

int SVAppServices::GetAudioType(const char *suffix)
{
    return findSuffixInTable(allAudioType, suffix);
}

int SVAppServices::GetArchiveType(const char *suffix)
{
    return findSuffixInTable(allArchiveType, suffix);
}

int SVAppServices::GetEmailType(const char *suffix)
{
    return findSuffixInTable(allEmailType, suffix);
}

QString SVAppServices::getDateString(uint64_t seconds)
{
    const uint64_t hours = seconds / 3600;
    const uint64_t minutes = (seconds % 3600) / 60;
    const uint64_t rest = seconds % 60;
    if (hours > 99)
        return L("More than 99 hours.");
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes).arg(rest);
}
