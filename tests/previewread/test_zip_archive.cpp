/*
 * Checks the zip reader against archives built in memory, and the text extraction used for
 * documents. The archive tests list and unpack members, then break single bytes of a good archive
 * to see that it is refused as a whole. The text tests run tables of raw bytes through plain text
 * decoding and RTF extraction and compare the result as Unicode.
 */
#include "ZipWriter.h"

#include "disk/SVDocumentText.h"
#include "disk/SVZipArchive.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The 4000 equal bytes deflate to far less than their real size, which lets the size limit be
// tested against the unpacked length.
const QList<QPair<QByteArray, QByteArray>> kMembers = {
    {"a.txt", "alpha"}, {"dir/b.txt", QByteArray(4000, 'b')}, {"c.bin", "gamma"}};

TEST(ZipArchive, ListsAndReadsStoredAndDeflatedMembers)
{
    for (const bool deflated : {false, true}) {
        SCOPED_TRACE(deflated);
        const QByteArray zip = makeZip(kMembers, deflated);
        const auto names = SVZipArchive::listing(zip);
        ASSERT_TRUE(names.has_value());
        EXPECT_EQ(*names, QStringList({"a.txt", "dir/b.txt", "c.bin"}));
        EXPECT_EQ(SVZipArchive::member(zip, QStringLiteral("dir/b.txt"), 1 << 20), QByteArray(4000, 'b'));
        // The limit is inclusive: 4000 bytes are refused at 3999, also in the deflated pass where
        // the packed data is much smaller.
        EXPECT_FALSE(SVZipArchive::member(zip, QStringLiteral("dir/b.txt"), 3999).has_value());
        EXPECT_FALSE(SVZipArchive::member(zip, QStringLiteral("missing"), 1 << 20).has_value());
    }
}

struct DamageCase {
    const char *what;
    std::function<QByteArray(QByteArray)> damage;
};

// The patches count back from the end, where a zip keeps a 22-byte end record when there is no
// archive comment. Size - 12 is the low byte of the entry count, turning 3 into 40, and size - 5
// is the second byte of the directory offset, making it at least 0x7F00 (32512).
TEST(ZipArchive, DamagedArchivesGiveNoListing)
{
    const DamageCase cases[] = {
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"not a zip", [](QByteArray) { return QByteArray(500, 'x'); }},
        {"end record cut", [](QByteArray z) { return z.left(z.size() - 3); }},
        {"directory offset past the end", [](QByteArray z) { z[z.size() - 5] = char(0x7F); return z; }},
        {"count larger than the directory", [](QByteArray z) { z[z.size() - 12] = char(40); return z; }},
        {"name length past the directory", [](QByteArray z) {
             // Finds the first central directory header; its name length is the little-endian
             // 16-bit value at offset 28, so these two bytes make it 0x7FFF (32767).
             const qsizetype central = z.indexOf("PK\x01\x02");
             z[central + 28] = char(0xFF);
             z[central + 29] = char(0x7F);
             return z;
         }},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SVZipArchive::listing(c.damage(makeZip(kMembers, true))).has_value());
    }
}

TEST(ZipArchive, EmptyArchiveListsNothing)
{
    // An archive without members is valid: the list is present but empty, unlike the missing list
    // of a damaged one.
    const auto names = SVZipArchive::listing(makeZip({}, false));
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->isEmpty());
}

struct TextCase {
    const char *what;
    QByteArray bytes;
    const char *text;
};

TEST(DocumentText, TextIsDecodedByItsMarkElseUtf8ElseLatin1)
{
    // The UTF-16 samples contain zero bytes, so their length is passed; a bare literal would end
    // at the first zero. In the last case 0xE9 opens a multi-byte UTF-8 sequence that nothing
    // completes, which forces Latin-1.
    const TextCase cases[] = {
        {"utf-8", "caf\xC3\xA9", "café"},
        {"utf-8 mark", "\xEF\xBB\xBFok", "ok"},
        {"utf-16 le", QByteArray("\xFF\xFEh\0i\0", 6), "hi"},
        {"utf-16 be", QByteArray("\xFE\xFF\0h\0i", 6), "hi"},
        {"latin-1", "caf\xE9", "café"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SVDocumentText::decodeText(c.bytes), QString::fromUtf8(c.text));
    }
}

TEST(DocumentText, RtfKeepsTheBodyOnly)
{
    const TextCase cases[] = {
        {"plain", "{\\rtf1 Hello}", "Hello"},
        {"tables skipped", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}\\f0 Body}", "Body"},
        {"paragraphs", "{\\rtf1 one\\par two}", "one\ntwo"},
        {"hex escape", "{\\rtf1 caf\\'e9}", "café"},
        {"unicode", "{\\rtf1 \\u8364?}", "€"},
        {"ignorable", "{\\rtf1 {\\*\\generator X;}text}", "text"},
        {"escaped braces", "{\\rtf1 a\\{b\\}}", "a{b}"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SVDocumentText::rtfText(c.bytes), QString::fromUtf8(c.text));
    }
}
}
