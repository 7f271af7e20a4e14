/*
 * Turns wide-character buffers into QString or UTF-8, treating each wide character as one UTF-32
 * value or as a pair of UTF-16 units. The text readers first cut their input at its terminator
 * with terminated(), then try strict UTF-32; all but shortText() fall back to UTF-16 when that
 * fails. Failure travels as a null QString, so empty input has to yield a non-null empty one or it
 * would look like a failure. The two UTF-8 converters at the end work independently of those
 * readers, and no state is kept between calls.
 */
#include "platform/SVWideText.h"

#include <iconv.h>

#include <vector>

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A non-null empty text: absent and empty are different values.
QString emptyText() { return QString(QLatin1String("")); }

// UTF-8 of one code point into out; returns its byte count.
int encodeUtf8(char32_t cp, char *out)
{
    // The caller provides room for four bytes and a value no higher than U+10FFFF. The lead byte
    // tells the length and each later byte carries six bits: U+20AC takes the three-byte branch
    // and gives E2 82 AC.
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

} // namespace

namespace SVWideText {

std::wstring_view terminated(const wchar_t *text, size_t maxChars)
{
    if (!text)
        return {};
    size_t n = 0;
    // The bound is tested before the character, so a buffer filled to the end without a terminator
    // is not read past maxChars.
    while (n < maxChars && text[n] != 0)
        ++n;
    return {text, n};
}

bool isScalarText(std::wstring_view text)
{
    for (wchar_t c : text) {
        // Where wchar_t is signed, a value such as 0xFFFFFFFF would be negative and pass the upper
        // limit; as uint32_t it is rejected.
        const auto cp = static_cast<uint32_t>(c);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
    }
    return true;
}

QString decodeUtf32(std::wstring_view text)
{
    if (text.empty())
        return emptyText();
    // Written out directly, as a UTF-32 decoder would: one leading byte order mark is dropped.
    if (static_cast<uint32_t>(text.front()) == 0xFEFF)
        text.remove_prefix(1);
    // One pass for texts of the basic plane, the usual case; a second one sizes the others.
    QString result(qsizetype(text.size()), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto cp = static_cast<uint32_t>(text[i]);
        // Stops at the first character that is not exactly one UTF-16 unit, either a supplementary
        // one or an invalid one; the code after the loop tells them apart.
        if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            break;
        out[i] = char16_t(cp);
    }
    if (i == text.size())
        return result;
    if (!isScalarText(text.substr(i)))
        return {};
    // Starts from one unit per character and adds one for each character above U+FFFF, which needs
    // a surrogate pair.
    qsizetype units = qsizetype(text.size());
    for (wchar_t c : text.substr(i))
        units += static_cast<uint32_t>(c) > 0xFFFF;
    result.resize(units);
    // Resizing may move the storage, so the pointer is taken again. The first i units survive the
    // resize and are not written twice.
    out = reinterpret_cast<char16_t *>(result.data()) + i;
    for (wchar_t c : text.substr(i)) {
        auto cp = static_cast<uint32_t>(c);
        if (cp > 0xFFFF) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits give
            // 0xDE00.
            cp -= 0x10000;
            *out++ = char16_t(0xD800 + (cp >> 10));
            *out++ = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            *out++ = char16_t(cp);
        }
    }
    return result;
}

QString decodeUtf16(std::wstring_view text)
{
    std::u16string units;
    units.reserve(text.size() * 2);
    for (wchar_t c : text) {
        const auto word = static_cast<uint32_t>(c);
        // The low half comes first because the bytes are little-endian: 0x00420041 yields "A",
        // then "B".
        const auto low = char16_t(word & 0xFFFF);
        const auto high = char16_t(word >> 16);
        if (low == 0)
            break;
        units.push_back(low);
        if (high == 0)
            break;
        units.push_back(high);
    }
    for (size_t i = 0; i < units.size(); ++i) {
        // A valid pair is stepped over as a whole, so its low half is not met alone on the next
        // turn and taken for an unpaired one.
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            ++i;
        else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i]))
            return {};
    }
    if (units.empty())
        return emptyText();
    return QString::fromUtf16(units.data(), qsizetype(units.size()));
}

QString shortText(const wchar_t *buffer, size_t bufferChars)
{
    return decodeUtf32(terminated(buffer, bufferChars));
}

QString shortTextWithFallback(const wchar_t *buffer, size_t bufferChars)
{
    // One cut serves both decoders: an all-zero wide character also holds a zero UTF-16 unit, so
    // no UTF-16 text could continue beyond it.
    const std::wstring_view chars = terminated(buffer, bufferChars);
    const QString text = decodeUtf32(chars);
    // Tests isNull(), not isEmpty(), because an empty result is a successful decode and needs no
    // second try.
    return text.isNull() ? decodeUtf16(chars) : text;
}

std::wstring_view longTextChars(const SWideTextData *data)
{
    if (!data || !data->text)
        return {};
    return terminated(data->text, size_t(data->length));
}

QString longText(const SWideTextData *data)
{
    const std::wstring_view chars = longTextChars(data);
    const QString text = decodeUtf32(chars);
    return text.isNull() ? decodeUtf16(chars) : text;
}

} // namespace SVWideText

namespace nsUtility {

bool wstring_to_utf8string(const std::wstring &in, std::string &out)
{
    iconv_t cd = iconv_open("UTF-8", "UCS-4LE");
    if (cd == iconv_t(-1))
        return false;
    // Four bytes per character are enough for any code point in UTF-8; the extra byte keeps the
    // buffer non-empty for empty input.
    std::vector<char> buffer(in.size() * 4 + 1);
    char *src = const_cast<char *>(reinterpret_cast<const char *>(in.data()));
    size_t srcLeft = in.size() * sizeof(wchar_t);
    char *dst = buffer.data();
    size_t dstLeft = buffer.size();
    // iconv advances dst as it writes, so the distance from the buffer's start is the output
    // length. Embedded zeros are converted like other characters.
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) && srcLeft == 0;
    iconv_close(cd);
    if (ok)
        out.assign(buffer.data(), size_t(dst - buffer.data()));
    return ok;
}

} // namespace nsUtility

int Uincode2Char(std::wstring_view text, char *out, int outSize)
{
    if (!out || outSize < 1)
        return 0;
    // One byte is held back for the closing 0, so outSize 1 yields just the terminator and a
    // result of 0.
    const int limit = outSize - 1;
    int written = 0;
    char bytes[4];
    for (size_t i = 0; i < text.size(); ++i) {
        const auto unit = char16_t(static_cast<uint32_t>(text[i]) & 0xFFFF);
        if (unit == 0)
            break;
        char32_t cp = unit;
        if (isHighSurrogate(unit) && i + 1 < text.size()) {
            const auto next = char16_t(static_cast<uint32_t>(text[i + 1]) & 0xFFFF);
            if (isLowSurrogate(next)) {
                cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00);
                ++i;
            }
        }
        // A surrogate still present here found no partner, since a joined pair is at least
        // 0x10000.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = U'?';
        const int n = encodeUtf8(cp, bytes);
        // Ends the output rather than trying later, shorter characters, so the result stays a
        // prefix of the text. With outSize 4, "a" followed by U+20AC would need 1 + 3 bytes
        // against a limit of 3, so only "a" is written.
        if (written + n > limit)
            break;
        for (int k = 0; k < n; ++k)
            out[written++] = bytes[k];
    }
    out[written] = 0;
    return written;
}
