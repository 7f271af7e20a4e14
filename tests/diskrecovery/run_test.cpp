/*
 * Tests the recovery run by itself, without page or panels, against a tree of found files and a
 * fake engine. RunFixture ties these to a temporary destination; go() performs the run to its end
 * in the calling thread and keeps the result. Without arguments it takes what is checked in the
 * tree, with a list it takes just those items. The tests set up entries and faults first, run
 * once, then compare the files on disk, the result and what the engine was asked to read. The last
 * test checks the progress arithmetic alone.
 */
#include "RecoveryHarness.h"

#include "disk/SVDiskRecoveryRun.h"
#include "disk/SVRecoveryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Byte i is i * 31 + seed * 7, cut to 8 bits, so seed 1 starts 7, 38, 69. The seed tells apart
// files of equal size.
QByteArray pattern(int size, int seed)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + seed * 7) & 0xFF);
    return out;
}

// lstat describes a link itself and not its target. The mask drops the file type and keeps the
// permission bits; a path that cannot be read gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t currentUmask()
{
    // The umask can be read here only by setting it, so a passing value goes in and the old one is
    // put back. It belongs to the whole process: do not call this while another thread creates
    // files.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// One fixture serves one run. The control is kept here and not in the run, so its byte count can
// still be read once the run object is gone.
struct RunFixture
{
    QTemporaryDir dir;
    TestTree tree;
    TestOperator engine;
    SVDiskRecoveryControl control;
    SVDiskRecoveryResult result;
    void go() { go(checkedItems(tree.topFolders())); }
    void go(const std::vector<SVRecoveryItem> &items)
    {
        SVDiskRecoveryRun run(&engine, control);
        result = run.run(dir.path(), items);
    }
    QString at(const QString &relative) const { return dir.path() + u'/' + relative; }
};

TEST(RecoveryRun, WritesExactlyTheCheckedFilesIntoTheTreesFolders)
{
    RunFixture r;
    SVScanInfoListNode *photo = r.tree.entry("Untitled/Documents", "photo.jpg", pattern(70000, 1));
    SVScanInfoListNode *skipped = r.tree.entry("Untitled/Documents", "skip.txt", "not me");
    SVScanInfoListNode *deep = r.tree.entry("Untitled/Documents/deep", "deep.bin", pattern(1234, 2));
    SVScanInfoListNode *hidden = r.tree.entry("Untitled/Unchecked", "x.bin", "under an unchecked folder");
    // Checks are set by hand on files and folders alike. Here -2 marks a folder with checked and
    // unchecked items below it, 1 a checked and 0 an unchecked one. x.bin is checked itself, yet
    // its folder's 0 keeps it out.
    photo->setIsSelected(1);
    deep->setIsSelected(1);
    hidden->setIsSelected(1);
    r.tree.folder("Untitled")->setIsSelected(-2);
    r.tree.folder("Untitled/Documents")->setIsSelected(-2);
    r.tree.folder("Untitled/Documents/deep")->setIsSelected(1);
    r.tree.folder("Untitled/Unchecked")->setIsSelected(0);
    (void)skipped;

    r.go();
    EXPECT_EQ(r.result.end, SVDiskRecoveryResult::Finished);
    EXPECT_TRUE(r.result.failures.empty());
    EXPECT_EQ(r.result.recovered, 2);
    EXPECT_EQ(readFile(r.at("Untitled/Documents/photo.jpg")), pattern(70000, 1));
    EXPECT_EQ(readFile(r.at("Untitled/Documents/deep/deep.bin")), pattern(1234, 2));
    EXPECT_FALSE(QFileInfo::exists(r.at("Untitled/Documents/skip.txt")));
    EXPECT_FALSE(QFileInfo::exists(r.at("Untitled/Unchecked")));
    EXPECT_EQ(r.control.written(), 1u + 70000u + 1234u);   // starts at 1
    // Read after the run, and the expected modes follow from it: with a umask of 022 files get
    // 0644 and folders 0755.
    const mode_t mask = currentUmask();
    EXPECT_EQ(modeOf(r.at("Untitled/Documents/photo.jpg")), 0666 & ~mask);
    EXPECT_EQ(modeOf(r.at("Untitled/Documents")), 0777 & ~mask);
}

TEST(RecoveryRun, ReadsInChunksOf524288Bytes)
{
    struct Case { int size; std::vector<uint32_t> chunks; };
    // Nothing, exactly one chunk, and one byte more. The empty file causes no read at all but must
    // still appear on disk, and 524,289 bytes take a second read of 1 byte.
    for (const Case &c : {Case{0, {}}, Case{524288, {524288}}, Case{524289, {524288, 1}}}) {
        RunFixture r;
        SVScanInfoListNode *entry = r.tree.entry("Vol", "f.bin", pattern(c.size, 3));
        entry->setIsSelected(1);
        r.tree.folder("Vol")->setIsSelected(1);
        r.go();
        EXPECT_EQ(r.engine.accessOf(r.tree.fileOf(entry)).lengths, c.chunks) << c.size;
        EXPECT_EQ(readFile(r.at("Vol/f.bin")), pattern(c.size, 3)) << c.size;
        EXPECT_TRUE(QFileInfo(r.at("Vol/f.bin")).isFile());
    }
}

TEST(RecoveryRun, NameClashesGetNumberedAlternatives)
{
    struct Case { const char *name; std::vector<const char *> expected; };
    // The number goes before the last dot, hence "archive.tar 2.gz", or at the end when there is
    // no dot. In ".profile" the last dot is also the first character, which gives " 2.profile".
    const Case cases[] = {
        {"photo.jpg", {"photo.jpg", "photo 2.jpg", "photo 3.jpg"}},
        {"archive.tar.gz", {"archive.tar.gz", "archive.tar 2.gz"}},
        {"README", {"README", "README 2"}},
        {".profile", {".profile", " 2.profile"}},
    };
    for (const Case &c : cases) {
        RunFixture r;
        std::vector<SVRecoveryItem> items;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The same name is entered again and again in one folder. The index is the seed, so
            // the contents show which entry got which name.
            SVScanInfoListNode *entry = r.tree.entry("Vol", QString::fromLatin1(c.name), pattern(10, int(i)));
            items.push_back(itemOf(*entry));
        }
        r.go(items);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(readFile(r.at(QStringLiteral("Vol/") + QLatin1String(c.expected[i]))), pattern(10, int(i)))
                << c.name << " -> " << c.expected[i];
    }
    EXPECT_EQ(SVRecoveryNames::alternativeName("photo.jpg", 2), QByteArray("photo 2.jpg"));
}

