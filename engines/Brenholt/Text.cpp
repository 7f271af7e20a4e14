/*
 * Decodes UTF-8 into wide strings and fixed buffers, turns stored times into Unix time and date
 * text, and compares or cuts strings byte by byte. toWide and copyWide share one decoder and
 * differ in the callback that takes each code point; its answer lets copyWide stop once the buffer
 * is full. The date formatters build their text from appendNumber. No state is kept between calls.
 */
#include "Text.h"

#include <algorithm>
#include <charconv>

namespace brenholt {

namespace {

// Calls put(code point) for each character of utf8, malformed bytes as U+FFFD, until put
// answers false.
template <typename Put>
void decodeUtf8(std::string_view utf8, Put put)
{
    const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (!put(char32_t(c)))
                return;
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes; -1 marks a byte that cannot start
        // a sequence, such as a stray 0x80.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0 && i + size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point for each sequence length, to refuse overlong forms: C0 80 decodes to
        // 0, below 0x80. The -1 case never indexes the table because ok is already false.
        static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!put(ok ? cp : char32_t(0xFFFD)))
            return;
        // A malformed sequence advances by one byte, so decoding resumes at the next possible lead
        // byte; C0 80 gives two U+FFFD.
        i += ok ? size_t(extra) + 1 : 1;
    }
}

}  // namespace

std::wstring toWide(std::string_view utf8)
{
    std::wstring out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    decodeUtf8(utf8, [&out](char32_t cp) {
        out.push_back(wchar_t(cp));
        return true;
    });
    return out;
}

void copyWide(std::string_view utf8, wchar_t *buf, int capacity)
{
    if (!buf || capacity < 1)
        return;
    const size_t room = size_t(capacity - 1);
    size_t count = 0;
    decodeUtf8(utf8, [&](char32_t cp) {
        if (count == room)
            return false;
        buf[count++] = wchar_t(cp);
        return true;
    });
    buf[count] = 0;
}

void copyNarrow(std::string_view utf8, char *buf, int capacity)
{
    if (!buf || capacity < 1)
        return;
    size_t count = std::min(utf8.size(), size_t(capacity - 1));
    // If the first byte left out is a continuation byte, the cut is inside a character, so it
    // moves back to that character's lead byte, which is dropped too.
    while (count > 0 && count < utf8.size() && (static_cast<unsigned char>(utf8[count]) & 0xC0) == 0x80)
        --count;
    std::copy_n(utf8.data(), count, buf);
    buf[count] = 0;
}

time_t fromAppleTime(double value)
{
    constexpr double kAppleEpoch = 978307200.0;
    // Newer stores count nanoseconds; no second count reaches 1e11 before the year 5000.
    if (value > 1e11 || value < -1e11)
        value /= 1e9;
    // Both 7e8 seconds and 7e17 nanoseconds come out as 1678307200.
    return time_t(value + kAppleEpoch);
}

namespace {

// Pads with zeros to width digits; a minus sign is not counted in width, and longer numbers are
// not cut.
void appendNumber(std::string &out, int value, int width)
{
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value);
    (void)ec;
    if (value < 0)
        out.push_back('-');
    for (int pad = width - int(end - digits); pad > 0; --pad)
        out.push_back('0');
    out.append(digits, end);
}

}  // namespace

std::string formatLocal(time_t when)
{
    if (when == 0)
        return {};
    tm t{};
    if (!localtime_r(&when, &t))
        return {};
    std::string out;
    appendNumber(out, t.tm_mon + 1, 2);
    out.push_back('-');
    appendNumber(out, t.tm_mday, 2);
    out.push_back('-');
    appendNumber(out, t.tm_year + 1900, 4);
    out.push_back(' ');
    appendNumber(out, t.tm_hour, 2);
    out.push_back(':');
    appendNumber(out, t.tm_min, 2);
    return out;
}

std::string formatUtcDay(time_t when)
{
    tm t{};
    if (!gmtime_r(&when, &t))
        return {};
    std::string out;
    appendNumber(out, t.tm_year + 1900, 4);
    out.push_back('-');
    appendNumber(out, t.tm_mon + 1, 2);
    out.push_back('-');
    appendNumber(out, t.tm_mday, 2);
    return out;
}

std::string formatUtc(time_t when)
{
    tm t{};
    if (!gmtime_r(&when, &t))
        return {};
    std::string out = formatUtcDay(when);
    out.push_back(' ');
    appendNumber(out, t.tm_hour, 2);
    out.push_back(':');
    appendNumber(out, t.tm_min, 2);
    return out;
}

std::string toLower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

bool endsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    // compare clamps the range to the text's length, so a text shorter than the prefix simply
    // compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string lastComponent(const std::string &path)
{
    const size_t slash = path.rfind('/');
    // A path that ends in a slash gives an empty string.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace brenholt
