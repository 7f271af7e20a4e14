/*
 * Turns the raw bytes of a document into plain text. The dispatcher at the end picks a reader by
 * suffix, or by the leading bytes: a one-pass RTF scanner, a walk over the main XML part of a
 * DOCX, or plain decoding for XML property lists. The functions keep no state between calls.
 * Unsupported or unreadable input gives an empty string, which a caller cannot tell from a
 * document without text.
 */
#include "disk/SVDocumentText.h"

#include "disk/SVZipArchive.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cctype>
#include <vector>

namespace SVDocumentText {
namespace {

constexpr qsizetype kMaxDocumentPart = 64 * 1024 * 1024;

// Destinations whose text is not part of the document body.
bool skippedDestination(const QByteArray &word)
{
    // Compared as whole words, case-sensitively and without the backslash.
    static const char *const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                          "footer", "object", "themedata", "listtable", "listoverridetable",
                                          "generator", "datastore", "latentstyles", "rsidtbl", "xmlnstbl"};
    for (const char *name : skipped)
        if (word == name)
            return true;
    return false;
}
}

QString decodeText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    // A byte order mark settles the encoding, and the decoder leaves the mark out of the text.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    // Stateless makes a character cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Keep the type QString: decode() returns a lazy proxy, and hasError() means something only
    // after the conversion has run.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 maps each byte to a character, so this cannot fail; a lone 0xE9 becomes é.
    return QString::fromLatin1(bytes);
}

QString rtfText(const QByteArray &rtf)
{
    QString out;
    QByteArray pending;   // bytes of hex escapes, decoded together as Latin-1
    struct Group { bool skip; };
    // The bottom entry is never popped, so back() stays valid even with surplus closing braces.
    std::vector<Group> groups{{false}};
    // Reads the skip flag of the current group, so it must run before a brace or control word
    // changes that group.
    auto flush = [&] {
        if (!pending.isEmpty()) {
            QStringDecoder cp(QStringDecoder::Latin1);
            if (!groups.back().skip)
                out += cp.decode(pending);
            pending.clear();
        }
    };
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            flush();
            // The copy inherits skip, so groups nested in a skipped one stay silent; popping
            // restores the outer state.
            groups.push_back(groups.back());
        } else if (c == '}') {
            flush();
            if (groups.size() > 1)
                groups.pop_back();
        } else if (c == '\\' && i + 1 < n) {
            const char next = rtf[i + 1];
            if (next == '\'' && i + 3 < n) {
                pending += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                // Lands on the second hex digit; the loop's ++i then steps past it.
                i += 3;
                continue;
            }
            flush();
            if (next == '*') {
                // Marks an optional destination; the rest of the group is dropped whatever word
                // follows.
                groups.back().skip = true;
                ++i;
                continue;
            }
            if (!std::isalpha(uchar(next))) {
                if (!groups.back().skip && (next == '\\' || next == '{' || next == '}'))
                    out += QLatin1Char(next);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && (rtf[k] == '-' || std::isdigit(uchar(rtf[k])))) {
                ++k;
                while (k < n && std::isdigit(uchar(rtf[k])))
                    ++k;
            }
            const int parameter = rtf.mid(j, k - j).toInt();
            // One space ends a control word and belongs to it; a second one is text.
            if (k < n && rtf[k] == ' ')
                ++k;
            i = k - 1;
            if (skippedDestination(word))
                groups.back().skip = true;
            else if (groups.back().skip)
                continue;
            else if (word == "par" || word == "line")
                out += QLatin1Char('\n');
            else if (word == "tab")
                out += QLatin1Char('\t');
            else if (word == "u") {
                out += QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter));
                if (i + 1 < n && rtf[i + 1] == '?')
                    ++i;
            }
        } else if (c != '\r' && c != '\n') {
            flush();
            if (!groups.back().skip)
                out += QLatin1Char(c);
        }
    }
    // Text may end in a hex escape, with bytes still pending.
    flush();
    return out.trimmed();
}

QString docxText(const QByteArray &docx)
{
    const auto part = SVZipArchive::member(docx, QStringLiteral("word/document.xml"), kMaxDocumentPart);
    if (!part)
        return {};
    QXmlStreamReader xml(*part);
    QString out;
    // atEnd() also turns true on a parse error, so damaged XML ends the loop.
    while (!xml.atEnd()) {
        xml.readNext();
        // name() excludes the prefix, so w:t matches. Two paragraphs A and B build "A\nB\n",
        // trimmed to "A\nB".
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            out += xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("tab"))
            out += QLatin1Char('\t');
        else if (xml.isEndElement() && xml.name() == QLatin1String("p"))
            out += QLatin1Char('\n');
    }
    // Discards the text gathered before the error rather than returning part of a document.
    if (xml.hasError())
        return {};
    return out.trimmed();
}

QString documentText(const QByteArray &bytes, const QString &suffix)
{
    // The suffix must be lower case and without a dot to match.
    if (suffix == QLatin1String("rtf"))
        return rtfText(bytes);
    if (suffix == QLatin1String("docx"))
        return docxText(bytes);
    if (suffix == QLatin1String("plist") && bytes.startsWith("<?xml"))
        return decodeText(bytes);
    // Catches RTF content under another suffix.
    if (bytes.startsWith("{\\rtf"))
        return rtfText(bytes);
    return {};
}
}
