/*
 * Checks the conversions between the library's wide text and Qt strings or UTF-8. Input is built
 * as raw wide values so that surrogates, oversized values and packed UTF-16 can be tried. For the
 * Qt results a null string means the text could not be decoded, while an empty one means it was
 * present without characters, so the tests check the two apart. The other half covers the two
 * functions that write UTF-8, one strict and one that replaces bad units.
 */
#include "platform/SVWideText.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

namespace {

// Casts the values unchecked, so a buffer can hold what no valid wide literal would. A terminator
// is there only if the caller lists a zero.
std::vector<wchar_t> wide(std::initializer_list<uint32_t> values)
{
    std::vector<wchar_t> w;
    for (uint32_t v : values)
        w.push_back(wchar_t(v));
    return w;
}

struct ShortCase {
    const char *name;
    std::vector<wchar_t> buffer;
    bool absent;
    const char *utf8;       // expected when present
};

TEST(Decoders, ShortTextIsStrictUtf32)
{
    // One bad value makes the whole text absent, even after valid characters. The split literals
    // stop a following b or c from being read as part of the hex escape.
    const std::vector<ShortCase> cases = {
        {"ascii", wide({'a', 'b', 0}), false, "ab"},
        {"empty is present", wide({0, 'x'}), false, ""},
        {"astral", wide({0x1F600, 0}), false, "\xF0\x9F\x98\x80"},
        {"stops at first zero", wide({'a', 0, 'b'}), false, "a"},
        {"high surrogate", wide({'a', 0xD800, 0}), true, nullptr},
        {"low surrogate", wide({0xDFFF, 0}), true, nullptr},
        {"above U+10FFFF", wide({0x110000, 0}), true, nullptr},
        {"largest scalar", wide({0x10FFFF, 0}), false, "\xF4\x8F\xBF\xBF"},
        {"astral between plain", wide({'a', 0x1F600, 'b', 0x1F601, 'c', 0}), false,
         "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x81" "c"},
        {"surrogate after astral", wide({'a', 0x1F600, 0xDC00, 0}), true, nullptr},
        {"byte order mark dropped", wide({0xFEFF, 'h', 'i', 0}), false, "hi"},
        {"byte order mark alone", wide({0xFEFF, 0}), false, ""},
    };
    for (const ShortCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = SVWideText::shortText(c.buffer.data(), c.buffer.size());
        // The null check separates absent from empty: a buffer that starts with zero must give a
        // non-null empty string.
        EXPECT_EQ(text.isNull(), c.absent);
        if (!c.absent) {
            EXPECT_EQ(text, QString::fromUtf8(c.utf8));
        }
    }
}

TEST(Decoders, ShortTextIsBoundedByItsBuffer)
{
    const std::vector<wchar_t> unterminated = wide({'a', 'b', 'c'});
    // The bound counts wide characters and ends the text even where no terminator follows.
    EXPECT_EQ(SVWideText::shortText(unterminated.data(), 2), QStringLiteral("ab"));
}

TEST(Decoders, FallbackReadsTheBytesAsUtf16)
{
    // "hé!" packed two UTF-16 units per wide character: not valid UTF-32.
    const std::vector<wchar_t> packed = wide({uint32_t('h') | (0xE9u << 16), uint32_t('!'), 0});
    // The first word is 0x00E90068, above U+10FFFF, so strict decoding fails and the fallback has
    // a reason to run.
    EXPECT_TRUE(SVWideText::shortText(packed.data(), packed.size()).isNull());
    EXPECT_EQ(SVWideText::shortTextWithFallback(packed.data(), packed.size()), QString::fromUtf8("h\xC3\xA9!"));

    // A surrogate pair split over two words decodes; an unpaired one stays absent.
    const std::vector<wchar_t> pair = wide({0xD83Du | (0xDE00u << 16), 0});
    EXPECT_EQ(SVWideText::shortTextWithFallback(pair.data(), pair.size()), QString::fromUtf8("\xF0\x9F\x98\x80"));
    const std::vector<wchar_t> unpaired = wide({0xD83Du | (uint32_t('a') << 16), 0});
    EXPECT_TRUE(SVWideText::shortTextWithFallback(unpaired.data(), unpaired.size()).isNull());

    // Valid UTF-32 never takes the fallback.
    const std::vector<wchar_t> plain = wide({'o', 'k', 0});
    EXPECT_EQ(SVWideText::shortTextWithFallback(plain.data(), plain.size()), QStringLiteral("ok"));
}

TEST(Decoders, LongTextIsBoundedByItsLength)
{
    std::vector<wchar_t> chars = wide({'a', 'b', 'c', 'd', 0});
    // The length of 2 comes before the terminator, so the shorter of the two limits decides.
    SWideTextData data{2, chars.data()};
    EXPECT_EQ(SVWideText::longText(&data), QStringLiteral("ab"));
    data.length = 100;   // a length beyond the terminator stops at the terminator
    EXPECT_EQ(SVWideText::longText(&data), QStringLiteral("abcd"));

    // A missing structure, or one without a text pointer, reads as empty text and not as a
    // decoding failure, whatever its length says.
    EXPECT_FALSE(SVWideText::longText(nullptr).isNull());
    EXPECT_TRUE(SVWideText::longText(nullptr).isEmpty());
    SWideTextData noText{5, nullptr};
    EXPECT_TRUE(SVWideText::longText(&noText).isEmpty());
    EXPECT_FALSE(SVWideText::longText(&noText).isNull());

    std::vector<wchar_t> bad = wide({0xD800, 0x110000, 0});
    SWideTextData badData{2, bad.data()};
    EXPECT_TRUE(SVWideText::longText(&badData).isNull());
}

TEST(Decoders, WstringToUtf8)
{
    std::string out;
    ASSERT_TRUE(nsUtility::wstring_to_utf8string(L"Gr\u00FC\u00DFe \U0001F600", out));
    EXPECT_EQ(out, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80");

    std::string kept = "unchanged";
    std::wstring surrogate(1, wchar_t(0xD800));
    // On failure the output keeps its old content, so a caller must look at the return value and
    // not at the string.
    EXPECT_FALSE(nsUtility::wstring_to_utf8string(surrogate, kept));
    EXPECT_EQ(kept, "unchanged");
}

TEST(Decoders, Uincode2CharPairsSurrogatesAndBoundsItsOutput)
{
    struct Case {
        const char *name;
        std::vector<wchar_t> text;
        const char *expected;
    };
    // Each value is first cut to 16 bits: 0x10041 becomes 0x41, an A, and 0x10000 becomes 0 and
    // ends the text. Surrogates are then paired, and one left alone turns into a question mark.
    const std::vector<Case> cases = {
        {"pair", wide({'a', 0xD83D, 0xDE00, 'b'}), "a\xF0\x9F\x98\x80" "b"},
        {"lone high", wide({0xD83D, 'x'}), "?x"},
        {"lone low", wide({0xDE00}), "?"},
        {"cut to 16 bits", wide({0x10041}), "A"},
        {"stops at zero unit", wide({'a', 0x10000, 'b'}), "a"},
        {"two-byte chars", wide({0xE9, 0xE8}), "\xC3\xA9\xC3\xA8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        char out[64];
        // The view carries its length, which matters because these vectors have no terminator. The
        // capacity includes the closing zero; the returned count does not.
        const int n = Uincode2Char(std::wstring_view(c.text.data(), c.text.size()), out, sizeof out);
        EXPECT_EQ(std::string(out, size_t(n)), c.expected);
        EXPECT_EQ(out[n], 0);
    }

    // 1,500 two-byte characters need 3,000 bytes: 1,999 bytes fit, a character is never split.
    std::wstring many(1500, wchar_t(0xE9));
    char buffer[2000];
    // The fill makes it visible which bytes were written.
    std::memset(buffer, 'X', sizeof buffer);
    const int written = Uincode2Char(many, buffer, sizeof buffer);
    // Of 1999 usable bytes, 999 characters take 1998; the terminator follows directly and the last
    // byte keeps its X.
    EXPECT_EQ(written, 1998);
    EXPECT_EQ(buffer[1998], 0);
    EXPECT_EQ(buffer[1999], 'X');

    std::wstring ascii(3000, L'a');
    // One-byte characters use the full room: 1999 and then the terminator in the last byte.
    EXPECT_EQ(Uincode2Char(ascii, buffer, sizeof buffer), 1999);
    EXPECT_EQ(buffer[1999], 0);

    // Without a buffer the result is 0, even with a capacity given.
    EXPECT_EQ(Uincode2Char(ascii, nullptr, 10), 0);
}

} // namespace
