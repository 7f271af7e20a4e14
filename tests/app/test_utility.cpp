#include "ui/SVUtility.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

// A minus sign appears in base 10 alone; other bases show the 32-bit two's complement pattern. So
// -255 gives ffffff01 in base 16, and -1 gives 37777777777 in base 8. INT_MIN is included because
// its positive counterpart does not fit into an int.
TEST(KsItoa, Table)
{
    struct Case
    {
        int value;
        int base;
        const char *text;
    };
    const Case cases[] = {
        {-255, 16, "ffffff01"}, {-255, 10, "-255"}, {0, 2, "0"},     {0, 10, "0"},
        {0, 36, "0"},           {255, 2, "11111111"}, {35, 36, "z"}, {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 10, "2147483647"}, {-1, 8, "37777777777"},
    };
    for (const Case &c : cases) {
        // The longest possible text is 32 binary digits and a terminator, 33 characters, so 40
        // leave room.
        char buffer[40] = {};
        EXPECT_STREQ(ks_itoa(c.value, buffer, c.base), c.text) << c.value << " base " << c.base;
    }
    char buffer[40];
    // Bases run from 2 to 36, and one step outside at either end gives a null pointer.
    EXPECT_EQ(ks_itoa(5, buffer, 1), nullptr);
    EXPECT_EQ(ks_itoa(5, buffer, 37), nullptr);
}

// With a null buffer the function allocates the text itself, and the caller owns it and releases
// it with free.
TEST(KsItoa, AllocatesExactlyWhenNoBuffer)
{
    char *text = ks_itoa(-42, nullptr, 10);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "-42");
    std::free(text);
}

// Null and empty mean different things here. An empty but non-null result says that the character
// stood first, while null says it was not found. SubstringFromCh cuts at the first match and also
// gives null when nothing follows it.
TEST(Substrings, ToAndFromCharacter)
{
    EXPECT_EQ(SubstringToCh(QStringLiteral("ab:cd"), u':'), QStringLiteral("ab"));
    const QString empty = SubstringToCh(QStringLiteral(":cd"), u':');
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(SubstringToCh(QStringLiteral("abcd"), u':').isNull());
    EXPECT_EQ(SubstringFromCh(QStringLiteral("ab:cd:e"), u':'), QStringLiteral("cd:e"));
    EXPECT_TRUE(SubstringFromCh(QStringLiteral("abcd:"), u':').isNull());
    EXPECT_TRUE(SubstringFromCh(QStringLiteral("abcd"), u':').isNull());
}

TEST(SplitPath, AtLastSeparator)
{
    QString head, tail;
    SplitPathString(QStringLiteral("/a/b/c.txt"), &head, &tail, u'/');
    EXPECT_EQ(head, QStringLiteral("/a/b"));
    EXPECT_EQ(tail, QStringLiteral("c.txt"));
    // The same variables are used again, so the old head "/a/b" must be cleared when there is no
    // separator.
    SplitPathString(QStringLiteral("name"), &head, &tail, u'/');
    EXPECT_TRUE(head.isEmpty());
    EXPECT_EQ(tail, QStringLiteral("name"));
}

