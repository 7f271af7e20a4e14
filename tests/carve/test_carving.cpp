/*
 * Runs the carver over images of random bytes with files planted at known offsets, and checks its
 * reports against the placement list. The fixture tests share one image, written once for the
 * suite; each scan opens it again, wraps the descriptor in a ByteSource and receives hits through
 * a callback. Returning true from the hit or progress callback lets the scan go on, while false
 * ends it as Stopped. The damaged-header test writes its own small image, and the suffix test
 * needs none.
 */
#include "planted_files.h"

#include "engines/kssalvanelib/carve_scan.h"
#include "engines/kssalvanelib/carve_source.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr uint64_t kImageBytes = 48ull << 20;

class CarvingTest : public ::testing::Test {
protected:
    // The steps build on each other: the directory must exist before the image path is formed, and
    // the placement list before the writer fills it. Seed 7 varies the files and 11 the image.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        imagePath = dir->filePath("carve.img");
        placements = new std::vector<Placement>;
        ASSERT_TRUE(writePlantedImage(imagePath, kImageBytes, plantedSet(7), 11, placements));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the image inside it, so no test may use the path
        // after this.
        delete placements;
        delete dir;
    }

    static std::vector<CarvedFile> carve(const CarveRequest& request)
    {
        ReadOnlyFile file(imagePath.toStdString());
        // EXPECT is used here because the ASSERT macros return without a value, which does not
        // compile in a function that returns a vector.
        EXPECT_TRUE(file.isOpen());
        const ByteSource source(file.fd(), 0, file.size());
        std::vector<CarvedFile> found;
        const CarveResult result = carveSource(source, request, [&](const CarvedFile& f) { found.push_back(f); return true; },
                                               [](uint64_t, uint64_t) { return true; });
        EXPECT_EQ(result, CarveResult::Finished);
        return found;
    }

    // Reads the image itself instead of asking the carver, so a wrong offset or size shows up as
    // differing bytes.
    static QByteArray bytesOf(const CarvedFile& f)
    {
        QFile in(imagePath);
        in.open(QIODevice::ReadOnly);
        in.seek(static_cast<qint64>(f.offset));
        return in.read(static_cast<qint64>(f.size));
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString imagePath;
    static inline std::vector<Placement>* placements = nullptr;
};

TEST_F(CarvingTest, EveryPlantedFileIsFoundOnceWithItsBytes)
{
    const std::vector<CarvedFile> found = carve({});
    for (const Placement& p : *placements) {
        SCOPED_TRACE(p.file.suffix.toStdString());
        int hits = 0;
        for (const CarvedFile& f : found) {
            // Half-open overlap test: a file at 1024 of 100 bytes covers 1024 to 1123, so a hit at
            // 1100 counts and then fails the offset check, while one at 1124 belongs to something
            // else.
            if (f.offset < p.offset + p.file.bytes.size() && p.offset < f.offset + f.size) {
                ++hits;
                EXPECT_EQ(f.offset, p.offset);
                EXPECT_EQ(QString::fromStdString(f.suffix), p.file.suffix);
                EXPECT_EQ(f.size, static_cast<uint64_t>(p.file.bytes.size()));
                EXPECT_EQ(f.validity, 100);
                EXPECT_TRUE(bytesOf(f) == p.file.bytes);
            }
        }
        EXPECT_EQ(hits, 1);
    }
    // The background is random: nothing but the planted files is there to be found.
    EXPECT_EQ(found.size(), placements->size());
}

TEST_F(CarvingTest, RangeScanFindsOnlyTheFilesInsideTheRange)
{
    const Placement& first = (*placements)[3];
    const Placement& last = (*placements)[8];
    CarveRequest request;
    request.startByte = first.offset;
    // The end is exclusive: the last file stops exactly at endByte and must still be reported.
    request.endByte = last.offset + last.file.bytes.size();
    std::set<uint64_t> offsets;
    for (const CarvedFile& f : carve(request)) {
        offsets.insert(f.offset);
        EXPECT_GE(f.offset, request.startByte);
        EXPECT_LE(f.offset + f.size, request.endByte);
    }
    std::set<uint64_t> expected;
    for (size_t i = 3; i <= 8; ++i)
        expected.insert((*placements)[i].offset);
    EXPECT_EQ(offsets, expected);
}

