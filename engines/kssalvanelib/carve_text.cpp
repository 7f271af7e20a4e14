#include "carve_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool isAsciiText(uint8_t c) { return c == '\t' || c == '\n' || c == '\r' || c == '\f' || (c >= 0x20 && c < 0x7f); }

// The text from the start up to the first byte that is neither ASCII text nor part of a
// well-formed UTF-8 sequence, at most the bound.
std::string textRun(CarveWindow& w, uint64_t bound)
{
    std::string text;
    const uint64_t end = boundedSize(w, bound);
    for (uint64_t pos = 0; pos < end;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(CarveWindow::kMaxView, end - pos));
        const uint8_t* p = w.view(pos, n);
        if (!p)
            break;
        size_t i = 0;
        while (i < n) {
            const uint8_t c = p[i];
            if (isAsciiText(c)) {
                ++i;
                continue;
            }
            const size_t extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
            if (extra == 0 || c == 0xC0 || c == 0xC1 || i + extra >= n)
                break;
            bool ok = true;
            for (size_t k = 1; k <= extra; ++k)
                ok = ok && (p[i + k] & 0xC0) == 0x80;
            if (!ok)
                break;
            i += extra + 1;
        }
        text.append(reinterpret_cast<const char*>(p), i);
        if (i < n)
            break;
        pos += n;
    }
    return text;
}

// UTF-16 text after its byte-order mark, one character per code unit: ASCII as it stands,
// any other character as 0x80, so that the rules for 8-bit text apply to it. It ends at the
// first unit that is not text (a control character, a lone surrogate, a non-character) or at
// the bound in bytes.
std::string utf16TextRun(CarveWindow& w, bool bigEndian, uint64_t bound)
{
    std::string text;
    const uint64_t end = boundedSize(w, bound) & ~uint64_t(1);
    bool highSurrogate = false;
    for (uint64_t pos = 2; pos < end;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(CarveWindow::kMaxView, end - pos));
        const uint8_t* p = w.view(pos, n);
        if (!p)
            break;
        for (size_t i = 0; i < n; i += 2) {
            const uint16_t u = bigEndian ? be16(p + i) : le16(p + i);
            const bool low = u >= 0xDC00 && u <= 0xDFFF;
            const bool text16 = u < 0x80 ? isAsciiText(static_cast<uint8_t>(u)) : u >= 0xA0 && u != 0xFFFE && u != 0xFFFF;
            if (!text16 || highSurrogate != low) {
                if (highSurrogate)
                    text.pop_back();
                return text;
            }
            highSurrogate = u >= 0xD800 && u <= 0xDBFF;
            text.push_back(u < 0x80 ? static_cast<char>(u) : '\x80');
        }
        pos += n;
    }
    if (highSurrogate)
        text.pop_back();
    return text;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool textHit(const std::string& text, uint64_t size, const char* suffix, CarveEnd end, CarveHit* hit)
{
    hit->suffix = suffix;
    hit->size = std::min<uint64_t>(size, text.size());
    hit->end = end;
    return true;
}

// A text format's closing: where it ends in the text, npos when the text has none.
struct TextEnd {
    const char* suffix;
    size_t closed;
};

size_t literalEnd(const std::string& text, const std::string& closing)
{
    const size_t at = lower(text).rfind(closing);
    return at == std::string::npos ? at : at + closing.size();
}

// After the first or last closing tag of the element name: "</name>", blanks allowed before
// its '>' as the markup allows (and some generators write).
size_t tagEnd(const std::string& text, const std::string& name, bool last)
{
    const std::string folded = lower(text);
    const std::string opening = "</" + name;
    constexpr size_t npos = std::string::npos;
    for (size_t at = last ? folded.rfind(opening) : folded.find(opening); at != npos;
         at = last ? (at == 0 ? npos : folded.rfind(opening, at - 1)) : folded.find(opening, at + 1)) {
        size_t end = at + opening.size();
        while (end < text.size() && isBlank(text[end]))
            ++end;
        if (end < text.size() && text[end] == '>')
            return end + 1;
    }
    return npos;
}

// The text's characters are unit bytes each and follow lead bytes (a byte-order mark). The
// file ends after its closing and the blanks after it; a text without its closing broke off.
bool textEndHit(CarveWindow& w, const std::string& text, const TextEnd& end, unsigned unit, uint64_t lead, bool bigEndian, CarveHit* hit)
{
    hit->suffix = end.suffix;
    if (end.closed == std::string::npos) {
        hit->size = lead + text.size() * unit;
        hit->end = CarveEnd::Truncated;
    } else {
        hit->size = endAfterBlanks(w, lead + end.closed * unit, unit, bigEndian);
        hit->end = CarveEnd::Complete;
    }
    return true;
}

