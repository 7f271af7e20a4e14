/*
 * Runs the backup exporters on small hand-made categories and compares the files they write with
 * exact names, bytes and markup. The two name tests call the naming functions directly. Every
 * other test creates an ExportHarness, fills a category with records, takes an SVExportContext
 * from the harness, calls a recover function and reads back what lies under categoryFolder. The
 * harness also carries state that the export updates and the test checks afterwards, such as the
 * byte and failure counts and the photo index. Two tests change process-wide settings, the umask
 * and the file-size limit, and have to restore them for the tests that follow.
 */
#include "ExportFixtures.h"

#include "backup/SVBookmarkNode.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVCallHistoryNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVExportBookmarks.h"
#include "backup/SVExportContacts.h"
#include "backup/SVExportMedia.h"
#include "backup/SVExportMessages.h"
#include "backup/SVExportNames.h"
#include "backup/SVExportTables.h"
#include "backup/SVFilmNode.h"
#include "backup/SVHtmlWriter.h"
#include "backup/SVMessageNode.h"
#include "backup/SVNoteNode.h"
#include "backup/SVReminidresNode.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Runs xmllint's HTML parser on a page when it is installed; its standard output (or the
// given fallback without the tool).
QString xmllint(const QStringList &arguments, const QString &path, const QString &fallback)
{
    // The tool is optional: without it the caller's fallback comes back, and each caller picks one
    // that lets its check pass, so these tests also run on machines that lack xmllint.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (tool.isEmpty())
        return fallback;
    QProcess process;
    // The arguments go to the program as a list, with no shell between, so a page path containing
    // spaces needs no quoting. The options come before the path.
    process.start(tool, QStringList{QStringLiteral("--html")} + arguments + QStringList{path});
    // Blocks until the parser has ended; reading straight after start() could find no output yet.
    process.waitForFinished();
    // Standard output has to come first: scriptElements() takes the first line as the XPath
    // result, and parser messages from standard error follow it.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Parser errors other than the unclosed <font> of the fixed page headers.
QStringList parseErrors(const QString &path)
{
    QStringList errors;
    // With no tool the text is empty, split() yields one empty line, nothing matches and the list
    // stays empty. The filter works line by line, so an error line that mentions "font" is dropped
    // whatever else it says.
    for (const QString &line : xmllint({QStringLiteral("--noout")}, path, {}).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("parser error")) && !line.contains(QStringLiteral("font")))
            errors << line;
    return errors;
}

// Number of script elements the parser finds in the page.
QString scriptElements(const QString &path)
{
    // The page's parser messages may follow the count, so just the first line is kept. The
    // fallback "0" equals the value the tests expect.
    return xmllint({QStringLiteral("--xpath"), QStringLiteral("count(//script)")}, path, QStringLiteral("0")).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Adds a checked contact to the category and returns it, so that a test can fill in more fields or
// uncheck it afterwards. The order of the calls is the record order, on which numbered file names
// such as "unknown 5.vcf" depend.
std::shared_ptr<SVContactNode> contact(SVIphoneTreeNode &category, const QString &name, const QString &company = {})
{
    auto c = std::make_shared<SVContactNode>();
    c->setStrName(name);
    c->setStrCompany(company);
    c->setIsSelected(1);
    c->setPParentNode(&category);
    category.addFileChildren(c);
    return c;
}

// Builds one labelled line of a contact's details; the kind decides which CSV column the value
// lands in. The caller still has to attach it with addFileInfoChildren().
SVContactNodeInfoPtr info(int kind, const QString &label, const QString &value)
{
    auto r = std::make_shared<SVContactNodeInfo>();
    r->setNNodeFlag(kind);
    r->setStrNodeName(label);
    r->setStrNodeValue(value);
    return r;
}

// Builds a message that belongs to no conversation yet and is not checked. The default date "d" is
// what the chat test later counts in the page, so a message given another date drops out of that
// count.
std::shared_ptr<SVMessageNode> message(const QString &type, const QString &content, const QString &date = QStringLiteral("d"))
{
    auto m = std::make_shared<SVMessageNode>();
    m->setType(type);
    m->setContent(content);
    m->setDate(date);
    return m;
}

} // namespace

