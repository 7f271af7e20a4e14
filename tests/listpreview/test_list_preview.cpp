// The list preview of every preview type, each file made here, written to a FAT32 image and
// read back through the real disk engine.
#include "ResultsHarness.h"
#include "TestMedia.h"
#include "ZipWriter.h"

#include "disk/SVListPreview.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVRightTableController.h"
#include "platform/Bundle.h"
#include "platform/Panels.h"
#include "ui/SVPDFView.h"
#include "ui/SVTextView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfWriter>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using Pane = SVPreviewDecode::Preview::Pane;

// Checks the full paths that SetUpTestSuite runs. Without the tools the suite builds no image, and
// SetUp skips each test instead of failing it.
bool toolsPresent()
{
    for (const char *tool : {"/usr/sbin/mkfs.fat", "/usr/bin/mcopy", "/usr/bin/mdel"})
        if (!QFileInfo(QLatin1String(tool)).isExecutable())
            return false;
    return true;
}

// The writer starts on its first page, so newPage is called only before pages 2 and 3. The
// document is complete only after the painter has ended.
QByteArray threePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(page));
    }
    painter.end();
    return bytes;
}

// Puts the mark FF FE before the code units as they lie in memory, which is little-endian order on
// a little-endian host. The length counts two bytes for each code unit.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// Writes the high byte of each code unit first, whatever the host's order: B becomes 00 42 after
// the mark FE FF.
QByteArray utf16be(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

// The smallest package used here: a content type list and a document with one run of text in each
// of two paragraphs. The texts go into the XML unescaped, so they must not contain markup
// characters such as < or &.
QByteArray docx(const QString &paragraph1, const QString &paragraph2)
{
    const QByteArray xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
        "wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>%1</w:t></w:r></w:p><w:p><w:r><w:t>%2</w:t></w:r>"
        "</w:p></w:body></w:document>").arg(paragraph1, paragraph2).toUtf8();
    return makeZip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", xml}}, true);
}