size_t skipBlank(const std::string& text, size_t pos)
{
    if (text.compare(pos, 3, "\xEF\xBB\xBF") == 0)
        pos += 3;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    return pos;
}

bool isHtmlStart(const std::string& text)
{
    const std::string head = lower(text.substr(skipBlank(text, 0), 16));
    return head.starts_with("<!doctype html") || head.starts_with("<html");
}

std::optional<TextEnd> htmlEnd(const std::string& text)
{
    if (!isHtmlStart(text))
        return std::nullopt;
    return TextEnd{"HTM", tagEnd(text, "html", false)};
}

// An SVG drawing without an XML declaration: its root element, which names its namespace.
bool isSvgStart(const std::string& text)
{
    return text.size() > 4 && text.starts_with("<svg") && (isBlank(text[4]) || text[4] == '>') && text.substr(0, 1024).find("xmlns") != std::string::npos;
}

std::optional<TextEnd> svgEnd(const std::string& text)
{
    if (!isSvgStart(text))
        return std::nullopt;
    return TextEnd{"XML", tagEnd(text, "svg", true)};
}

std::optional<TextEnd> xmlEnd(const std::string& text)
{
    if (text.size() < 32 || !text.starts_with("<?xml"))
        return std::nullopt;
    const std::string head = text.substr(0, 512);
    if (head.find("<plist") != std::string::npos || head.find("<!DOCTYPE plist") != std::string::npos)
        return TextEnd{"PLIST", tagEnd(text, "plist", true)};
    // The root element is the first one after the prolog.
    size_t at = 5;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string::npos || at + 1 >= text.size())
            return TextEnd{"XML", std::string::npos};
        if (text[at + 1] != '?' && text[at + 1] != '!')
            break;
        ++at;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[nameEnd])) && text[nameEnd] != '>' && text[nameEnd] != '/')
        ++nameEnd;
    return TextEnd{"XML", tagEnd(text, lower(text.substr(at + 1, nameEnd - at - 1)), true)};
}

// A format told by its first headBytes of text, read up to where its end is found.
bool carveStartedText(CarveWindow& w, uint64_t headBytes, bool (*starts)(const std::string&), std::optional<TextEnd> (*ends)(const std::string&),
                      CarveHit* hit)
{
    if (!starts(textRun(w, headBytes)))
        return false;
    const std::string text = textRun(w, kEstimatedMaxBytes);
    return textEndHit(w, text, *ends(text), 1, 0, false, hit);
}

bool carveHtml(CarveWindow& w, CarveHit* hit) { return carveStartedText(w, 512, isHtmlStart, htmlEnd, hit); }

bool carveSvg(CarveWindow& w, CarveHit* hit) { return carveStartedText(w, 1024, isSvgStart, svgEnd, hit); }

bool carveXml(CarveWindow& w, CarveHit* hit)
{
    const std::string text = textRun(w, kEstimatedMaxBytes);
    const std::optional<TextEnd> end = xmlEnd(text);
    return end && textEndHit(w, text, *end, 1, 0, false, hit);
}

// HTML and XML (SVG too) saved as UTF-16 with a byte-order mark.
bool carveUtf16(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* mark = w.view(0, 2);
    if (!mark)
        return false;
    const bool bigEndian = mark[0] == 0xFE;
    const std::string head = utf16TextRun(w, bigEndian, 2 + 2 * 1024);
    if (!isHtmlStart(head) && !head.starts_with("<?xml") && !isSvgStart(head))
        return false;
    const std::string text = utf16TextRun(w, bigEndian, kEstimatedMaxBytes);
    std::optional<TextEnd> end = htmlEnd(text);
    if (!end)
        end = xmlEnd(text);
    if (!end)
        end = svgEnd(text);
    return end && textEndHit(w, text, *end, 2, 2, bigEndian, hit);
}

// A mail message starts with header fields; it ends where its text ends.
bool carveMail(CarveWindow& w, CarveHit* hit)
{
    static const char* const fields[] = {"received:", "return-path:", "from:", "delivered-to:", "mime-version:", "message-id:",
                                         "date:", "subject:", "to:", "x-", "reply-to:", "content-type:"};
    const std::string text = textRun(w, 1024);
    int headers = 0;
    size_t pos = 0;
    for (int line = 0; line < 4 && pos < text.size(); ++line) {
        const std::string start = lower(text.substr(pos, 16));
        bool field = false;
        for (const char* f : fields)
            field = field || start.starts_with(f);
        if (line == 0 && text.starts_with("From "))
            field = true;
        if (!field)
            break;
        ++headers;
        pos = text.find('\n', pos);
        if (pos == std::string::npos)
            break;
        ++pos;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
            pos = text.find('\n', pos);
            if (pos == std::string::npos)
                break;
            ++pos;
        }
    }
    if (headers < 3)
        return false;
    const std::string message = textRun(w, kEstimatedMaxBytes);
    return textHit(message, message.size(), "EML", CarveEnd::Estimated, hit);
}