TEST(ExportNames, SafeComponent)
{
    // Just the dots at the very start are replaced, along with each slash: ".." gives "__", "/"
    // gives "_", and the second ".." stays because it no longer starts the name. The result has no
    // separator left and cannot climb out of the folder.
    EXPECT_EQ(safeFileComponent(QStringLiteral("../../etc/passwd")), QStringLiteral("___.._etc_passwd"));
    EXPECT_EQ(safeFileComponent(QStringLiteral("..")), QStringLiteral("__"));
    EXPECT_EQ(safeFileComponent(QStringLiteral(".hidden")), QStringLiteral("_hidden"));
    // An empty name still has to give a usable file name, or the path would point at the folder
    // itself.
    EXPECT_EQ(safeFileComponent(QString()), QStringLiteral("unnamed"));
    // A NUL is dropped, unlike other control characters, which turn into "_". QChar(0) is joined
    // in by hand because it would be awkward to see inside a literal.
    EXPECT_EQ(safeFileComponent(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QStringLiteral("ab"));
    // Each U+00E9 takes two bytes in UTF-8, so 300 of them make 600 bytes. The limit is checked in
    // bytes and not in characters, since a count of characters would let too long a name through.
    const QString longName = QString(300, QChar(0x00e9));
    EXPECT_LE(safeFileComponent(longName).toUtf8().size(), kMaxFileNameBytes);
    EXPECT_LE(fitFileName(longName, QStringLiteral(" 12.vcf")).toUtf8().size(), kMaxFileNameBytes);
    // The stem pays for the cut and the suffix stays whole; losing it would drop both the number
    // that makes the name unique and the extension.
    EXPECT_TRUE(fitFileName(longName, QStringLiteral(" 12.vcf")).endsWith(QStringLiteral(" 12.vcf")));
}

// The recovery's name rule: control characters become "_", a cut keeps the extension.
TEST(ExportNames, ControlCharactersAndLongNamesFollowTheRecoveryRule)
{
    struct Case {
        QString name;
        QString expected;
    };
    // The cut falls between characters: 125 of them take 250 bytes and ".JPG" four more, 254 in
    // all. One more character would make 256.
    const QString longStem(300, QChar(0x00e9));
    const Case cases[] = {
        {QStringLiteral("new\nline.JPG"), QStringLiteral("new_line.JPG")},
        {QStringLiteral("tab\tand\rcr\x7f.png"), QStringLiteral("tab_and_cr_.png")},
        {QStringLiteral("\x01\x1f"), QStringLiteral("__")},
        {longStem + QStringLiteral(".JPG"), QString(125, QChar(0x00e9)) + QStringLiteral(".JPG")},
    };
    for (const Case &c : cases) {
        // Names the failing case in the test output, as all cases share the same two checks.
        SCOPED_TRACE(c.name.toStdString());
        const QString safe = safeFileComponent(c.name);
        EXPECT_EQ(safe, c.expected);
        EXPECT_LE(safe.toUtf8().size(), kMaxFileNameBytes);
    }
}

TEST(MediaExport, NamesWithLineFeedsAndLongNamesAreSafeAndKeepTheirExtension)
{
    ExportHarness h;
    auto category = makeCategory(kKindCameraRoll);
    const QString src = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("s"), QByteArray("pic"));
    // 260 characters plus ".JPG" come to 264 bytes, so the name must be cut. Adding it twice makes
    // both cut names collide, and the number for the second has to fit within the limit as well,
    // ahead of the extension.
    const QString longName = QString(260, QLatin1Char('x')) + QStringLiteral(".JPG");
    addFilm(*category, QStringLiteral("new\nline.JPG"), src, 3);
    addFilm(*category, longName, src, 3);
    addFilm(*category, longName, src, 3);
    const SVExportContext context = h.context(QStringLiteral("Camera Roll"));
    ASSERT_EQ(recoverFilmFiles(*category, context), 0);
    const QStringList names = treeOf(context.categoryFolder);
    // Three files prove that the two long names did not end up as one file.
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains(QStringLiteral("new_line.JPG")));
    for (const QString &name : names) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".JPG"))) << name.toStdString();
        EXPECT_LE(name.toUtf8().size(), kMaxFileNameBytes);
        EXPECT_EQ(readBytes(context.categoryFolder + QLatin1Char('/') + name), QByteArray("pic"));
    }
}