// Brings a small picture to an exact file size with zero bytes after its end, so a test can meet
// the size limit without a huge picture. The size must not be below that of the encoded picture.
QByteArray paddedJpeg(qsizetype size)
{
    QByteArray bytes = encodedImage(patternImage(64, 48, Qt::darkGreen), "JPEG");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// A one-pixel GIF (the image library writes none).
const char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";

// The content is a function, so each file is built only when it is written to the image and the
// files of 25 MiB are not all held in memory together.
struct Source {
    const char *name;
    std::function<QByteArray()> bytes;
};

// Kept apart from sources() because writeTestMovie writes to a path and does not return bytes.
const QString kMovieName = QStringLiteral("clip.mp4");
// Long names keep their first letter when deleted: the volume stores them in full.
const QString kPrefix = QStringLiteral("Found ");

// Names must be unique over the whole list: folderOf searches by name alone and stops at the first
// match in the tree.
const std::vector<Source> &sources()
{
    static const std::vector<Source> all = {
        {"photo.jpg", [] { return encodedImage(patternImage(1600, 1200, Qt::red), "JPEG"); }},
        {"Upper.Jpg", [] { return encodedImage(patternImage(300, 200, Qt::blue), "JPEG"); }},
        {"pic.png", [] { return encodedImage(patternImage(200, 100, Qt::green), "PNG"); }},
        {"anim.gif", [] { return QByteArray(kGif, sizeof kGif - 1); }},
        {"scan.tiff", [] { return encodedImage(patternImage(640, 320, Qt::cyan), "TIFF"); }},
        {"gone.png", [] { return encodedImage(patternImage(100, 50, Qt::magenta), "PNG"); }},
        {"three.pdf", [] { return threePagePdf(); }},
        {"page.html", [] { return QStringLiteral("<p>Grüße aus der Datei</p>").toUtf8(); }},
        {"wide.htm", [] { return utf16le(QStringLiteral("<b>UTF-16 Text ä</b>")); }},
        {"big.htm", [] { return utf16be(QStringLiteral("Big endian text")); }},
        {"oneline.html", [] { return QByteArray(2500, 'h'); }},
        {"empty.html", [] { return QByteArray("\xEF\xBB\xBF"); }},     // a mark and no text
        {"note.rtf", [] { return QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Hello \\b RTF\\b0\\par second line}"); }},
        {"letter.docx", [] { return docx(QStringLiteral("First paragraph"), QStringLiteral("Second paragraph")); }},
        {"five.zip", [] {
             return makeZip({{"a.txt", "alpha"}, {"b.txt", "beta"}, {"dir/c.txt", "gamma"}, {"d.bin", QByteArray(3000, 'd')},
                             {"e.txt", "epsilon"}}, true);
         }},
        {"bad.zip", [] {
             QByteArray zip = makeZip({{"a.txt", "alpha"}, {"b.txt", "beta"}}, false);
             // A zip end record without a comment closes with the four-byte offset of the central
             // directory and a two-byte comment length. The sixth byte from the end is therefore
             // the lowest byte of that offset.
             zip[zip.size() - 6] = char(0x7F);      // central directory said to start past its end
             return zip;
         }},
        {"sizebig.jpg", [] { return paddedJpeg(26214400); }},
        {"justunder.jpg", [] { return paddedJpeg(26214399); }},
        {"icon.icns", [] { return QByteArray("icns\0\0\0\x08", 8); }},
        {"README", [] { return QByteArray("no suffix"); }},
        {"card.ctg", [] { return QByteArray("ctg"); }},
    };
    return all;
}

// Set only after every step of SetUpTestSuite has succeeded. When it is empty although the tools
// are there, a step failed, and SetUp's assertion reports it.
QString g_image;

// One scan of the image for the whole program.
class ListPreview : public ::testing::Test
{
protected:
    // Builds the image once for the suite. Scanning it is left to SetUp, which runs before each
    // test with a new application.
    static void SetUpTestSuite()
    {
        if (!toolsPresent())
            return;
        // Static, so the folder with the image outlives this function and is removed only when the
        // program ends.
        static QTemporaryDir dir;
        const QString image = dir.filePath(QStringLiteral("preview.img"));
        // -C creates the image with 131072 blocks of 1 KiB, 128 MiB in all, which has room for the
        // two files of 25 MiB. Two sectors per cluster keep the cluster count high enough for
        // FAT32. The label is the name SetUp passes to ResultsApp.
        if (!runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "2", "-n", "PREVOL", "-C", image, "131072"}))
            return;
        for (const Source &source : sources()) {
            const QString path = dir.filePath(QString::fromLatin1(source.name));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(source.bytes()) < 0)
                return;
            f.close();
            if (!runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, path, QStringLiteral("::/") + kPrefix + QLatin1String(source.name)}))
                return;
            QFile::remove(path);
        }
        const QString movie = dir.filePath(kMovieName);
        if (!writeTestMovie(movie, 160, 120, 3)
            || !runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, movie, QStringLiteral("::/") + kPrefix + kMovieName}))
            return;
        // The deleted-file scan reports only deleted files: every file is deleted after copying.
        QStringList names{kMovieName};
        for (const Source &source : sources())
            names << QString::fromLatin1(source.name);
        // Deleting starts only after the last copy. A copy made in between could take the clusters
        // of a file already deleted, and its content could not be read back.
        for (const QString &name : names)
            if (!runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, QStringLiteral("::/") + kPrefix + name}))
                return;
        g_image = image;
    }

    void SetUp() override
    {
        if (!toolsPresent())
            GTEST_SKIP() << "FAT tools missing";
        ASSERT_FALSE(g_image.isEmpty());
        // The variable is set only around the construction of ResultsApp, so the image has to be
        // picked up there; the scan below runs after it is unset.
        setenv("SALVANE_DISK_IMAGES", g_image.toUtf8().constData(), 1);
        // Answers each panel request with 0, so that no test waits for a user.
        Panels::setResponder([](const PanelRequest &) { return QVariant(0); });
        r = std::make_unique<ResultsApp>(0, QStringLiteral("PREVOL"));
        unsetenv("SALVANE_DISK_IMAGES");
        parent.resize(896, 586);
        r->page->showView(&parent);
        // Shown, so that the preview panes take the size of the preview area.
        parent.show();
        // Kind 2 is a partition; the drive that holds it is listed too and must be passed over. If
        // there are several partitions, the last one is taken.
        int index = -1;
        for (int i = 0; i < r->app->deviceNum(); ++i)
            if (IDevice *d = r->app->GetPDeviceEnt(i); d && d->GetDeviceKind() == 2)
                index = i;
        ASSERT_GE(index, 0);
        ASSERT_EQ(r->app->startScanThread(index), 0);
        const QDeadlineTimer deadline(120000);
        // The scan runs on a worker while this loop handles the events of the main thread. After
        // 120 seconds the loop gives up, and the assertion below turns that into a failure.
        while (r->app->hasRunningWorker() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(r->app->hasRunningWorker());
    }

    // The application goes first, while parent still exists and panel requests are still answered.
    // After a skipped test r is null and the reset does nothing.
    void TearDown() override
    {
        r.reset();
        Panels::setResponder(nullptr);
    }

    // Searches depth first, a folder's own files before its subfolders. row is written only on a
    // match and otherwise keeps the caller's value. The returned node still belongs to the tree.
    static const SVScanInfoTreeNode *folderOf(const SVScanInfoTreeNodeList &list, const QString &name, int *row)
    {
        for (const SVScanInfoTreeNodePtr &node : list) {
            const SVScanInfoListNodeList &files = node->fileChildren();
            for (size_t i = 0; i < files.size(); ++i)
                if (files[i]->nodeName() == name) {
                    *row = int(i);
                    return node.get();
                }
            if (const SVScanInfoTreeNode *found = folderOf(node->children(), name, row))
                return found;
        }
        return nullptr;
    }

    // Chooses the folder holding name, then its row, and waits for the preview.
    bool choose(const QString &file)
    {
        // Callers pass the name without the prefix that the files have in the image. The result is
        // false when the file was not found by the scan, or when the page's current row is another
        // file.
        const QString name = kPrefix + file;
        int row = -1;
        const SVScanInfoTreeNode *folder = folderOf(r->tree()->content(), name, &row);
        if (!folder)
            return false;
        r->page->outlineView->setCurrentIndex(r->tree()->indexForNode(folder));
        // The file's index within its folder serves as the table row, so the folder must be chosen
        // first and the table must show the files in the node's order.
        r->page->theTableView->selectRow(row);
        const QDeadlineTimer deadline(30000);
        // A preview made at once skips this loop. Running out of time is not reported here; the
        // caller's checks on the shown preview have to notice it.
        while (preview()->isDecoding() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return r->page->rightTableController()->entryAt(r->page->listItemFlag())->nodeName() == name;
    }

    SVListPreview *preview() const { return r->page->listPreview(); }
    // Asks about visibility relative to parent, so the answer depends on which panes are hidden
    // and not on the state of the window itself.
    bool visible(QWidget *pane) const { return pane->isVisibleTo(&parent); }

    QWidget parent;
    std::unique_ptr<ResultsApp> r;
};

struct NamedCase {
    const char *file;
    const char *image;
};

TEST_F(ListPreview, NamedImagesForSizeTypeAndFailure)
{
    // Three reasons lead to a named picture: sizebig.jpg has exactly the 26214400 bytes of the
    // limit, icon.icns and README have no type that can be previewed, and empty.html and bad.zip
    // have a known type but nothing to show.
    const NamedCase cases[] = {
        {"sizebig.jpg", "sizeBig"}, {"icon.icns", "NoTypePreview"}, {"README", "NoTypePreview"},
        {"empty.html", "NoPreview"}, {"bad.zip", "NoPreview"},
    };
    for (const NamedCase &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(choose(QString::fromLatin1(c.file)));
        EXPECT_EQ(preview()->shown().pane, Pane::Image);
        EXPECT_EQ(preview()->shown().namedImage, QLatin1String(c.image));
        EXPECT_TRUE(visible(r->page->previewArea()->showimageView()));
        EXPECT_FALSE(visible(r->page->previewArea()->showTextView()));
        // Images of different formats compare as unequal even when they look the same, so the
        // bundle image is first converted to the format of the pane's pixmap.
        EXPECT_EQ(r->page->previewArea()->imgView()->pixmap().toImage(), Bundle::imageNamed(QLatin1String(c.image)).convertToFormat(
                                                            r->page->previewArea()->imgView()->pixmap().toImage().format()));
    }
}

struct ImageCase {
    const char *file;
    QSize size;
};

TEST_F(ListPreview, ImagesAreDecodedWithinTheirLargestSide)
{
    // The longer side is limited to 512 and smaller pictures are not enlarged: 1600x1200 becomes
    // 512x384, 640x320 becomes 512x256, and 300x200 stays. justunder.jpg is one byte below the
    // size limit and must still be decoded, at its 64x48.
    const ImageCase cases[] = {
        {"photo.jpg", {512, 384}}, {"Upper.Jpg", {300, 200}}, {"pic.png", {200, 100}}, {"anim.gif", {1, 1}},
        {"scan.tiff", {512, 256}}, {"gone.png", {100, 50}}, {"justunder.jpg", {64, 48}},
    };
    for (const ImageCase &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(choose(QString::fromLatin1(c.file)));
        EXPECT_EQ(preview()->shown().pane, Pane::Image);
        EXPECT_TRUE(preview()->shown().namedImage.isEmpty());
        EXPECT_EQ(preview()->shown().image.size(), c.size);
        // A picture larger than the pane is scaled down to it, whatever size the divider gives it.
        const QSize room = r->page->previewArea()->imgView()->size();
        EXPECT_EQ(room, r->page->previewArea()->contentView()->size());
        const QSize decoded = c.size.boundedTo(QSize(4096, 4096));
        // A picture that fits in both directions is shown as decoded; otherwise it is scaled with
        // its proportions kept. In a pane of 400x400, 512x384 would become 400x300.
        EXPECT_EQ(r->page->previewArea()->imgView()->pixmap().size(),
                  decoded.width() <= room.width() && decoded.height() <= room.height()
                      ? decoded
                      : decoded.scaled(room, Qt::KeepAspectRatio));
        EXPECT_TRUE(visible(r->page->previewArea()->showimageView()));
    }
}

// A null text marks the case whose expected text is computed in the test.
struct TextCase {
    const char *file;
    const char *text;
};

TEST_F(ListPreview, TextsAreShownPlainWithTheirEncoding)
{
    // Html is shown as its source, tags included. wide.htm and big.htm differ in byte order and
    // must be told apart by their marks. A zip is shown as its member names, one on each line in
    // archive order.
    const TextCase cases[] = {
        {"page.html", "<p>Grüße aus der Datei</p>"},
        {"wide.htm", "<b>UTF-16 Text ä</b>"},
        {"big.htm", "Big endian text"},
        {"five.zip", "a.txt\nb.txt\ndir/c.txt\nd.bin\ne.txt"},
        {"oneline.html", nullptr},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(choose(QString::fromLatin1(c.file)));
        EXPECT_EQ(preview()->shown().pane, Pane::Text);
        // A line longer than the pane lays out cheaply is shown in pieces.
        const QString expected = c.text ? QString::fromUtf8(c.text)
                                        : QString(1000, u'h') + u'\n' + QString(1000, u'h') + u'\n' + QString(500, u'h');
        EXPECT_EQ(r->page->previewArea()->textView()->toPlainText(), expected);
        EXPECT_TRUE(visible(r->page->previewArea()->showTextView()));
        EXPECT_FALSE(visible(r->page->previewArea()->showimageView()));
    }
}

TEST_F(ListPreview, DocumentsAreDrawnAsAPageOfTheirText)
{
    // Only the text of a document survives: the bold control word of the rtf disappears and its
    // \par becomes a line break, as does the border between the two docx paragraphs. That text is
    // then drawn on a picture of 800x600.
    const TextCase cases[] = {
        {"note.rtf", "Hello RTF\nsecond line"},
        {"letter.docx", "First paragraph\nSecond paragraph"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(choose(QString::fromLatin1(c.file)));
        EXPECT_EQ(preview()->shown().pane, Pane::Image);
        EXPECT_EQ(preview()->shown().text, QString::fromUtf8(c.text));
        EXPECT_EQ(preview()->shown().image.size(), QSize(800, 600));
        EXPECT_EQ(r->page->previewArea()->imgView()->pixmap().size(), QSize(800, 600).scaled(r->page->previewArea()->imgView()->size(), Qt::KeepAspectRatio));
    }
}

TEST_F(ListPreview, PdfShowsOnlyItsFirstPage)
{
    ASSERT_TRUE(choose(QStringLiteral("three.pdf")));
    EXPECT_EQ(preview()->shown().pane, Pane::Pdf);
    EXPECT_TRUE(visible(r->page->previewArea()->showPdfView()));
    // The whole document is loaded with its three pages; single page mode and page 0, the first,
    // limit what is seen.
    EXPECT_EQ(r->page->previewArea()->pdfView()->shownDocument()->pageCount(), 3);
    EXPECT_EQ(r->page->previewArea()->pdfView()->pageMode(), QPdfView::PageMode::SinglePage);
    EXPECT_EQ(r->page->previewArea()->pdfView()->pageNavigator()->currentPage(), 0);
}

TEST_F(ListPreview, MovieShowsItsFirstFrameAndLength)
{
    ASSERT_TRUE(choose(kMovieName));
    EXPECT_EQ(preview()->shown().pane, Pane::Movie);
    EXPECT_TRUE(visible(r->page->previewArea()->showMovView()));
    // The frame keeps the size the movie was written with, and its 3 seconds are shown as minutes
    // and seconds.
    EXPECT_EQ(preview()->shown().movieFrame.size(), QSize(160, 120));
    EXPECT_EQ(preview()->shown().movieLength, QStringLiteral("00:03"));
}

TEST_F(ListPreview, CtgAndChoicesWhileLeavingChangeNothing)
{
    ASSERT_TRUE(choose(QStringLiteral("page.html")));
    // The choice itself succeeds, since the row is selected, but a ctg file leaves the preview of
    // page.html in place.
    ASSERT_TRUE(choose(QStringLiteral("card.ctg")));
    EXPECT_EQ(preview()->shown().pane, Pane::Text);
    EXPECT_TRUE(visible(r->page->previewArea()->showTextView()));

    // With this flag set the page must ignore a new selection in the table: both its item number
    // and the visible pane stay as they were.
    r->page->setBHomeBackFlag(true);
    const int before = r->page->listItemFlag();
    int row = -1;
    folderOf(r->tree()->content(), kPrefix + QStringLiteral("pic.png"), &row);
    r->page->theTableView->selectRow(row);
    EXPECT_EQ(r->page->listItemFlag(), before);
    EXPECT_TRUE(visible(r->page->previewArea()->showTextView()));
}

TEST_F(ListPreview, ALaterChoiceDropsTheSlowerPreview)
{
    int photo = -1;
    int png = -1;
    const SVScanInfoTreeNode *folder = folderOf(r->tree()->content(), kPrefix + QStringLiteral("photo.jpg"), &photo);
    // Both files must lie in the same folder, because the row is used in that folder's table. png
    // receives the row of justunder.jpg.
    ASSERT_EQ(folderOf(r->tree()->content(), kPrefix + QStringLiteral("justunder.jpg"), &png), folder);
    r->page->outlineView->setCurrentIndex(r->tree()->indexForNode(folder));
    r->page->theTableView->selectRow(png);        // over 1 MiB: decoded on the worker
    // Without a decode still running at this point, the next choice would have nothing to overtake
    // and the test would prove nothing.
    ASSERT_TRUE(preview()->isDecoding());
    ASSERT_TRUE(choose(QStringLiteral("pic.png")));
    const QDeadlineTimer deadline(30000);
    while (preview()->isDecoding() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The size tells whose result is shown: 200x100 is pic.png, while a late result of
    // justunder.jpg would be 64x48.
    EXPECT_EQ(preview()->shown().image.size(), QSize(200, 100));
}

} // namespace