TEST(RecoveryRun, FoundNamesCannotLeaveTheDestination)
{
    RunFixture r;
    QTemporaryDir outside;
    std::vector<SVRecoveryItem> items;
    // A name of two dots would mean the parent folder; it is written as two underscores.
    items.push_back(itemOf(*r.tree.entry("Vol", "..", "dots")));
    SVRecoveryItem sneaky = itemOf(*r.tree.entry("Vol", "x", "slashes"));
    // The folder ".." becomes "__". In the others slashes and the line break become underscores:
    // "../.." turns into ".._..", which is a plain name, and the file into ".._escape_.txt".
    sneaky.folders = {QStringLiteral(".."), QStringLiteral("../..")};
    sneaky.name = QStringLiteral("../escape\n.txt");
    items.push_back(sneaky);
    // A link planted where a folder goes is not followed.
    ASSERT_TRUE(QFile::link(outside.path(), r.at("link")));
    SVRecoveryItem linked = itemOf(*r.tree.entry("Vol", "y", "link"));
    linked.folders = {QStringLiteral("link")};
    items.push_back(linked);

    r.go(items);
    EXPECT_EQ(readFile(r.at("Vol/__")), QByteArray("dots"));
    EXPECT_EQ(readFile(r.at("__/.._../.._escape_.txt")), QByteArray("slashes"));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // The link alone makes its item fail. The two renamed items count as recovered and are not
    // reported.
    ASSERT_EQ(r.result.failures.size(), 1u);
    EXPECT_EQ(r.result.failures[0].path, QStringLiteral("link/y"));
    // 304 characters are cut to 255, the usual limit for one name. The ending survives, so 251
    // letters remain before ".jpg".
    EXPECT_EQ(SVRecoveryNames::safeComponent(QString(300, u'a') + QStringLiteral(".jpg")).size(), 255);
    EXPECT_TRUE(SVRecoveryNames::safeComponent(QString(300, u'a') + QStringLiteral(".jpg")).endsWith(".jpg"));
    EXPECT_EQ(SVRecoveryNames::safeComponent(QString()), QByteArray("_"));
}