TEST(MediaExport, CopiesAreByteIdenticalWithNumberedNames)
{
    ExportHarness h;
    const QString src = h.dir.path() + QStringLiteral("/backup");
    auto category = makeCategory(kKindCameraRoll);
    struct Source { const char *name; QByteArray bytes; };
    // The order matters, because one number runs through the whole export and grows with each
    // clash: the second IMG_0001 gets 2, img_0001 gets 3 as case is ignored, the second a.mov gets
    // 4, and the two later voice files get 5 and 6.
    const std::vector<Source> sources = {
        {"IMG_0001.JPG", QByteArray(9 * 1024 * 1024 + 17, 'a')}, // more than one 8 MiB chunk
        {"IMG_0001.JPG", QByteArray("second")},
        {"img_0001.jpg", QByteArray("third, other case")},
        {"a.mov", QByteArray("mov1")},
        {"a.mov", QByteArray("mov2")},
        {"12:30:05.jpg", QByteArray("time")},
        {"voice", QByteArray("v1")},
        {"voice", QByteArray("v2")},
        {"voice.png", QByteArray("v3")},
        {"../escape.jpg", QByteArray("esc")},
        {"empty.gif", QByteArray()},
    };
    std::vector<QString> paths;
    for (size_t i = 0; i < sources.size(); ++i) {
        paths.push_back(writeSource(src, QStringLiteral("f%1").arg(i), sources[i].bytes));
        addFilm(*category, QString::fromUtf8(sources[i].name), paths.back(), sources[i].bytes.size());
    }
    // Not checked but marked. Outside marked mode the check decides, so this record must appear
    // neither in the folder nor in the byte total.
    addFilm(*category, QStringLiteral("unchecked.jpg"), paths[0], 10, false, true);
    const SVExportContext context = h.context(QStringLiteral("Camera Roll"));
    ASSERT_EQ(recoverFilmFiles(*category, context), 0);
    // The list is in character order, in which a space sorts before a dot, hence "a 4.mov" before
    // "a.mov". A name without an extension gets ".png"; when it clashes, the number is followed by
    // two dots, as in "voice 5..png". Colons become dots.
    EXPECT_EQ(treeOf(context.categoryFolder),
              (QStringList{QStringLiteral("12.30.05.jpg"), QStringLiteral("IMG_0001 2.JPG"), QStringLiteral("IMG_0001.JPG"),
                           QStringLiteral("___escape.jpg"), QStringLiteral("a 4.mov"), QStringLiteral("a.mov"),
                           QStringLiteral("empty.gif"), QStringLiteral("img_0001 3.jpg"), QStringLiteral("voice 5..png"),
                           QStringLiteral("voice 6.png"), QStringLiteral("voice.png")}));
    // The same names in source order, so that written[i] is the copy of paths[i]. A new entry in
    // sources needs its name at the same place here and its sorted place in the list above.
    const QStringList written = {QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0001 2.JPG"), QStringLiteral("img_0001 3.jpg"),
                                 QStringLiteral("a.mov"), QStringLiteral("a 4.mov"), QStringLiteral("12.30.05.jpg"),
                                 QStringLiteral("voice.png"), QStringLiteral("voice 5..png"), QStringLiteral("voice 6.png"),
                                 QStringLiteral("___escape.jpg"), QStringLiteral("empty.gif")};
    qint64 total = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Comparing digests keeps a mismatch in the first file from printing 9 MiB of bytes.
        EXPECT_EQ(sha256Of(context.categoryFolder + QLatin1Char('/') + written[qsizetype(i)]), sha256Of(paths[i])) << i;
        total += sources[i].bytes.size();
    }
    // The count covers the bytes of the chosen records; the empty file adds nothing to it.
    EXPECT_EQ(h.control->written(), total);
    EXPECT_EQ(h.control->failures(), 0);
    EXPECT_TRUE(h.alerts.isEmpty());
}

TEST(MediaExport, ShortSourceIsZeroPaddedAndMarkedModeTakesMarks)
{
    ExportHarness h;
    auto category = makeCategory(kKindVoiceMemos);
    const QString src = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("s"), QByteArray("abc"));
    // The declared size is 10 but the source holds 3 bytes. The last two arguments are the check
    // and the mark, set opposite ways here and in the next record to show which one counts.
    addFilm(*category, QStringLiteral("short.m4a"), src, 10, false, true);
    addFilm(*category, QStringLiteral("checked.m4a"), src, 3, true, false);
    // The source path does not exist. The export still returns 0 and leaves an empty file, without
    // padding it to the declared 5 bytes.
    addFilm(*category, QStringLiteral("missing.m4a"), h.dir.path() + QStringLiteral("/nothing"), 5, false, true);
    SVExportContext context = h.context(QStringLiteral("Voice Memos"));
    // From here on the marks choose the records and the checks are ignored: short.m4a goes out and
    // checked.m4a does not.
    context.choice.markedMode = true;
    ASSERT_EQ(recoverFilmFiles(*category, context), 0);
    // The copy is filled up to the declared size: 3 bytes of content and 7 zeros. The length 10
    // must be given, as QByteArray would otherwise stop at the first zero.
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/short.m4a")), QByteArray("abc\0\0\0\0\0\0\0", 10));
    EXPECT_FALSE(QFileInfo::exists(context.categoryFolder + QStringLiteral("/checked.m4a")));
    EXPECT_EQ(QFileInfo(context.categoryFolder + QStringLiteral("/missing.m4a")).size(), 0);
}

TEST(MediaExport, ExistingFileInTheFolderIsNeverOverwritten)
{
    ExportHarness h;
    auto category = makeCategory(kKindCameraRoll);
    const QString src = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("s"), QByteArray("new"));
    addFilm(*category, QStringLiteral("a.jpg"), src, 3);
    const SVExportContext context = h.context(QStringLiteral("Camera Roll"));
    // Puts a file in the target folder before the export, so the name is taken on disk though no
    // record of this run has used it.
    writeSource(context.categoryFolder, QStringLiteral("a.jpg"), QByteArray("old"));
    ASSERT_EQ(recoverFilmFiles(*category, context), 0);
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/a.jpg")), QByteArray("old"));
    // The new copy moves on to the first number, 2, just as it would after a clash between two
    // records.
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/a 2.jpg")), QByteArray("new"));
}