TEST_F(CarvingTest, RangeEndCutsAFileIntoATruncatedOne)
{
    const Placement& p = (*placements)[0];
    CarveRequest request;
    request.startByte = p.offset;
    // Half the size keeps the start of the file in range but puts its end outside. The carver must
    // still report it, with validity 0 instead of 100 and no byte past the range.
    request.endByte = p.offset + p.file.bytes.size() / 2;
    const std::vector<CarvedFile> found = carve(request);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].offset, p.offset);
    EXPECT_EQ(found[0].validity, 0);
    EXPECT_LE(found[0].offset + found[0].size, request.endByte);
}

TEST_F(CarvingTest, TypeRestrictionFindsOnlyThoseTypes)
{
    struct Case {
        std::vector<std::string> asked;
        std::set<std::string> reported;
    };
    const Case cases[] = {
        {{"PNG", "WAV"}, {"PNG", "WAV"}},
        {{"HTM/HTML", "TIF/TIFF"}, {"HTM", "TIF"}},
        {{"docx"}, {"DOCX"}},
        {{"ZIP"}, {"ZIP"}},            // the office package is a zip, but not asked for
        {{"MP3", "MP4", "AVI"}, {"MP3", "MP4", "AVI"}},
    };
    for (const Case& c : cases) {
        CarveRequest request;
        request.suffixes = c.asked;
        std::multiset<std::string> got;
        for (const CarvedFile& f : carve(request))
            got.insert(f.suffix);
        // The set shows which types came back, the multiset size that each came once: two PNG hits
        // and one WAV would pass the first check but give 3 against 2 in the second.
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), c.reported) << c.asked.front();
        EXPECT_EQ(got.size(), c.reported.size()) << c.asked.front();
    }
}

TEST_F(CarvingTest, StopEndsTheScanAtOnce)
{
    ReadOnlyFile file(imagePath.toStdString());
    const ByteSource source(file.fd(), 0, file.size());
    int calls = 0;
    const CarveResult result = carveSource(source, {}, [&](const CarvedFile&) { ++calls; return false; }, [](uint64_t, uint64_t) { return true; });
    EXPECT_EQ(result, CarveResult::Stopped);
    EXPECT_EQ(calls, 1);
    int progress = 0;
    // The first progress call compares 1 < 2 and goes on, the second 2 < 2 and stops, so exactly
    // two calls are expected.
    EXPECT_EQ(carveSource(source, {}, [](const CarvedFile&) { return true; }, [&](uint64_t, uint64_t) { return ++progress < 2; }), CarveResult::Stopped);
    EXPECT_EQ(progress, 2);
}

TEST(CarveDamage, AHeaderClaimingMoreThanTheDeviceDoesNotHideTheFilesAfterIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.img");
    QByteArray wav = makeWav(3).left(4096);
    // These are the low three bytes of a little-endian size, so the claim is at least 16,777,215
    // bytes, beyond the 8 MiB image whatever the fourth byte holds.
    wav[4] = wav[5] = wav[6] = char(0xFF);   // RIFF size of almost 4 GiB
    const QByteArray png = makePng(3);
    std::vector<Placement> placements;
    ASSERT_TRUE(writePlantedImage(path, 8 << 20, {{"WAV", wav}, {"PNG", png}}, 4, &placements));
    ReadOnlyFile file(path.toStdString());
    const ByteSource source(file.fd(), 0, file.size());
    std::vector<CarvedFile> found;
    carveSource(source, {}, [&](const CarvedFile& f) { found.push_back(f); return true; }, [](uint64_t, uint64_t) { return true; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].suffix, "WAV");
    EXPECT_EQ(found[0].validity, 0);
    // With no usable end of its own, the WAV must stop where the PNG begins, so its reported size
    // also takes in the random gap between them.
    EXPECT_EQ(found[0].offset + found[0].size, placements[1].offset);
    EXPECT_EQ(found[1].suffix, "PNG");
    EXPECT_EQ(found[1].offset, placements[1].offset);
    EXPECT_EQ(found[1].validity, 100);
}

TEST(CarveSuffix, CombinedAndLongFormsGiveTheReportedSuffix)
{
    const std::map<std::string, std::string> cases = {
        {"HTM/HTML", "HTM"}, {"html", "HTM"}, {"TIF/TIFF", "TIF"}, {"AIF/AIFF", "AIF"}, {"MID/MIDI", "MID"}, {"RM/RMVB", "RM"}, {"jpg", "JPG"}, {"7z", "7Z"}};
    for (const auto& [asked, reported] : cases)
        EXPECT_EQ(canonicalSuffix(asked), reported) << asked;
}

} // namespace
