#include "app/SVAppController.h"
#include "platform/Localization.h"
#include "platform/Process.h"
#include "ui/SVAppHelpers.h"
#include "ui/SVFileTypeTables.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct SizeCase
{
    uint64_t bytes;
    const char *text;
};

// Units step by 1000, so 1536 bytes give 1.54K. The unit is picked before rounding, which leaves
// 999'999 as 1000.00K and not 1.00M. T is the last unit, and the largest value shows single
// precision: near 18 million a float can only step by 2, so 18446744.07 is written as 18446744.00.
const SizeCase kSizeCases[] = {
    {0, "0.00B"},
    {999, "999.00B"},
    {1000, "1.00K"},
    {1536, "1.54K"},
    {999'999, "1000.00K"},
    {1'000'000, "1.00M"},
    {123'456'789, "123.46M"},
    {5'368'709'120ULL, "5.37G"},
    {1'000'000'000'000ULL, "1.00T"},
    {18'446'744'073'709'551'615ULL, "18446744.00T"},
};

void expectSizeTable()
{
    for (const SizeCase &c : kSizeCases) {
        char buffer[100] = {};
        EXPECT_STREQ(SVAppController::size_to_unit(c.bytes, buffer), c.text) << c.bytes;
    }
}

// A German number locale of glibc's own, built when the system lacks one.
bool enterGermanLocale(QTemporaryDir &dir)
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    const ProcessResult made = runProcess(QStringLiteral("/usr/bin/localedef"),
                                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                           QStringLiteral("UTF-8"), dir.path() + QStringLiteral("/de_DE.UTF-8")});
    // localedef can return non-zero for mere warnings, so the directory it should have made
    // decides, not its exit code.
    if (!made.started || !QDir(dir.path() + QStringLiteral("/de_DE.UTF-8")).exists())
        return false;
    // glibc searches LOCPATH for locales, so the next call can find the one just built. The
    // caller's directory must last as long as that locale is in use.
    setenv("LOCPATH", QFile::encodeName(dir.path()).constData(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

} // namespace

TEST(SizeToUnit, DecimalStepsInSinglePrecision)
{
    expectSizeTable();
}

TEST(SizeToUnit, GermanLocaleStillWritesPoints)
{
    QTemporaryDir dir;
    const QLocale previousDefault;
    // Qt's default locale and the C locale are separate settings, so both are made German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool german = enterGermanLocale(dir);
    if (german) {
        char probe[32];
        std::snprintf(probe, sizeof probe, "%.2f", 1.5);
        EXPECT_STREQ(probe, "1,50") << "the locale must change printf for this test to mean anything";
    }
    expectSizeTable();
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("1.50M")), 1'500'000u);
    // All of this must be undone before GTEST_SKIP, which returns from the test at once. Without a
    // German C locale, the size checks above have still run with Qt's default set to German.
    std::setlocale(LC_ALL, "C.UTF-8");
    unsetenv("LOCPATH");
    QLocale::setDefault(previousDefault);
    if (!german)
        GTEST_SKIP() << "no German locale could be made";
}

TEST(SizeParsers, OneLetterUnits)
{
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("1.50M")), 1'500'000u);
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("12B")), 12u);
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("2T")), 2'000'000'000'000u);
    // Formatting loses digits: 1536 is written as 1.54K and reads back as 1540.
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("1.54K")), 1540u);
    EXPECT_EQ(SVAppController::sizeFormString(QString()), 0u);
    // Text without a number and negative sizes both give 0 instead of wrapping around to a huge
    // unsigned value.
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("abcK")), 0u);
    EXPECT_EQ(SVAppController::sizeFormString(QStringLiteral("-5K")), 0u);
}

TEST(SizeParsers, FilterUnits)
{
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("100B")), 100u);
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("100KB")), 100'000u);
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("3GB")), 3'000'000'000u);
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("2.5MB")), 2'500'000u);
    // A two-letter unit that isn't known counts as 10^12.
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("5XY")), 5'000'000'000'000u);
    // A unit without a number gives 0, and so does a number without a unit.
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("B")), 0u);
    EXPECT_EQ(SVAppController::getSizeFormString(QStringLiteral("7")), 0u);
    EXPECT_EQ(SVAppController::getSizeFormString(QString()), 0u);
}