TEST(RecoveryRun, FailuresAreCountedNotReportedAsSuccess)
{
    RunFixture r;
    SVScanInfoListNode *good = r.tree.entry("Vol", "good.bin", pattern(600000, 4));
    SVScanInfoListNode *broken = r.tree.entry("Vol", "broken.bin", pattern(600000, 5));
    SVScanInfoListNode *unopened = r.tree.entry("Vol", "unopened.bin", pattern(100, 6));
    SVScanInfoListNode *shortRead = r.tree.entry("Vol", "short.bin", pattern(100, 7));
    // Calls count from 0, so the first 524,288 bytes arrive and stay in the .partial file.
    r.tree.fileOf(broken).failReadAtCall = 1;          // the second chunk fails
    r.tree.fileOf(unopened).failOpen = true;
    // The reads end after 100 of the 5000 promised bytes. The 100 are kept, but the file counts as
    // incomplete.
    r.tree.fileOf(shortRead).sizeOverride = 5000;      // the engine claims more than it has
    std::vector<SVRecoveryItem> items;
    for (const SVScanInfoListNode *entry : {good, broken, unopened, shortRead})
        items.push_back(itemOf(*entry));

    r.go(items);
    EXPECT_EQ(r.result.end, SVDiskRecoveryResult::Finished);
    EXPECT_EQ(r.result.recovered, 1);
    // Failures come in the order of the items. The unopened file is named without .partial, since
    // nothing was written for it.
    ASSERT_EQ(r.result.failures.size(), 3u);
    EXPECT_EQ(r.result.failures[0].path, QStringLiteral("Vol/broken.bin.partial"));
    EXPECT_EQ(r.result.failures[1].path, QStringLiteral("Vol/unopened.bin"));
    EXPECT_EQ(r.result.failures[2].path, QStringLiteral("Vol/short.bin.partial"));
    EXPECT_EQ(readFile(r.at("Vol/good.bin")), pattern(600000, 4));
    EXPECT_EQ(readFile(r.at("Vol/broken.bin.partial")), pattern(600000, 5).left(524288));
    EXPECT_FALSE(QFileInfo::exists(r.at("Vol/broken.bin")));
    EXPECT_FALSE(QFileInfo::exists(r.at("Vol/unopened.bin")));   // nothing empty left behind
    EXPECT_EQ(readFile(r.at("Vol/short.bin.partial")), pattern(100, 7));
}