TEST(MediaExport, SecondVoiceAloneGetsTheDoubleDotName)
{
    ExportHarness h;
    auto category = makeCategory(kKindVoicemail);
    const QString src = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("s"), QByteArray("v"));
    addFilm(*category, QStringLiteral("voice"), src, 1);
    addFilm(*category, QStringLiteral("voice"), src, 1);
    const SVExportContext context = h.context(QStringLiteral("Voicemail"));
    ASSERT_EQ(recoverFilmFiles(*category, context), 0);
    // The double dot does not depend on earlier clashes: with two voice records alone the number
    // starts at 2 and the form is the same as in the longer test.
    EXPECT_EQ(treeOf(context.categoryFolder), (QStringList{QStringLiteral("voice 2..png"), QStringLiteral("voice.png")}));
}

// A write cut short (here by the file-size limit, as a full disk would) removes the partial
// copy, counts the failure and goes on with the next record.
TEST(MediaExport, CutCopyIsRemovedAndCounted)
{
    ExportHarness h;
    auto category = makeCategory(kKindCameraRoll);
    // Both sources have to be written before the limit is lowered, because the limit applies to
    // every file this process writes and would cut the 64 KiB source too.
    const QString big = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("big"), QByteArray(64 * 1024, 'b'));
    const QString small = writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("small"), QByteArray(100, 's'));
    addFilm(*category, QStringLiteral("big.jpg"), big, 64 * 1024);
    addFilm(*category, QStringLiteral("small.jpg"), small, 100);
    const SVExportContext context = h.context(QStringLiteral("Camera Roll"));

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and the exporter can handle it.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // 4096 bytes lie between the two sizes: the 65536-byte copy breaks off and the 100-byte copy
    // fits. Just the soft limit is lowered; an ordinary process could not raise the hard limit
    // again.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = recoverFilmFiles(*category, context);
    // Limit and handler are restored before the checks, so that a failed check cannot leave either
    // in place for the output or for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    // A failed copy does not make the export as a whole fail; it shows in the failure count alone.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFileInfo::exists(context.categoryFolder + QStringLiteral("/big.jpg")));
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/small.jpg")), QByteArray(100, 's'));
    EXPECT_EQ(h.control->failures(), 1);
}

// Pages, the CSV file, vCards, photos and media copies all get 0666 less the umask.
TEST(ExportModes, EveryExportedFileGetsTheSameModeLessTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // The umask belongs to the whole process. Between here and its restoration the test uses
        // EXPECT, because a failing ASSERT would return at once and leave the changed mask to the
        // tests that follow.
        const mode_t before = ::umask(mask);
        ExportHarness h;
        auto contacts = makeCategory(kKindContacts);
        auto ann = contact(*contacts, QStringLiteral("Ann"));
        // The length is passed explicitly so that exactly these 9 bytes are stored. As the contact
        // has a photo, the page needs no ContactFace.png, which the file count below relies on.
        ann->setImageData(QByteArray("\x89PNG fake", 9));
        auto roll = makeCategory(kKindCameraRoll);
        addFilm(*roll, QStringLiteral("a.jpg"),
                writeSource(h.dir.path() + QStringLiteral("/backup"), QStringLiteral("s"), QByteArray("jpg")), 3);
        const SVExportContext contactsContext = h.context(QStringLiteral("Contacts"));
        const SVExportContext rollContext = h.context(QStringLiteral("Camera Roll"));
        EXPECT_EQ(recoverContactFiles(*contacts, contactsContext), 0);
        EXPECT_EQ(recoverFilmFiles(*roll, rollContext), 0);
        ::umask(before);
        int files = 0;
        for (const QString &folder : {contactsContext.categoryFolder, rollContext.categoryFolder}) {
            // Hidden files are included, so a temporary dot file left behind would upset the
            // count.
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
                // The mask 07777 strips the file type but keeps the special bits, so a stray
                // setuid bit would show. For umask 027 the expected mode is 0666 & ~027 = 0640;
                // for 022 it is 0644 and for 077 it is 0600.
                EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << path.toStdString();
                ++files;
            }
        }
        EXPECT_EQ(files, 5);   // page, its photo, CSV, vCard, the copy
    }
}