TEST(GetSuffix, Table)
{
    struct Case
    {
        const char *path;
        int result;
        const char *suffix;
    };
    const std::string twenty(20, 'x');
    // 19 characters and the terminator just fill a 20-byte buffer, so a suffix of 20 is refused.
    const std::string nineteen(19, 'x');
    const std::string longPath = "/a/name." + twenty;
    const std::string fitPath = "/a/name." + nineteen;
    // Only a dot after the last slash counts, so /a.b/photo has no suffix, and of several dots the
    // last one wins. A trailing dot is a success with an empty suffix. Letter case is kept.
    const Case cases[] = {
        {"/a/b/photo.JPG", 1, "JPG"},
        {"/a.b/photo", -1, nullptr},
        {"name.", 1, ""},
        {"plain", -1, nullptr},
        {"/a/archive.tar.gz", 1, "gz"},
        {longPath.c_str(), -1, nullptr},
        {fitPath.c_str(), 1, nineteen.c_str()},
    };
    for (const Case &c : cases) {
        char buffer[21];
        // The filler shows whether a refused path left the buffer alone. The extra last byte keeps
        // it a terminated string either way.
        std::memset(buffer, '#', sizeof buffer);
        buffer[20] = '\0';
        EXPECT_EQ(SVAppController::getSuffix(c.path, buffer), c.result) << c.path;
        if (c.suffix)
            EXPECT_STREQ(buffer, c.suffix) << c.path;
        else
            EXPECT_EQ(buffer[0], '#') << c.path;
    }
    char buffer[20];
    EXPECT_EQ(SVAppController::getSuffix(nullptr, buffer), -1);
    EXPECT_EQ(SVAppController::getSuffix("a.b", nullptr), -1);
}

// A lookup returns the position in its table and ignores letter case. An unknown, empty or null
// suffix gives -1, which can't be mistaken for ICNS at position 0.
TEST(SuffixLookups, Table)
{
    EXPECT_EQ(SVAppController::GetFileType("jpg"), 14);
    EXPECT_EQ(SVAppController::GetFileType("MIDI"), 34);
    EXPECT_EQ(SVAppController::GetFileType("txt"), -1);
    EXPECT_EQ(SVAppController::GetFileType("ICNS"), 0);
    EXPECT_EQ(SVAppController::GetFileType("EMLX"), 61);
    EXPECT_EQ(SVAppController::GetFileType(""), -1);
    EXPECT_EQ(SVAppController::GetFileType(nullptr), -1);
    EXPECT_EQ(SVAppController::GetViedoType("aif"), 2);
    EXPECT_EQ(SVAppController::GetViedoType("yuv"), 55);
    EXPECT_EQ(SVAppController::GetDocumentType("plist"), 46);
    EXPECT_EQ(SVAppController::GetDocumentType("XLT"), 93);
    EXPECT_EQ(SVAppController::GetAudioType("wma"), 9);
    EXPECT_EQ(SVAppController::GetArchiveType("bzip"), 6);
    EXPECT_EQ(SVAppController::GetArchiveType("zoo"), 32);
    EXPECT_EQ(SVAppController::GetEmailType("Pst"), 8);
    EXPECT_EQ(SVAppController::GetEmailType("jpg"), -1);
    EXPECT_EQ(findSuffixInTable(allImageType, "xps"), 138);
    EXPECT_EQ(findSuffixInTable(allImageType, "CDR"), 14);
}

