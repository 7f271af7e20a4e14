// Text formats carved from real files of Debian packages: the recovered file must be the
// planted one byte for byte, whatever blank lines follow its closing tag.
#include "engines/kssalvanelib/carve_scan.h"
#include "engines/kssalvanelib/carve_source.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

constexpr qsizetype kSector = 512;

bool isTextFile(const QByteArray& bytes)
{
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes).operator QString();
    return !utf8.hasError();
}

QByteArray withoutTrailingBlanks(QByteArray bytes)
{
    while (!bytes.isEmpty() && QByteArrayView(" \t\r\n").contains(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// The first file (in path order) under the roots, 1 KiB to 256 KiB of UTF-8 text with LF
// line ends, that fits; its trailing blanks removed. Empty when none does.
QByteArray debianFile(const QStringList& roots, const QString& pattern, const std::function<bool(const QByteArray&)>& fits)
{
    QStringList paths;
    for (const QString& root : roots)
        for (QDirIterator it(root, {pattern}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            paths << it.next();
    paths.sort();
    for (const QString& path : paths) {
        QFile f(path);
        if (f.size() < 1024 || f.size() > (256 << 10) || !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = withoutTrailingBlanks(f.readAll());
        if (isTextFile(bytes) && fits(bytes))
            return bytes;
    }
    return {};
}

bool endsWithTag(const QByteArray& bytes, const QString& name)
{
    const QString text = QString::fromUtf8(bytes.right(64));
    return QRegularExpression("</" + name + "\\s*>$", QRegularExpression::CaseInsensitiveOption).match(text).hasMatch();
}

QByteArray htmlFile()
{
    return debianFile({"/usr/share/doc"}, "*.html", [](const QByteArray& b) {
        const QByteArray head = b.left(16).toLower();
        return (head.startsWith("<!doctype html") || head.startsWith("<html")) && b.toLower().count("</html") == 1 && endsWithTag(b, "html");
    });
}

// An XML document (not a property list) that ends with the closing tag of its root.
QByteArray xmlFile()
{
    return debianFile({"/usr/share/xml", "/usr/share/mime", "/usr/share/doc", "/usr/share/maven-repo"}, "*.xml", [](const QByteArray& b) {
        if (!b.startsWith("<?xml") || b.left(512).contains("plist"))
            return false;
        // The root is the first element; the prolog's <? and <! are not elements.
        const QRegularExpressionMatch root = QRegularExpression("<([A-Za-z_][^\\s>/]*)").match(QString::fromUtf8(b));
        return root.hasMatch() && endsWithTag(b, QRegularExpression::escape(root.captured(1)));
    });
}

// An icon drawing with its XML declaration and anything else before its root dropped, as
// most tools write them.
QByteArray svgFile()
{
    const QByteArray svg = debianFile({"/usr/share/icons"}, "*.svg", [](const QByteArray& b) {
        const qsizetype at = b.indexOf("<svg");
        return at >= 0 && b.mid(at, 1024).contains("xmlns") && b.count("</svg") == 1 && endsWithTag(b, "svg");
    });
    return svg.mid(svg.indexOf("<svg"));
}

QByteArray plistFile()
{
    return debianFile({"/usr/share"}, "*.plist", [](const QByteArray& b) { return b.startsWith("<?xml") && endsWithTag(b, "plist"); });
}

QByteArray crlf(QByteArray bytes) { return bytes.replace("\n", "\r\n"); }

QByteArray utf16(const QByteArray& utf8, bool bigEndian)
{
    QStringEncoder encoder(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Blank lines that run to the end of a sector: the next sector, blank too, is not the file's.
QByteArray endingOnASector(const QByteArray& bytes)
{
    QByteArray padded = bytes + "\n";
    while (padded.size() % kSector)
        padded += '\n';
    return padded;
}

struct TextCase {
    const char* name;
    QByteArray bytes;
    const char* suffix;
};

struct Planted {
    qsizetype offset;
    TextCase file;
};

// A random image with the files at sector boundaries; the byte after each file is the first
// one that is not blank, but for a file that fills its last sector, which is followed by blanks.
QByteArray plantedImage(const std::vector<TextCase>& files, std::vector<Planted>* planted)
{
    std::mt19937 rng(30);
    qsizetype size = kSector;
    for (const TextCase& f : files)
        size += (f.bytes.size() / kSector + 4) * kSector;
    QByteArray image(size, '\0');
    std::generate(image.begin(), image.end(), [&] { return static_cast<char>(rng()); });
    qsizetype at = kSector;
    for (const TextCase& f : files) {
        planted->push_back({at, f});
        image.replace(at, f.bytes.size(), f.bytes);
        const qsizetype after = at + f.bytes.size();
        image.replace(after, 2, after % kSector ? "#\xA7" : "\n\n");
        at = (after / kSector + 2) * kSector;
    }
    return image;
}

std::vector<CarvedFile> carve(const QString& path, uint64_t endByte = 0)
{
    ReadOnlyFile file(path.toStdString());
    EXPECT_TRUE(file.isOpen());
    CarveRequest request;
    request.endByte = endByte;
    std::vector<CarvedFile> found;
    carveSource(ByteSource(file.fd(), 0, file.size()), request, [&](const CarvedFile& f) { found.push_back(f); return true; },
                [](uint64_t, uint64_t) { return true; });
    return found;
}

class TextEndsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        html = htmlFile();
        xml = xmlFile();
        svg = svgFile();
        plist = plistFile();
        if (html.isEmpty() || xml.isEmpty() || svg.isEmpty() || plist.isEmpty())
            GTEST_SKIP() << "needs HTML, XML, SVG and property-list files of Debian packages under /usr/share";
    }

    QString writeImage(const std::vector<TextCase>& files, std::vector<Planted>* planted)
    {
        const QString path = dir.filePath("text.img");
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(plantedImage(files, planted));
        return path;
    }

    QTemporaryDir dir;
    QByteArray html, xml, svg, plist;
};

TEST_F(TextEndsTest, EveryTextFileIsRecoveredByteIdenticalWithItsTrailingBlanks)
{
    const std::vector<TextCase> cases = {
        {"HTML, one line feed", html + "\n", "HTM"},
        {"HTML, two line feeds", html + "\n\n", "HTM"},
        {"HTML, no line feed", html, "HTM"},
        {"HTML, CRLF", crlf(html + "\n"), "HTM"},
        {"HTML, blank lines to the sector's end", endingOnASector(html), "HTM"},
        {"XML, one line feed", xml + "\n", "XML"},
        {"XML, two line feeds", xml + "\n\n", "XML"},
        {"XML, no line feed", xml, "XML"},
        {"XML, CRLF and a blank line", crlf(xml + "\n\n"), "XML"},
        {"XML, spaces and tabs after the tag", xml + " \t\n", "XML"},
        {"property list, two line feeds", plist + "\n\n", "PLIST"},
        {"SVG without declaration", svg + "\n", "XML"},
        {"HTML in UTF-16 LE", utf16(html + "\n", false), "HTM"},
        {"HTML in UTF-16 BE", utf16(html + "\n\n", true), "HTM"},
        {"XML in UTF-16 BE", utf16(xml + "\r\n", true), "XML"},
        {"SVG in UTF-16 LE", utf16(svg + "\n", false), "XML"},
    };
    std::vector<Planted> planted;
    const QString path = writeImage(cases, &planted);
    QFile image(path);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const std::vector<CarvedFile> found = carve(path);
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.file.name);
        const auto hit = std::find_if(found.begin(), found.end(), [&](const CarvedFile& f) { return f.offset == uint64_t(p.offset); });
        ASSERT_NE(hit, found.end());
        EXPECT_EQ(hit->suffix, p.file.suffix);
        EXPECT_EQ(hit->validity, 100);
        EXPECT_EQ(hit->size, uint64_t(p.file.bytes.size()));
        image.seek(qint64(hit->offset));
        EXPECT_TRUE(image.read(qint64(hit->size)) == p.file.bytes);
    }
    EXPECT_EQ(found.size(), planted.size());
}

TEST_F(TextEndsTest, AFileCutShortIsRatedZero)
{
    struct Cut {
        const char* name;
        QByteArray bytes;
        bool byTheRangeEnd;   // else random bytes stand where the rest of the file was
    };
    const Cut cuts[] = {
        {"HTML, range ends inside it", html + "\n", true},
        {"XML, range ends inside it", xml + "\n", true},
        {"HTML, rest overwritten", html.left(html.size() / 2), false},
        {"SVG, rest overwritten", svg.left(svg.size() / 2), false},
        {"UTF-16 HTML, rest overwritten", utf16(html, true).left(html.size() & ~qsizetype(1)), false},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        std::vector<Planted> planted;
        const QString path = writeImage({{c.name, c.bytes, ""}}, &planted);
        const std::vector<CarvedFile> found = carve(path, c.byTheRangeEnd ? planted[0].offset + c.bytes.size() / 2 : 0);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].offset, uint64_t(planted[0].offset));
        EXPECT_EQ(found[0].validity, 0);
    }
}

} // namespace