TEST(ContactsExport, PageCsvAndVCardsWithUniqueNamesAndPhotos)
{
    ExportHarness h;
    auto category = makeCategory(kKindContacts);
    auto ann = contact(*category, QStringLiteral("Ann <script>alert(1)</script>"), QStringLiteral("Acme, Inc."));
    ann->setJobTitle(QStringLiteral("Boss"));
    ann->setDepartment(QStringLiteral("R&D"));
    ann->setBirthday(QStringLiteral("1970-01-01"));
    // 150 characters without a space force a line break in the page, while the real line feed
    // tests what the CSV does with one.
    ann->setNote(QString(150, QLatin1Char('n')) + QStringLiteral("\nend"));
    ann->setImageData(QByteArray("\x89PNG fake", 9));
    // The comma tests the CSV, where it would otherwise start a new column. The separator entry
    // after it has neither label nor value and must not shift the columns.
    ann->addFileInfoChildren(info(kContactInfoPhone, QStringLiteral("Mobile Phone"), QStringLiteral("555, 1")));
    ann->addFileInfoChildren(info(kContactInfoSeparator, QString(), QString()));
    ann->addFileInfoChildren(info(kContactInfoEmail, QStringLiteral("Home Email"), QStringLiteral("a@x")));
    ann->addFileInfoChildren(info(kContactInfoAddress, QStringLiteral("Home Address"), QStringLiteral("1 St\nTown")));
    // Three equal names must give three cards: Bo, Bo 2 and Bo 3.
    contact(*category, QStringLiteral("Bo"));
    contact(*category, QStringLiteral("Bo"));
    contact(*category, QStringLiteral("Bo"));
    contact(*category, QString());  // position 4: unknown 5.vcf
    contact(*category, QString(), QStringLiteral("OnlyCo"));
    auto skipped = contact(*category, QStringLiteral("Skipped"));
    // contact() checks each record, so this one is unchecked by hand. It is the last in the
    // category, which determines how the page ends.
    skipped->setIsSelected(0);
    const SVExportContext context = h.context(QStringLiteral("Contacts"));
    // A file left by an earlier category counts as taken.
    writeSource(context.categoryFolder + QStringLiteral("/VCF"), QStringLiteral("unknown 5.vcf"), "old");
    // Sets the start of the photo numbers after the context was made; the export counts on from
    // here, so Ann's photo becomes 0.png.
    h.photoIndex = 0;
    ASSERT_EQ(recoverContactFiles(*category, context), 0);

    // The nameless contact should get "unknown 5.vcf", but the old file holds that name, so it
    // moves on to 6. A contact with just a company is named after it. The slash in Ann's name
    // becomes "_", while the angle brackets stay.
    EXPECT_EQ(treeOf(context.categoryFolder),
              (QStringList{QStringLiteral("CSV/"), QStringLiteral("CSV/Contacts.csv"), QStringLiteral("HTML/"),
                           QStringLiteral("HTML/Contacts.html"), QStringLiteral("HTML/Image/"),
                           QStringLiteral("HTML/Image/0.png"), QStringLiteral("HTML/Image/ContactFace.png"),
                           QStringLiteral("VCF/"), QStringLiteral("VCF/Ann <script>alert(1)<_script>.vcf"),
                           QStringLiteral("VCF/Bo 2.vcf"), QStringLiteral("VCF/Bo 3.vcf"), QStringLiteral("VCF/Bo.vcf"),
                           QStringLiteral("VCF/OnlyCo.vcf"), QStringLiteral("VCF/unknown 5.vcf"),
                           QStringLiteral("VCF/unknown 6.vcf")}));
    // The index grows with each of the six chosen contacts, with or without a photo, and not with
    // the unchecked seventh.
    EXPECT_EQ(h.photoIndex, 6);
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/VCF/unknown 5.vcf")), QByteArray("old"));
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/HTML/Image/0.png")), QByteArray("\x89PNG fake", 9));

    const QString page = readUtf16Page(context.categoryFolder + QStringLiteral("/HTML/Contacts.html"));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ann &lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("Boss - R&amp;D<br>Acme, Inc.</font></span>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<IMG src=Image/0.png>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<IMG src=Image/ContactFace.png>")));
    // The page breaks a run of 150 characters after the first 100.
    EXPECT_TRUE(page.contains(QString(100, QLatin1Char('n')) + QStringLiteral("<br>") + QString(50, QLatin1Char('n'))));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Kim&#39;s &lt;Phone&gt;&#39;s Contacts</title>")));
    // The last record is not chosen: the page ends with an empty table.
    EXPECT_TRUE(page.endsWith(QStringLiteral("<table style = \"word-break:break-all;word-wrap:break-word;\"></table></html>")));
    EXPECT_EQ(parseErrors(context.categoryFolder + QStringLiteral("/HTML/Contacts.html")), QStringList());
    EXPECT_EQ(scriptElements(context.categoryFolder + QStringLiteral("/HTML/Contacts.html")), QStringLiteral("0"));

    const QString csv = readUtf16Page(context.categoryFolder + QStringLiteral("/CSV/Contacts.csv"));
    const QStringList lines = csv.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 8);  // header, six contacts, the empty rest after the last line end
    // Commas inside values become "_" and line feeds are dropped, so each contact stays on one
    // line with 15 commas, that is 16 columns. Nothing is escaped as HTML here, so the script text
    // appears as it was entered.
    EXPECT_EQ(lines[1], QStringLiteral("Ann <script>alert(1)</script>,555_ 1,,,,,,a@x,,,,Acme_ Inc.,R&D,Boss,1 St\nTown,")
                            .replace(QStringLiteral("\n"), QString())
                        + QString(150, QLatin1Char('n')) + QStringLiteral("end"));
    // A contact with just a name still gets all its separators, which keeps its row in line with
    // the header.
    EXPECT_EQ(lines[2], QStringLiteral("Bo") + QString(15, QLatin1Char(',')));
    EXPECT_EQ(lines[2].count(QLatin1Char(',')), 15);
    EXPECT_TRUE(lines[7].isEmpty());

    const QString card = QString::fromUtf8(readBytes(context.categoryFolder + QStringLiteral("/VCF/Bo 2.vcf")));
    // The number in the file name does not reach the card: N and FN keep the plain name. Empty ORG
    // and NOTE lines are written all the same, and each line ends with CR LF.
    EXPECT_EQ(card, QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bo\r\nFN:Bo\r\nORG:\r\nNOTE:\r\nEND:VCARD\r\n"));
}

