/*
 * Turns the values of the filter fields into the tagged parts of one filter text and copies a
 * finished text into a buffer of its own. The functions keep no state, and each part carries its
 * own tag, so the caller joins them. In typePart an empty string means no restriction, while an
 * empty optional means the text is too long.
 */
#include "disk/SVFilterText.h"

#include <array>
#include <cwchar>

namespace SVFilterText {

namespace {

constexpr std::array<qint64, 4> kUnitFactors = {1, 1'000, 1'000'000, 1'000'000'000};

std::wstring decimal(qint64 value)
{
    return toWide(QString::number(value));
}

// A combined suffix stands for both of its forms.
std::wstring suffixForms(const QString &suffix)
{
    // "TIF/TIFF" becomes ".TIF.TIFF"; the comparison is case-sensitive, and other suffixes pass
    // through whole.
    static const char *const pairs[] = {"HTM/HTML", "AIF/AIFF", "MID/MIDI", "RM/RMVB", "TIF/TIFF"};
    for (const char *pair : pairs)
        if (suffix == QLatin1String(pair))
            return L"." + toWide(suffix.section(u'/', 0, 0)) + L"." + toWide(suffix.section(u'/', 1, 1));
    return L"." + toWide(suffix);
}

} // namespace

std::wstring toWide(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

qint64 fieldInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    // isDigit also accepts digits of other scripts, so the ASCII check ends the number there.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const qint64 value = trimmed.left(end).toLongLong(&ok);
    // A lone sign, or a number beyond 64 bits, fails the conversion and counts as 0.
    return ok ? value : 0;
}

std::optional<std::wstring> sizePart(const QString &valueText, const QString &comparison, int unitIndex)
{
    if (valueText.isEmpty())
        return std::nullopt;
    // Units are decimal: "2.5" with index 2 stops at the point and gives 2 * 1,000,000, so "more
    // than" writes "|FS:2000000~1099511627777".
    const qint64 factor = unitIndex >= 0 && unitIndex < int(kUnitFactors.size()) ? kUnitFactors[size_t(unitIndex)] : 0;
    const qint64 bytes = fieldInteger(valueText) * factor;
    std::wstring part = L"|FS:";
    if (comparison == QLatin1String("more than"))
        part += decimal(bytes) + L"~1099511627777";
    else if (comparison == QLatin1String("less than"))
        part += L"0~" + decimal(bytes);
    return part;
}

std::wstring datePart(bool modified, const QDate &first, const QDate &last)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return (modified ? L"|MD:" : L"|CD:") + toWide(first.toString(format)) + L"~" + toWide(last.toString(format));
}

std::optional<std::wstring> typePart(const std::vector<SVFileInfoNode::Ptr> &leaves)
{
    std::wstring part = L"|FT:";
    size_t checked = 0;
    for (const SVFileInfoNode::Ptr &leaf : leaves)
        if (leaf && leaf->isSelect() == 1) {
            part += suffixForms(leaf->fileSuffix());
            ++checked;
        }
    if (checked == 0 || checked >= leaves.size())
        return std::wstring();
    // The closing dot leaves each suffix between two dots, as in "|FT:.PDF.TIF.TIFF.".
    part += L".";
    if (part.size() + 1 > kTypePartRoom)
        return std::nullopt;
    return part;
}

std::wstring namePart(const QString &searchText)
{
    return L"|FN:" + toWide(searchText) + L"|";
}

std::unique_ptr<wchar_t[]> handOver(const std::wstring &text)
{
    // One element more than the text, for the NUL that c_str supplies to the copy.
    auto buffer = std::make_unique<wchar_t[]>(text.size() + 1);
    std::wmemcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
}

} // namespace SVFilterText