TEST(SuffixTables, Sizes)
{
    // The tables end with an empty string, not a null pointer, and the count leaves that entry
    // out. The last valid position is therefore one less: yuv is at 55 of 56.
    const auto count = [](const char *const table[]) {
        int n = 0;
        while (table[n][0] != '\0')
            ++n;
        return n;
    };
    EXPECT_EQ(count(allViedoType), 56);
    EXPECT_EQ(count(allDocumentType), 94);
    EXPECT_EQ(count(previewType), 62);
    EXPECT_EQ(count(allAudioType), 10);
    EXPECT_EQ(count(allArchiveType), 33);
    EXPECT_EQ(count(allEmailType), 10);
    EXPECT_EQ(count(allImageType), 139);
}

// Parts aren't padded with zeros: 3909 = 3600 + 5 * 60 + 9 gives 1:5:9. Hours run on past 24, and
// from 100 hours (360'000 seconds) a fixed text takes over.
TEST(GetDateString, Table)
{
    EXPECT_EQ(SVAppController::getDateString(0), QStringLiteral("0:0:0"));
    EXPECT_EQ(SVAppController::getDateString(59), QStringLiteral("0:0:59"));
    EXPECT_EQ(SVAppController::getDateString(3600), QStringLiteral("1:0:0"));
    EXPECT_EQ(SVAppController::getDateString(3909), QStringLiteral("1:5:9"));
    EXPECT_EQ(SVAppController::getDateString(86'400), QStringLiteral("24:0:0"));
    EXPECT_EQ(SVAppController::getDateString(359'999), QStringLiteral("99:59:59"));
    EXPECT_EQ(SVAppController::getDateString(360'000), L("More than 99 hours."));
    EXPECT_EQ(SVAppController::getDateString(UINT64_MAX), L("More than 99 hours."));
}

TEST(SystemVersion, PackedAndSeparate)
{
    uint32_t major = 0, minor = 0, bugFix = 0;
    // The digits are packed as hex: the lowest, 9, is the bug fix and the next, 3, is the minor
    // version.
    unpackSystemVersion(0x1039, &major, &minor, &bugFix);
    EXPECT_EQ(major, 10u);
    EXPECT_EQ(minor, 3u);
    EXPECT_EQ(bugFix, 9u);
    // Even a packed value of 0 yields major 10.
    unpackSystemVersion(0, &major, &minor, &bugFix);
    EXPECT_EQ(major, 10u);
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(bugFix, 0u);
    // Null marks a part the caller doesn't want.
    unpackSystemVersion(0x1080, &major, nullptr, nullptr);
    EXPECT_EQ(major, 10u);
    unpackSystemVersion(0x1080, nullptr, &minor, nullptr);
    EXPECT_EQ(minor, 8u);
}

// Filled as replacing every "%s" and then every "%d" would: any order, any count, other
// percent signs kept.
TEST(SizeCountText, FillsEachPlaceholderAsReplacingWould)
{
    struct Case {
        const char *format;
        uint64_t bytes;
        int64_t count;
        const char *text;
    };
    // Percent signs aren't escaped as in printf: in %d%%d the second percent sign is plain text
    // before another %d, so a count of -3 gives -3%-3.
    const Case cases[] = {
        {"Files Found: %s in %d items", 1'234'567, 57, "Files Found: 1.23M in 57 items"},
        {"%d items, %s", 999, 0, "0 items, 999.00B"},
        {"%s/%s: %d%%d", 1000, -3, "1.00K/1.00K: -3%-3"},
        {"no placeholder", 5, 6, "no placeholder"},
        {"%x %", 5, 6, "%x %"},
        {"", 5, 6, ""},
    };
    for (const Case &c : cases) {
        // Builds the result by plain replacing and holds it against the table too, so the expected
        // texts are themselves checked.
        QString replaced = QString::fromUtf8(c.format);
        char size[100] = {};
        replaced.replace(QStringLiteral("%s"), QString::fromLatin1(SVAppController::size_to_unit(c.bytes, size)));
        replaced.replace(QStringLiteral("%d"), QString::number(c.count));
        EXPECT_EQ(replaced, QString::fromUtf8(c.text)) << c.format;
        EXPECT_EQ(sizeCountText(QString::fromUtf8(c.format), c.bytes, c.count), QString::fromUtf8(c.text)) << c.format;
    }
}