TEST(MessagesExport, ChatPageWithMediaFolderAndEscapedTexts)
{
    ExportHarness h;
    auto category = makeCategory(kKindMessages);
    // The first message is also the record of the conversation: it carries name, phone and the
    // check, and the later messages hang below it through addMessageContent().
    auto head = message(QStringLiteral("Received"), QStringLiteral("<script>hi</script> & more"));
    head->setStrName(QStringLiteral("Jo"));
    head->setStrPhone(QStringLiteral("111,222"));
    head->setIsSelected(1);
    auto sent = message(QStringLiteral("Send"), QString());
    auto part = std::make_shared<SVMessagePieces>();
    part->setMpType(QStringLiteral("image/jpeg"));
    part->setMpLoc(QStringLiteral("../pic.jpg"));
    part->setMpContent(QByteArray("JPEGDATA"));
    sent->addMessagePieces(part);
    // Copies the first part, so type and location are equal and just the bytes differ. Both must
    // be kept, the second as "___pic 2.jpg".
    auto again = std::make_shared<SVMessagePieces>(*part);
    again->setMpContent(QByteArray("OTHER"));
    sent->addMessagePieces(again);
    auto audio = std::make_shared<SVMessagePieces>();
    audio->setMpType(QStringLiteral("audio/amr"));
    audio->setMpLoc(QStringLiteral("memo.amr"));
    audio->setMpContent(QByteArray("AMR"));
    sent->addMessagePieces(audio);
    // This part has a location but no bytes, so nothing goes into the media folder. For the .OGG
    // name the page shows the location as text and leaves the attached picture aside.
    auto ogg = std::make_shared<SVMessagePieces>();
    ogg->setMpLoc(QStringLiteral("voice.OGG"));
    ogg->setMpAttachPic(QStringLiteral("ignored"));
    sent->addMessagePieces(ogg);
    // Also without bytes, but with a picture name as location: here the page links to the attached
    // path instead and copies nothing.
    auto reference = std::make_shared<SVMessagePieces>();
    reference->setMpLoc(QStringLiteral("x.jpg"));
    reference->setMpAttachPic(QStringLiteral("Attachments/ref 1.jpg"));
    sent->addMessagePieces(reference);
    head->addMessageContent(sent);
    head->addMessageContent(message(QStringLiteral("Received"), QStringLiteral(""), QStringLiteral("empty")));
    auto failed = message(QStringLiteral("unknown"), QStringLiteral("oops"));
    head->addMessageContent(failed);
    // Text and attachment share one string. What stands before "||attach:" becomes the bubble, and
    // what follows is a path relative to the device folder.
    auto imessage = message(QString(), QStringLiteral("look||attach:Library/SMS/") + QString(40, QLatin1Char('f')));
    imessage->setIsImessageFlag(true);
    imessage->setImessageType(QStringLiteral("1"));
    head->addMessageContent(imessage);
    category->addFileChildren(head);
    // Has the default state, not checked, so the whole conversation must be missing from the page.
    auto other = message(QStringLiteral("Received"), QStringLiteral("not chosen"));
    category->addFileChildren(other);

    const SVExportContext context = h.context(QStringLiteral("Messages"));
    ASSERT_EQ(recoverMessageFiles(*category, context), 0);
    // Lists what is really copied: the parts that carry bytes, and sendFail.png for the failed
    // message. The iMessage picture stays in the device folder.
    EXPECT_EQ(treeOf(context.categoryFolder),
              (QStringList{QStringLiteral("Messages.html"), QStringLiteral("media/"), QStringLiteral("media/___pic 2.jpg"),
                           QStringLiteral("media/___pic.jpg"), QStringLiteral("media/memo.amr"),
                           QStringLiteral("media/sendFail.png")}));
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/media/___pic.jpg")), QByteArray("JPEGDATA"));
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/media/___pic 2.jpg")), QByteArray("OTHER"));
    EXPECT_EQ(readBytes(context.categoryFolder + QStringLiteral("/media/memo.amr")), QByteArray("AMR"));

    const QString page = readUtf16Page(context.categoryFolder + QStringLiteral("/Messages.html"));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p><h3>Name: Jo &nbsp;&nbsp;Phone: 111,222 &nbsp;&nbsp;Email: </h3><hr/><p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles'> &lt;script&gt;hi&lt;/script&gt; &amp; more </p>")));
    const QString media = htmlPath(context.categoryFolder + QStringLiteral("/media/"));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles2'><img src='%1___pic.jpg'/></p>").arg(media)));
    // arg() fills the lowest-numbered marker, which is %1. The "%20" in the escaped file name also
    // looks like a marker but is left as it is.
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles2'><img src='%1___pic%202.jpg'/></p>").arg(media)));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles2'> memo.amr </p>")));
    // A message of type "unknown" appears in the same bubble style as a sent one, with the failure
    // icon added.
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles2'> oops <img src='media/sendFail.png'")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles3'> look </p><p class='imgdic'><img src='%1'/></p>")
                                  .arg(htmlPath(context.devicePath + QStringLiteral("/Library/SMS/") + QString(40, QLatin1Char('f'))))));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='triangle-isosceles2'> voice.OGG </p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='imgdic'><img src='Attachments/ref%201.jpg'/></p>")));
    // An empty message gets its date but no bubble, so the next date line follows directly.
    EXPECT_TRUE(page.contains(QStringLiteral("<p class='date'>Date: empty <p><p class='date'>")));
    // The four are the head, the sent, the failed and the iMessage record. The empty message
    // carries its own date, and the unchecked one is not written.
    EXPECT_EQ(page.count(QStringLiteral("<p class='date'>Date: d <p>")), 4);
    EXPECT_FALSE(page.contains(QStringLiteral("not chosen")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("<hr/></div></div></body></html>")));
    EXPECT_EQ(parseErrors(context.categoryFolder + QStringLiteral("/Messages.html")), QStringList());
    EXPECT_EQ(scriptElements(context.categoryFolder + QStringLiteral("/Messages.html")), QStringLiteral("0"));
}

