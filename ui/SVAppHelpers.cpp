#include "ui/SVAppHelpers.h"

#include "platform/SystemVersion.h"
#include "ui/SVAppServices.h"

#include <charconv>

QString sizeCountText(const QString &format, uint64_t bytes, int64_t count)
{
    char size[100] = {};
    SVAppServices::size_to_unit(bytes, size);
    char number[24];
    const char *numberEnd = std::to_chars(number, number + sizeof number, count).ptr;
    const QLatin1StringView sizeText(size), countText(number, numberEnd);
    QString text;
    text.reserve(format.size() + sizeText.size() + countText.size());
    const QStringView rest(format);
    qsizetype from = 0;
    for (qsizetype at = format.indexOf(u'%'); at >= 0 && at + 1 < format.size(); at = format.indexOf(u'%', at + 1)) {
        const QChar kind = format.at(at + 1);
        if (kind != u's' && kind != u'd')
            continue;
        text.append(rest.mid(from, at - from));
        text.append(kind == u's' ? sizeText : countText);
        from = at + 2;
        at = from - 1;
    }
    text.append(rest.mid(from));
    return text;
}

void unpackSystemVersion(int packed, uint32_t *major, uint32_t *minor, uint32_t *bugFix)
{
    uint32_t values[3] = {10, 0, 0};
    if (packed > 0 && packed < 0x1040) {
        const uint32_t v = static_cast<uint32_t>(packed);
        values[0] = ((v >> 12) & 0xF) * 10 + ((v >> 8) & 0xF);
        values[1] = (v >> 4) & 0xF;
        values[2] = v & 0xF;
    } else if (packed >= 0x1040) {
        const SystemVersion version = currentSystemVersion();
        if (version.major >= 0 && version.minor >= 0 && version.bugFix >= 0) {
            values[0] = static_cast<uint32_t>(version.major);
            values[1] = static_cast<uint32_t>(version.minor);
            values[2] = static_cast<uint32_t>(version.bugFix);
        }
    }
    if (major)
        *major = values[0];
    if (minor)
        *minor = values[1];
    if (bugFix)
        *bugFix = values[2];
}
