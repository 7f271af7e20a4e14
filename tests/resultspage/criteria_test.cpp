// The criteria of the result filters over a working set of found files.
#include "ResultsHarness.h"

#include "disk/SVResultFilter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// The text carries no zone, so it is read as local time. The date rows below that name an offset
// are therefore compared with local times.
uint32_t at(const char *localTime)
{
    return uint32_t(QDateTime::fromString(QLatin1String(localTime), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch());
}

// Found files in HandleArray and a filter whose clock stands still.
struct Criteria {
    // A deque, because emplace_back leaves earlier elements where they are. HandleArray keeps
    // pointers to these files, which a growing vector would leave dangling.
    std::deque<ScriptedFile> files;
    QDateTime now = QDateTime::fromString(QStringLiteral("2025-02-12 10:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The clock reads now through this, so a Criteria must stay where it was built.
    SVResultFilter filter{[this] { return now; }};

    // HandleArray is shared by the whole process. It is emptied first so that entries of another
    // test don't count, and again in the destructor, before the files its entries point to are
    // gone.
    Criteria() { HandleArray.clear(); }
    ~Criteria() { HandleArray.clear(); }
    void add(const wchar_t *name, uint64_t size = 1, int validity = 100, const char *created = "2020-01-01 00:00:00",
             const char *modified = "2020-01-01 00:00:00")
    {
        // A name without a slash is its own path: rfind gives npos, and npos + 1 wraps to 0, so
        // the whole text becomes the file name.
        files.emplace_back(name, 0, size, validity, at(created), at(modified));
        HandleArray.push_back(std::make_shared<CustomParam>(&files.back()));
    }
    QStringList kept() const
    {
        QStringList names;
        // Names come in the order of the working set, unsorted, so the expected texts also check
        // that filtering keeps the order of finding. The cast holds because add puts nothing but
        // ScriptedFile objects into the list.
        for (const CustomParamPtr &p : filter.filterArray)
            names << QString::fromStdWString(static_cast<ScriptedFile *>(p->param)->m_name);
        return names;
    }
    // The names one row keeps of every found file.
    QStringList row(const QString &rowText)
    {
        // Each row starts again from all found files, so the cases of a table don't narrow one
        // another. The split keeps empty parts: "File Kind/is/Audio/" becomes four, the last one
        // empty.
        filter.fillFromHandleArray();
        filter.SomeFilterFunctionFiltedArray(rowText.split(u'/'));
        return kept();
    }
};

struct RowCase {
    const char *row;
    const char *kept;
};

void expectRows(Criteria &c, std::initializer_list<RowCase> cases)
{
    for (const RowCase &rc : cases)
        EXPECT_EQ(c.row(QLatin1String(rc.row)).join(u' '), QLatin1String(rc.kept)) << rc.row;
}

} // namespace

TEST(Criteria, KindRows)
{
    Criteria c;
    for (const wchar_t *name : {L"a.JPG", L"a.jpg", L"a.wav", L"a.WAV", L"b.zip", L"c.pdf", L"d.eml", L"e.mov", L"noext",
                                L"f.abcdefghijklmnopqrstu"})
        c.add(name);
    // The JPG row tells capitals from small letters and leaves a.jpg out, while Audio takes both
    // spellings. What is left over, such as a name without extension or with one of 21 letters,
    // falls under Miscellaneous. An unknown kind like Sounds keeps nothing.
    expectRows(c, {
        {"File Kind/is/Image/JPG/", "a.JPG"},
        {"File Kind/is/Image/PNG/", ""},
        {"File Kind/is/Audio/", "a.wav a.WAV"},
        {"File Kind/is/Archive/", "b.zip"},
        {"File Kind/is/Document/", "c.pdf"},
        {"File Kind/is/Email/", "d.eml"},
        {"File Kind/is/Video/", "e.mov"},
        {"File Kind/is/Miscellaneous/", "a.JPG a.jpg noext f.abcdefghijklmnopqrstu"},
        {"File Kind/is/All File/", "a.JPG a.jpg a.wav a.WAV b.zip c.pdf d.eml e.mov noext f.abcdefghijklmnopqrstu"},
        {"File Kind/is/Sounds/", ""},
    });
}

TEST(Criteria, SizeAndValidityRows)
{
    // Sizes sit on the edges of decimal units: 1000 bytes is not greater than 1 KB but 1001 is,
    // and 2,000,000 is not less than 2 MB. Validity 0 is Poor, 100 is Good, and 1 and 99 are both
    // Average. An unknown comparison keeps nothing, whereas an unknown row keeps everything.
    Criteria c;
    c.add(L"k1000", 1000, 0);
    c.add(L"k1001", 1001, 1);
    c.add(L"m2", 2'000'000, 99);
    c.add(L"g3", 3'000'000'001ull, 100);
    expectRows(c, {
        {"File size/is greater than/1/KB/", "k1001 m2 g3"},
        {"File size/is less than/1.5/KB/", "k1000 k1001"},
        {"File size/is greater than/3/GB/", "g3"},
        {"File size/is less than/2/MB/", "k1000 k1001"},
        {"File size/is less than/0/KB/", ""},
        {"File size/is less than/0/GB/", ""},
        {"File size/is greater than/abc/KB/", "k1000 k1001 m2 g3"},
        {"File size/is equal to/1/KB/", ""},
        {"File validity/is/Average/", "k1001 m2"},
        {"File validity/is/Poor/", "k1000"},
        {"File validity/is/Good/", "g3"},
        {"Deleted/Existing/is/Deleted/", "k1000 k1001 m2 g3"},
        {"Unknown row/", "k1000 k1001 m2 g3"},
    });
}

TEST(Criteria, DateRowsCompareTheFullTimeStrictly)
{
    Criteria c; // now: Wednesday 2025-02-12 10:00
    // Each file lies at or beside a limit. "Today" starts after 00:00:00, so midnight itself is
    // out and one second later is in. Three months back from February begins with 1 November,
    // which parts november from october by two seconds. The file future, one second past now, is
    // dropped by the ranges that end at now but kept where the unit or word is unknown.
    c.add(L"today", 1, 100, "2025-02-12 00:00:01");
    c.add(L"midnight", 1, 100, "2025-02-12 00:00:00");
    c.add(L"yesterday", 1, 100, "2025-02-11 08:00:00");
    c.add(L"sunday", 1, 100, "2025-02-09 12:00:00");
    c.add(L"november", 1, 100, "2024-11-01 00:00:01");
    c.add(L"october", 1, 100, "2024-10-31 23:59:59");
    c.add(L"lastyear", 1, 100, "2024-01-01 00:00:01");
    c.add(L"future", 1, 100, "2025-02-12 10:00:01", "2025-02-12 09:00:00");
    // "Exactly" goes by the day, as 09:00 finds the file of 08:00, while before and after leave
    // out an equal time. With local time at UTC, 08:30 +0100 is 07:30, so yesterday's 08:00 comes
    // after it.
    expectRows(c, {
        {"Created date/is/within last/0/days/", "today"},
        {"Created date/is/today/", "today"},
        {"Created date/is/within last/1/days/", "today midnight yesterday"},
        {"Created date/is/yesterday/", "today midnight yesterday"},
        {"Created date/is/within last/3/months/", "today midnight yesterday sunday november"},
        {"Created date/is/this month/", "today midnight yesterday sunday"},
        {"Created date/is/within last/1/years/", "today midnight yesterday sunday november october lastyear"},
        {"Created date/is/this year/", "today midnight yesterday sunday"},
        {"Modified date/is/today/", "future"},
        {"Created date/is/within last/2/fortnights/", "today midnight yesterday sunday november october lastyear future"},
        {"Created date/is/someday/", "today midnight yesterday sunday november october lastyear future"},
        {"Created date/is/exactly/2025-02-11 09:00:00 +0000/", "yesterday"},
        {"Created date/is/before/2024-11-01 00:00:01 +0000/", "october lastyear"},
        {"Created date/is/after/2025-02-11 08:00:00 +0000/", "today midnight"},
        {"Created date/is/after/2025-02-11 08:30:00 +0100/", "today midnight yesterday"},
    });
}

TEST(Criteria, ThisWeekStartsOnTheLocalesFirstDay)
{
    Criteria c; // Wednesday
    c.add(L"sunday", 1, 100, "2025-02-09 12:00:00");
    c.add(L"monday", 1, 100, "2025-02-10 12:00:00");
    c.add(L"lastweek", 1, 100, "2025-02-03 12:00:00");
    // A default-constructed QLocale copies the current default. It is put back at the end because
    // setDefault acts on the whole process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(c.row(QStringLiteral("Created date/is/this week/")).join(u' '), QStringLiteral("sunday monday"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(c.row(QStringLiteral("Created date/is/this week/")).join(u' '), QStringLiteral("monday"));
    // One week back reaches the start of the previous week, here Monday 3 February, so lastweek at
    // noon that day is kept.
    EXPECT_EQ(c.row(QStringLiteral("Created date/is/within last/1/weeks/")).join(u' '),
              QStringLiteral("sunday monday lastweek"));
    QLocale::setDefault(before);
}

TEST(Criteria, RunsNarrowRowAfterRowThenByName)
{
    Criteria c;
    c.add(L"img_1.jpg", 5000);
    c.add(L"IMG_2.JPG", 500);
    c.add(L"song.wav", 5000);
    // The size row leaves img_1.jpg and song.wav, the kind row then drops song.wav, and the name
    // is searched in what remains.
    const QStringList rows = {QStringLiteral("File size/is greater than/1/KB/"), QStringLiteral("File Kind/is/Miscellaneous/")};
    EXPECT_TRUE(c.filter.runRows(rows, QStringLiteral("IMG")));
    EXPECT_EQ(c.kept().join(u' '), QStringLiteral("img_1.jpg")) << "capitals find small letters";
    EXPECT_FALSE(c.filter.runRows(rows, QStringLiteral("IMG"))) << "the same rows run once";

    c.filter.fillFromHandleArray();
    // The second row has an empty size, which would have cleared the remembered rows had it been
    // reached, as the next run shows. Both still being remembered proves that the run stopped at
    // the emptied set.
    EXPECT_TRUE(c.filter.runRows({QStringLiteral("File size/is less than/0/KB/"), QStringLiteral("File size/is less than//KB/")},
                                 QStringLiteral("img")));
    EXPECT_TRUE(c.kept().isEmpty()) << "an emptied set stays empty";
    EXPECT_EQ(c.filter.tmpFiletStringArray.size(), 2) << "the row after an emptied set was not applied";

    c.filter.fillFromHandleArray();
    // The Audio row would leave no file, so the two images show that it was never reached. The
    // remembered rows are cleared as well, which is why the same list runs again below.
    const QStringList stopping = {QStringLiteral("File Kind/is/Miscellaneous/"), QStringLiteral("File size/is greater than//KB/"),
                                  QStringLiteral("File Kind/is/Audio/")};
    EXPECT_TRUE(c.filter.runRows(stopping, QString()));
    EXPECT_EQ(c.kept().join(u' '), QStringLiteral("img_1.jpg IMG_2.JPG")) << "an empty size ends the run";
    EXPECT_TRUE(c.filter.tmpFiletStringArray.isEmpty());
    c.filter.fillFromHandleArray();
    EXPECT_TRUE(c.filter.runRows(stopping, QString())) << "and the next change runs all rows again";
}

TEST(Criteria, EmptyWorkingSetFillsFromEveryFoundFile)
{
    Criteria c;
    c.add(L"a.txt");
    c.add(L"b.txt");
    // After clear the working set is empty, and a name search or a run of rows first refills it
    // from HandleArray. Once HandleArray is empty too, there is nothing to refill from and the
    // result stays empty.
    c.filter.clear();
    c.filter.runNameSearch(QStringLiteral("A."));
    EXPECT_EQ(c.kept().join(u' '), QStringLiteral("a.txt"));
    c.filter.clear();
    EXPECT_TRUE(c.filter.runRows({QStringLiteral("File Kind/is/All File/")}, QString()));
    EXPECT_EQ(c.kept().size(), 2);
    HandleArray.clear();
    c.filter.clear();
    c.filter.runNameSearch(QStringLiteral("a"));
    EXPECT_TRUE(c.kept().isEmpty());
}

TEST(Criteria, DateTextRoundTrips)
{
    const QDateTime picked = QDateTime::fromString(QStringLiteral("2024-07-04 18:30:05"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString text = SVResultFilter::dateText(picked);
    // Only the start is compared, because the offset after the space depends on the local zone.
    // The text must still lead back to the same moment.
    EXPECT_TRUE(text.startsWith(QStringLiteral("2024-07-04 18:30:05 "))) << text.toStdString();
    EXPECT_EQ(SVResultFilter::dateFromText(text), picked);
    EXPECT_FALSE(SVResultFilter::dateFromText(QStringLiteral("yesterday")).isValid());
}