TEST(RecoveryRun, LiveFilesAreCopiedByTheirPath)
{
    RunFixture r;
    QTemporaryDir source;
    const QString live = source.path() + QStringLiteral("/still.txt");
    QFile file(live);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pattern(800000, 8));
    // Closing flushes the data, so the run finds all 800,000 bytes when it opens the path.
    file.close();
    SVScanInfoListNode *entry = r.tree.entry("Vol", "still.txt", "engine content not used");
    TestFile &info = r.tree.fileOf(entry);
    // The entry's own content differs from the file on disk, so the comparison shows which of the
    // two was copied.
    info.path = toWide(live);
    info.live = true;
    SVScanInfoListNode *gone = r.tree.entry("Vol", "gone.txt", "");
    r.tree.fileOf(gone).path = toWide(source.path() + QStringLiteral("/missing"));
    r.tree.fileOf(gone).live = true;

    r.go({itemOf(*entry), itemOf(*gone)});
    EXPECT_EQ(readFile(r.at("Vol/still.txt")), pattern(800000, 8));
    // No engine access at all, not even for the missing file: a failed copy by path does not fall
    // back to the engine.
    EXPECT_TRUE(r.engine.accesses.empty());
    ASSERT_EQ(r.result.failures.size(), 1u);
    EXPECT_EQ(r.result.failures[0].path, QStringLiteral("Vol/gone.txt"));
    EXPECT_FALSE(QFileInfo::exists(r.at("Vol/gone.txt")));
}

TEST(RecoveryRun, AVanishedDestinationEndsTheRun)
{
    RunFixture r;
    SVScanInfoListNode *entry = r.tree.entry("Vol", "a", "a");
    const QString moved = r.dir.path() + QStringLiteral(".moved");
    // Built while the destination still exists; the folder disappears between construction and
    // run().
    SVDiskRecoveryRun run(&r.engine, r.control);
    ASSERT_TRUE(QDir().rename(r.dir.path(), moved));
    const SVDiskRecoveryResult result = run.run(r.dir.path(), {itemOf(*entry)});
    // Moved back before the assertions, so that the temporary directory finds its folder again and
    // can remove it.
    QDir().rename(moved, r.dir.path());
    EXPECT_EQ(result.end, SVDiskRecoveryResult::DestinationFailed);
    EXPECT_EQ(result.recovered, 0);
}

TEST(RecoveryRun, UnderSudoWhatIsCreatedBelongsToTheInvokingUser)
{
    // Giving files to another user takes root rights, so without them there is nothing to test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    RunFixture r;
    SVScanInfoListNode *entry = r.tree.entry("Vol/sub", "mine.txt", "mine");
    ::setenv("SUDO_UID", "4242", 1);
    ::setenv("SUDO_GID", "4343", 1);
    // The two variables are set just for this call and removed right after it, so later tests in
    // the process do not inherit them.
    r.go({itemOf(*entry)});
    ::unsetenv("SUDO_UID");
    ::unsetenv("SUDO_GID");
    // Both created folders are checked as well as the file, since each level is made separately
    // and needs its owner set.
    for (const char *path : {"Vol", "Vol/sub", "Vol/sub/mine.txt"}) {
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(r.at(QLatin1String(path))).constData(), &st), 0) << path;
        EXPECT_EQ(st.st_uid, uid_t(4242)) << path;
        EXPECT_EQ(st.st_gid, gid_t(4343)) << path;
    }
}

TEST(RecoveryProgress, PercentAndRemainingTime)
{
    struct Case { uint64_t written, total; float elapsed; bool final; int percent; uint64_t remaining; };
    // The times agree with elapsed * (total - written) / written, cut to whole seconds: 0.5 * 999
    // / 1 gives 499, and 10 * 500 / 500 gives 10. The percentage stops at 99 even when more was
    // written than counted, and the final call reports no time left.
    const Case cases[] = {
        {1, 1000, 0.5f, false, 0, 499},
        {500, 1000, 10.0f, false, 50, 10},
        {990, 1000, 10.0f, false, 99, 0},
        {1, 0, 1.0f, false, 0, 0},            // nothing to write: no division by zero
        {2000, 1000, 5.0f, false, 99, 0},     // more written than counted
        {10, 1000, 5.0f, true, 99, 0},
    };
    for (const Case &c : cases) {
        const SVRecoveryProgress p = recoveryProgress(c.written, c.total, c.elapsed, 100, c.final);
        EXPECT_EQ(p.percent, c.percent) << c.written << "/" << c.total;
        EXPECT_EQ(p.remainingSeconds, c.remaining) << c.written << "/" << c.total;
    }
}

} // namespace
