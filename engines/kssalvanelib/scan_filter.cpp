/*
 * Turns a filter text into a ScanFilter and tests found files against it. parse walks the text
 * part by part and gives up at the first part it cannot read, so a caller never gets a half-filled
 * filter. matches then applies the parts in turn, and a part that was not given lets every file
 * through. Suffixes and names are folded with foldCase on both sides of the comparison.
 */
#include "scan_filter.h"

#include "wide_text.h"

#include <charconv>
#include <ctime>

namespace {

// from_chars stops at the first character it cannot use, so the end check refuses "12a"; empty and
// overflowing text fail too. A leading minus is accepted, a plus or a space is not.
std::optional<int64_t> parseNumber(std::wstring_view w)
{
    const std::string s = narrow(w);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return value;
}

// "YYYY-MM-DD" as yyyymmdd.
std::optional<int> parseDay(std::wstring_view w)
{
    if (w.size() != 10 || w[4] != L'-' || w[7] != L'-')
        return std::nullopt;
    const auto y = parseNumber(w.substr(0, 4));
    const auto m = parseNumber(w.substr(5, 2));
    const auto d = parseNumber(w.substr(8, 2));
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return std::nullopt;
    // 2024-03-05 becomes 20240305, so comparing two of these ints compares the dates.
    return static_cast<int>(*y * 10000 + *m * 100 + *d);
}

// Splits at the first tilde. Both sides must be present, because the parsers used here refuse
// empty text.
template <typename T>
std::optional<std::pair<T, T>> parsePair(std::wstring_view w, std::optional<T> (*parse)(std::wstring_view))
{
    const size_t tilde = w.find(L'~');
    if (tilde == std::wstring_view::npos)
        return std::nullopt;
    const auto a = parse(w.substr(0, tilde));
    const auto b = parse(w.substr(tilde + 1));
    if (!a || !b)
        return std::nullopt;
    return std::pair<T, T>{*a, *b};
}

int localDay(uint32_t seconds)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    localtime_r(&t, &parts);
    // tm_year counts from 1900 and tm_mon from 0; the result has the same form as parseDay's,
    // which matches relies on.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

// "a.tar.GZ" gives "gz". A name without a dot, or with more than 19 characters after the last one,
// gives an empty suffix; parse stores no empty suffixes, so such a file fails any suffix filter.
std::wstring suffixOf(const std::wstring& name)
{
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || name.size() - dot - 1 > 19)
        return {};
    return foldCase(name.substr(dot + 1));
}

} // namespace

std::optional<ScanFilter> ScanFilter::parse(std::wstring_view text)
{
    ScanFilter filter;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != L'|' || pos + 4 > text.size() || text[pos + 3] != L':')
            return std::nullopt;
        const std::wstring_view code = text.substr(pos + 1, 2);
        const size_t valueStart = pos + 4;
        if (code == L"FN") {
            // The name part comes last and may itself hold "|": it runs to the closing one.
            const size_t close = text.rfind(L'|');
            // Without a closing bar, as in "|FN:abc", rfind lands on the opening one at 0, below
            // valueStart 4.
            if (close < valueStart)
                return std::nullopt;
            filter.namePart_ = foldCase(text.substr(valueStart, close - valueStart));
            pos = text.size();
            continue;
        }
        const size_t next = std::min(text.find(L'|', valueStart), text.size());
        const std::wstring_view value = text.substr(valueStart, next - valueStart);
        if (code == L"FS") {
            filter.sizeRange_ = parsePair(value, parseNumber);
            if (!filter.sizeRange_)
                return std::nullopt;
        } else if (code == L"CD" || code == L"MD") {
            // Both codes share one range, so the later of the two in the text wins.
            filter.dateIsModified_ = code == L"MD";
            filter.dayRange_ = parsePair(value, parseDay);
            if (!filter.dayRange_)
                return std::nullopt;
        } else if (code == L"FT") {
            size_t start = 0;
            while (start < value.size()) {
                const size_t end = std::min(value.find(L'.', start), value.size());
                // ".JPG.PNG." splits into empty pieces around JPG and PNG; the empty ones are
                // skipped.
                if (end > start)
                    filter.suffixes_.insert(foldCase(value.substr(start, end - start)));
                start = end + 1;
            }
        } else {
            return std::nullopt;
        }
        pos = next;
    }
    return filter;
}

bool ScanFilter::matches(const FoundFileData& file) const
{
    if (sizeRange_) {
        const auto size = static_cast<int64_t>(file.size);
        if (!(size > sizeRange_->first && size < sizeRange_->second))
            return false;
    }
    if (dayRange_) {
        const int day = localDay(dateIsModified_ ? file.modifyTime : file.createTime);
        if (day < dayRange_->first || day > dayRange_->second)
            return false;
    }
    if (!suffixes_.empty() && !suffixes_.count(suffixOf(file.name)))
        return false;
    return namePart_.empty() || foldCase(file.name).find(namePart_) != std::wstring::npos;
}