// Mail.app message: its byte count, the message, then a property list.
bool carveEmlx(CarveWindow& w, CarveHit* hit)
{
    const std::string start = textRun(w, 128);
    size_t digits = 0;
    while (digits < start.size() && digits < 12 && std::isdigit(static_cast<unsigned char>(start[digits])))
        ++digits;
    if (digits == 0 || digits >= start.size() || start[digits] != '\n')
        return false;
    // The message begins with a header field: a name of letters and dashes, a colon, a blank.
    size_t name = digits + 1;
    while (name < start.size() && (std::isalpha(static_cast<unsigned char>(start[name])) || start[name] == '-'))
        ++name;
    if (name < digits + 3 || start.compare(name, 2, ": ") != 0)
        return false;
    const std::string text = textRun(w, kEstimatedMaxBytes);
    const uint64_t messageEnd = digits + 1 + std::stoull(text.substr(0, digits));
    if (messageEnd > text.size())
        return text.size() >= 512 && textHit(text, text.size(), "EMLX", CarveEnd::Truncated, hit);
    const size_t closing = text.find("</plist>", messageEnd);
    if (closing == std::string::npos)
        return textHit(text, messageEnd, "EMLX", CarveEnd::Estimated, hit);
    return textHit(text, endAfterBlanks(w, closing + 8, 1, false), "EMLX", CarveEnd::Complete, hit);
}

bool carveEps(CarveWindow& w, CarveHit* hit)
{
    const std::string text = textRun(w, kEstimatedMaxBytes);
    return textEndHit(w, text, {"EPS", literalEnd(text, "%%eof")}, 1, 0, false, hit);
}

// DOS EPS binary header: offsets and lengths of its PostScript, WMF and TIFF parts.
bool carveEpsBinary(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 30);
    if (!p || le32(p + 4) < 30)
        return false;
    uint64_t end = 0;
    for (int i = 0; i < 3; ++i)
        end = std::max<uint64_t>(end, uint64_t(le32(p + 4 + 8 * i)) + le32(p + 8 + 8 * i));
    return sizedHit(w, end, "EPS", hit);
}

// Plain text: at least a line of ASCII to begin with, then text up to the first other byte.
bool carvePlainText(CarveWindow& w, CarveHit* hit)
{
    const uint8_t* p = w.view(0, 64);
    if (!p)
        return false;
    int letters = 0;
    for (int i = 0; i < 64; ++i) {
        if (!isAsciiText(p[i]))
            return false;
        letters += std::isalnum(p[i]) || p[i] == ' ';
    }
    if (letters < 40)
        return false;
    const std::string text = textRun(w, kEstimatedMaxBytes);
    return textHit(text, text.size(), "TXT", CarveEnd::Estimated, hit);
}

std::string printableAscii()
{
    std::string s = "\t\n\r";
    for (int c = 0x20; c < 0x7f; ++c)
        s.push_back(static_cast<char>(c));
    return s;
}

} // namespace

std::vector<CarveSignature> textSignatures()
{
    using namespace std::string_view_literals;
    static const std::string ascii = printableAscii();
    static const std::string headerLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";
    return {
        {0, {}, "<\xEF \t\r\n"sv, "HTM", carveHtml, {}},
        {0, "<?xml"sv, {}, "XML PLIST", carveXml, {}},
        {0, "<svg"sv, {}, "XML", carveSvg, {}},
        {0, "\xFF\xFE"sv, {}, "HTM XML PLIST", carveUtf16, {}},
        {0, "\xFE\xFF"sv, {}, "HTM XML PLIST", carveUtf16, {}},
        {0, "%!PS-Adobe-"sv, {}, "EPS", carveEps, {}},
        {0, "\xC5\xD0\xD3\xC6"sv, {}, "EPS", carveEpsBinary, {}},
        {0, {}, "0123456789"sv, "EMLX", carveEmlx, "0123456789\n"sv},
        {0, {}, "RrFfDdMmSsTtXxCc"sv, "EML", carveMail, headerLetters},
        {0, {}, ascii, "TXT", carvePlainText, ascii},
    };
}