// A known extension puts the category name in front of the unchanged path, and upper or lower case
// makes no difference to the match. An unknown one gives just the extension between slashes, so
// "/a/x.do" becomes "/do/" even though doc is known. A dot in a folder name does not count as an
// extension.
TEST(PerfectNodePathName, Categories)
{
    struct Case
    {
        const char *path;
        const char *result;
    };
    const Case cases[] = {
        {"/a/movie.mkv", "Video/a/movie.mkv"},
        {"/a/photo.JPG", "Photo/a/photo.JPG"},
        {"/a/photo.jpg", "Photo/a/photo.jpg"},
        {"/a/drawing.AI", "Photo/a/drawing.AI"},
        {"/a/drawing.ai", "Photo/a/drawing.ai"},
        {"/a/layers.xcf", "Photo/a/layers.xcf"},
        {"/a/Report.PDF", "Document/a/Report.PDF"},
        {"/a/x.DO", "/DO/"},
        {"/a/noext", "//"},
        {"/a.dir/noext", "//"},
        {"/a/report.doc", "Document/a/report.doc"},
        {"/a/report.tax", "Document/a/report.tax"},
        {"/a/song.aac", "Audio/a/song.aac"},
        {"/a/pack.bz2", "Archive/a/pack.bz2"},
        {"/a/mail.xml", "Email/a/mail.xml"},
        {"/a/x.do", "/do/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PerfectNodePathName(QString::fromLatin1(c.path)), QString::fromLatin1(c.result)) << c.path;
}

// State 2 goes to 0, and the other values tried, even -7, go to 2.
TEST(NodeState, NextCheckState)
{
    EXPECT_EQ(getNodeNewState(2), 0);
    EXPECT_EQ(getNodeNewState(0), 2);
    EXPECT_EQ(getNodeNewState(1), 2);
    EXPECT_EQ(getNodeNewState(-7), 2);
}

// The remainder is dropped, not rounded: 7199 seconds are one second short of two hours and still
// read "1 hour". Zero takes the singular form.
TEST(CallHistoryDuration, LargestUnitOnly)
{
    struct Case
    {
        int seconds;
        const char *text;
    };
    const Case cases[] = {
        {7200, "2 hours"}, {7199, "1 hour"}, {3600, "1 hour"}, {3599, "59 minutes"}, {120, "2 minutes"},
        {119, "1 minute"}, {60, "1 minute"}, {59, "59 seconds"}, {2, "2 seconds"}, {1, "1 second"},
        {0, "0 second"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getCallHistoryDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

// TZ applies to the whole process, so UTC is set after each test and a zone does not leak into the
// next.
class PinnedZone : public ::testing::Test
{
protected:
    void TearDown() override { setZone("UTC"); }
    static void setZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        // Makes the C library take over the changed TZ value.
        tzset();
    }
};

TEST_F(PinnedZone, ConvertTimeZone2ToLocalTime)
{
    setZone("Europe/Berlin");
    // Berlin is one hour ahead of UTC in winter and two in summer, so 23:30 in July lands on the
    // next day. Both clock changes happen at 01:00 UTC; in October 00:30 and 01:30 UTC therefore
    // share the local time 02:30.
    const struct { const char *utc; const char *local; } berlin[] = {
        {"2013-01-15 10:30", "2013-01-15 11:30"},
        {"2013-07-15 23:30", "2013-07-16 01:30"},
        {"2012-03-25 00:30", "2012-03-25 01:30"},   // just before the spring-forward hour
        {"2012-03-25 02:30", "2012-03-25 04:30"},   // inside the local gap when read as local time
        {"2012-03-25 01:00", "2012-03-25 03:00"},
        {"2012-10-28 00:30", "2012-10-28 02:30"},   // the repeated hour, summer time
        {"2012-10-28 01:30", "2012-10-28 02:30"},   // the repeated hour, winter time
        {"2012-10-28 02:30", "2012-10-28 03:30"},
    };
    for (const auto &c : berlin)
        EXPECT_EQ(convertTimeZone2(QString::fromLatin1(c.utc)), QString::fromLatin1(c.local)) << c.utc;
    setZone("America/New_York");
    // Five hours back from 02:05 crosses midnight and the year's end.
    EXPECT_EQ(convertTimeZone2(QStringLiteral("2013-01-01 02:05")), QStringLiteral("2012-12-31 21:05"));
    setZone("UTC");
    EXPECT_EQ(convertTimeZone2(QStringLiteral("2013-01-15 10:30")), QStringLiteral("2013-01-15 10:30"));
    // Text that cannot be read as a time comes back unchanged.
    EXPECT_EQ(convertTimeZone2(QStringLiteral("not a time")), QStringLiteral("not a time"));
}

// Both the query and the change report failure as -1.
TEST(SleepTime, NoPowerToolChangesNothing)
{
    EXPECT_EQ(GetPCSleepTime(), -1);
    EXPECT_EQ(SetPCSleepTime(10), -1);
}

TEST(Volumes, NameAndWritability)
{
    QTemporaryDir dir;
    long long freeBytes = -1;
    QString wholeDisk = QStringLiteral("untouched");
    const QString name = GetVolumeName(dir.path(), &freeBytes, &wholeDisk);
    // The folder's volume may have no name on the test machine, so the free space is checked only
    // when one was found.
    if (!name.isNull()) {
        EXPECT_GE(freeBytes, 0);
    }
    EXPECT_TRUE(isWriteableOfVolume(dir.path()));
    // A path whose parent is missing as well must be reported as not writable.
    EXPECT_FALSE(isWriteableOfVolume(dir.path() + QStringLiteral("/missing/deeper")));
}