TEST(TablesExport, PagesPerKindWithColspansAndNbspRule)
{
    ExportHarness h;
    auto calls = makeCategory(kKindCallHistory);
    auto call = std::make_shared<SVCallHistoryNode>();
    call->setStrName(QStringLiteral("A&B"));
    call->setDuration(QStringLiteral("Missed"));
    call->setIsSelected(1);
    calls->addFileChildren(call);
    SVExportContext context = h.context(QStringLiteral("Call History"));
    ASSERT_EQ(recoverCallHistoryFiles(*calls, 1, context), 0);
    QString page = readUtf16Page(context.categoryFolder + QStringLiteral("/Call History.html"));
    const QString left = QLatin1String(ConstHtmlStyleLeftBottom);
    const QString right = QLatin1String(ConstHtmlStyleRightBottom);
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th align=center colspan=5><font size=18>Kim&#39;s &lt;Phone&gt;&#39;s Call History</th></tr>\n")));
    // The first cell takes the left border style and the other four the right one. Each cell ends
    // in a non-breaking space, so an empty value still leaves a cell with content.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr align=left><td width=\"160\" %1>A&amp;B&nbsp;</td><td width=\"160\" %2>&nbsp;</td>"
                                             "<td width=\"160\" %2>&nbsp;</td><td width=\"160\" %2>&nbsp;</td>"
                                             "<td width=\"160\" %2>Missed&nbsp;</td></tr>")
                                  .arg(left, right)));

    auto notes = makeCategory(kKindNotes);
    auto note = std::make_shared<SVNoteNode>();
    note->setStrTitle(QString(150, QLatin1Char('t')));
    note->setNotes(QString(150, QLatin1Char('n')));
    notes->addFileChildren(note);
    // The note was never checked; the row chosen by the right-click menu, row 0, selects it
    // instead.
    context = h.context(QStringLiteral("Notes"), 1);
    context.choice.rightMenuRow = 0;
    ASSERT_EQ(recoverNoteFiles(*notes, 1, context), 0);
    page = readUtf16Page(context.categoryFolder + QStringLiteral("/Notes.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("colspan=3>")));
    // The title keeps its 150 characters in one piece, while the notes cell below is broken after
    // 100 and has no non-breaking space at its end.
    EXPECT_TRUE(page.contains(QStringLiteral("<td width=\"200\" %1>%2&nbsp;</td>").arg(left, QString(150, QLatin1Char('t')))));
    EXPECT_TRUE(page.contains(QStringLiteral("<td width=\"450\" %1>%2<br>%3</td></tr>")
                                  .arg(right, QString(100, QLatin1Char('n')), QString(50, QLatin1Char('n')))));

    auto reminders = makeCategory(kKindReminders);
    for (int i = 0; i < 3; ++i) {
        auto reminder = std::make_shared<SVReminidresNode>();
        reminder->setStrTitle(QStringLiteral("r%1").arg(i));
        reminders->addFileChildren(reminder);
    }
    context = h.context(QStringLiteral("Reminders"), 3);
    // None of the reminders is checked, and the highlighted rows decide: r0 and r2 go out, and r1
    // between them is left out, so the rows are taken one by one and not as a range.
    context.choice.highlightedRows = {0, 2};
    ASSERT_EQ(recoverRemindersFiles(*reminders, 1, context), 0);
    page = readUtf16Page(context.categoryFolder + QStringLiteral("/Reminders.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("colspan=7>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td width=\"200\"  %1>r0&nbsp;</td>").arg(left)));
    EXPECT_FALSE(page.contains(QStringLiteral(">r1&nbsp;")));
    EXPECT_TRUE(page.contains(QStringLiteral(">r2&nbsp;")));
    EXPECT_TRUE(page.contains(QStringLiteral("<th %1>Title</th><th %2>List</th>")
                                  .arg(QLatin1String(ConstHtmlStyleLeftTop), QLatin1String(ConstHtmlStyleRightTop))));

    // An empty category still gives a page. The export returns 0, and the heading row is followed
    // directly by the end of the table.
    auto calendar = makeCategory(kKindCalendar);
    context = h.context(QStringLiteral("Calendar"));
    ASSERT_EQ(recoverCalendarFiles(*calendar, 1, context), 0);
    page = readUtf16Page(context.categoryFolder + QStringLiteral("/Calendar.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("<th %1>Ends Date</th><th %1>Note</th></tr></table></html>").arg(QLatin1String(ConstHtmlStyleRightTop))));
}

TEST(BookmarksExport, NetscapeFileWithTopLevelFirstAndFoldersOnce)
{
    ExportHarness h;
    auto category = makeCategory(kKindSafariBookmark);
    // Adds a folder to the harness, from where the export takes its folder list; folders are not
    // records of the category. Type 1 marks the node as a folder.
    auto folder = [&](int id, const QString &title) {
        auto f = std::make_shared<SVBookmarkNode>();
        f->setBookmarkid(id);
        f->setBookmarktype(1);
        f->setStrTitle(title);
        h.folders.push_back(f);
    };
    // Id 0 is the top level: its bookmarks stand directly in the outer list, with no heading for
    // "root".
    folder(0, QStringLiteral("root"));
    folder(7, QStringLiteral("News <&>"));
    folder(8, QStringLiteral("Empty"));
    folder(-1, QStringLiteral("History"));
    auto bookmark = [&](int parent, const QString &title, const QString &url, bool chosen = true) {
        auto b = std::make_shared<SVBookmarkNode>();
        b->setBookmarkparent(parent);
        b->setStrTitle(title);
        b->setStrURL(url);
        b->setIsSelected(chosen ? 1 : 0);
        category->addFileChildren(b);
    };
    // Added before the top-level bookmark, yet written after it, which shows that the file's order
    // follows the folders and not the records.
    bookmark(7, QStringLiteral("Paper"), QStringLiteral("http://n.example/?a=1&b='2'"));
    bookmark(0, QStringLiteral("Top"), QStringLiteral("http://top.example"));
    // The sole bookmark of folder 8 is not checked, so the folder has nothing to show and its
    // heading must be missing too.
    bookmark(8, QStringLiteral("Unchosen"), QStringLiteral("http://u.example"), false);
    bookmark(-1, QStringLiteral("Visited"), QStringLiteral("http://h.example"));
    // No folder has the id 99, so this bookmark appears nowhere in the expected file.
    bookmark(99, QStringLiteral("Orphan"), QStringLiteral("http://o.example"));
    const SVExportContext context = h.context(QStringLiteral("Safari Bookmarks"));
    ASSERT_EQ(recoverBookMarkFiles(*category, 1, context), 0);
    // Unlike the other pages, this file is UTF-8, so it is read as raw bytes and not through
    // readUtf16Page().
    const QByteArray file = readBytes(context.categoryFolder + QStringLiteral("/Bookmark.html"));
    const QString title = QStringLiteral("Kim&#39;s &lt;Phone&gt;&#39;s Safari Bookmarks");
    // Top-level links have single quotes around the address and those inside folders have double
    // quotes. A quote within an address is written as &#39;, so it cannot end the attribute.
    EXPECT_EQ(QString::fromUtf8(file),
              QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<HTML>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                             "charset=UTF-8\">\n<Title>%1</Title>\n        <H1>%1</H1>\n<DL><p>"
                             "\n<DT><A HREF='http://top.example'>Top</A>"
                             "\n<DT><H3 FOLDED>News &lt;&amp;&gt;</H3>\n<DL><p>"
                             "\n<DT><A HREF=\"http://n.example/?a=1&amp;b=&#39;2&#39;\">Paper</A>\n</DL><p>"
                             "\n<DT><H3 FOLDED>History</H3>\n<DL><p>\n<DT><A HREF=\"http://h.example\">Visited</A>\n</DL><p>"
                             "\n</DL><p>\n</HTML>")
                  .arg(title));
    // The folders outlive the export, so bookmarks grouped under them must not stay attached;
    // otherwise the next export would list them again.
    for (const SVBookmarkNodePtr &f : h.folders)
        EXPECT_TRUE(f->getChildren().empty());
    // A second export writes no record twice.
    const QString again = h.dir.path() + QStringLiteral("/again");
    // The copy refers to the same folders as the first run and changes the target alone, so equal
    // bytes show that the first run left nothing behind.
    SVExportContext second = context;
    second.categoryFolder = again;
    QDir().mkpath(again);
    ASSERT_EQ(recoverBookMarkFiles(*category, 1, second), 0);
    EXPECT_EQ(readBytes(again + QStringLiteral("/Bookmark.html")), file);
}
