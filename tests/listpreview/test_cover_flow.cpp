// The cover flow: items per entry, batches, one-item folders, thresholds and the list link.
#include "ResultsHarness.h"
#include "TestMedia.h"
#include "ZipWriter.h"

#include "disk/SVCoverFlow.h"
#include "disk/SVCoverFlowRender.h"
#include "disk/SVRightTableController.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVCoverFlowView.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The expected picture of an item that shows a bundle image. It goes through ImageResizeTo with
// 80x60 before it is compared; the Log item is compared without this step.
QImage named(const char *name)
{
    return ImageResizeTo::resizeTo(Bundle::imageNamed(QLatin1String(name)), QSize(80, 60));
}

class CoverFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent.resize(896, 586);
        r.page->showView(&parent);
        r.page->changeToFindView();
    }
    // Chooses the folder while the list is still shown, then presses button 2, which switches to
    // the flow. Button 1 leads back to the list.
    void enter(const QString &folder)
    {
        choose(folder);
        r.page->segmentControl->button(2)->click();
    }
    void choose(const QString &folder)
    {
        r.page->outlineView->setCurrentIndex(r.tree()->indexForNode(findFolder(r.tree()->content(), folder)));
    }
    SVCoverFlow *flow() const { return r.page->coverFlow(); }
    // One flag for each item in flow order, true while the item has only an icon. A named picture
    // such as sizeBig counts as loaded, so its flag is false.
    std::vector<bool> icons() const
    {
        std::vector<bool> out;
        for (const IKBBrowserItem &item : flow()->browserData())
            out.push_back(item.isIcon());
        return out;
    }
    size_t iconCount() const
    {
        const auto all = icons();
        return size_t(std::count(all.begin(), all.end(), true));
    }

    // Declared before parent, so parent is destroyed first and the application after it.
    ResultsApp r{0};
    QWidget parent;
};

// The range is a start and a length. The first batch (0, 25) loads items 0 to 24 and leaves 5 of
// the 30 as icons. Choosing 28 moves it to (5, 25), items 5 to 29, so that it ends at the last
// item; no icon is left, because items 0 to 4 keep the pictures they had.
TEST_F(CoverFlow, ThirtyPhotosLoadTwentyFiveThenTheRangeAroundTheChoice)
{
    for (int i = 0; i < 30; ++i)
        r.place(L"/Vol/photos/p" + std::to_wstring(100 + i) + L".jpg", 1, 5000);
    enter(QStringLiteral("photos"));
    ASSERT_EQ(flow()->browserData().size(), 30u);
    EXPECT_EQ(flow()->loadImageNum(), 25);
    EXPECT_EQ(flow()->theRange(), qMakePair(0, 25));
    EXPECT_EQ(iconCount(), 5u);
    EXPECT_FALSE(flow()->browserData()[24].isIcon());
    EXPECT_TRUE(flow()->browserData()[25].isIcon());
    EXPECT_EQ(flow()->browserData()[3].imageTitle(), QStringLiteral("p103.jpg"));

    // The choice is made in two steps here: first the view's selection, then the call that tells
    // the page about it.
    flow()->view()->setSelectedIndex(28);
    r.page->imageFlowDidSelectItemAtIndex(28);
    EXPECT_EQ(r.page->itemIndex(), 28);
    EXPECT_EQ(r.page->theTableView->currentIndex().row(), 28);
    EXPECT_EQ(flow()->theRange(), qMakePair(5, 25));
    EXPECT_EQ(iconCount(), 0u);
    EXPECT_FALSE(r.page->bChange());

    // Back to the list: the chosen item is the highlighted row.
    r.page->segmentControl->button(1)->click();
    // Leaving the flow empties its items, but the page keeps the number of the chosen one for the
    // list.
    EXPECT_TRUE(flow()->browserData().empty());
    EXPECT_EQ(r.page->listItemFlag(), 28);
}

// Checks the link both ways: a key sent to the flow moves the table's row, and a row selected in
// the table moves the flow.
TEST_F(CoverFlow, KeysAndTheListChooseItems)
{
    for (int i = 0; i < 5; ++i)
        r.place(L"/Vol/few/f" + std::to_wstring(i) + L".png", 1, 100);
    enter(QStringLiteral("few"));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(flow()->view(), &right);
    EXPECT_EQ(r.page->itemIndex(), 1);
    EXPECT_EQ(r.page->theTableView->currentIndex().row(), 1);
    r.page->theTableView->selectRow(3);
    EXPECT_EQ(flow()->view()->selectedIndex(), 3);
    EXPECT_EQ(r.page->itemIndex(), 3);
}

// The only file lies in a subfolder and does not count for the folder itself. The flow then holds
// one untitled item with the Log picture in place of an empty list.
TEST_F(CoverFlow, AFolderWithoutFilesShowsTheLogItem)
{
    r.place(L"/Vol/empty/sub/x.jpg", 1, 100);
    enter(QStringLiteral("empty"));
    ASSERT_EQ(flow()->browserData().size(), 1u);
    EXPECT_TRUE(flow()->browserData()[0].isIcon());
    EXPECT_TRUE(flow()->browserData()[0].imageTitle().isEmpty());
    EXPECT_EQ(flow()->browserData()[0].image(), Bundle::imageNamed(QStringLiteral("Log")));
}

// In such a folder a batch is one item. Choosing 2 loads that item alone: item 0 stays loaded and
// item 1, which was passed over, is still an icon.
TEST_F(CoverFlow, OneItemFoldersLoadOnlyTheChosenItem)
{
    for (int i = 0; i < 4; ++i)
        r.place(L"/Vol/Document/pdf/d" + std::to_wstring(i) + L".pdf", 1, 100);
    enter(QStringLiteral("pdf"));
    EXPECT_TRUE(flow()->isBigPic());
    EXPECT_EQ(flow()->loadImageNum(), 1);
    EXPECT_EQ(icons(), std::vector<bool>({false, true, true, true}));
    flow()->view()->setSelectedIndex(2);
    r.page->imageFlowDidSelectItemAtIndex(2);
    EXPECT_EQ(icons(), std::vector<bool>({false, true, false, true}));
}

TEST_F(CoverFlow, SizesAtTheThresholdsAndKindsThatKeepTheirIcon)
{
    // The limit belongs to the kind and is inclusive: 10485760 bytes (10 MiB) is too big for a
    // pdf, and one byte less is not. A jpg of that size is still tried and reaches its limit at
    // 26214400 (25 MiB). A null image marks the kinds that must keep their icon.
    const struct { const wchar_t *name; uint64_t size; const char *image; } cases[] = {
        {L"a.pdf", 10485760, "sizeBig"},  {L"b.pdf", 10485759, "NoPreview"}, {L"c.jpg", 10485760, "NoPreview"},
        {L"d.jpg", 26214400, "sizeBig"},  {L"e.zip", 10485760, "sizeBig"},   {L"f.htm", 10485760, "sizeBig"},
        {L"g.xlsx", 10485760, "sizeBig"}, {L"h.dwg", 10, nullptr},          {L"i.arw", 10, nullptr},
        {L"j.mov", 10, nullptr},          {L"k.doc", 10, nullptr},           {L"l.numbers", 10, nullptr},
    };
    for (const auto &c : cases)
        r.place(std::wstring(L"/Vol/mixed/") + c.name, 1, c.size);
    enter(QStringLiteral("mixed"));
    ASSERT_EQ(flow()->browserData().size(), std::size(cases));
    const SVScanInfoListNodeList &list = r.page->rightTableController()->content();
    for (size_t i = 0; i < list.size(); ++i) {
        const QString name = list[i]->nodeName();
        SCOPED_TRACE(name.toStdString());
        // The list may be in another order than the table of cases, so the case is found by name.
        // The list and the flow share their index.
        const auto *c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const auto &each) { return QString::fromWCharArray(each.name) == name; });
        const IKBBrowserItem &item = flow()->browserData()[i];
        EXPECT_EQ(item.isIcon(), c->image == nullptr);
        if (c->image) {
            EXPECT_EQ(item.image(), named(c->image));
        }
    }
}

TEST(CoverFlowRender, LargeRendersAreStoredSmallAndPhotosKeepTheirSize)
{
    // A render over 100 on its longer side is reduced to 100 with its proportions kept: 612x792
    // becomes 77x100, since 612 * 100 / 792 is 77.3. Photos are stored as they come, and sizes
    // already within 100 stay unchanged.
    const struct { QSize size; bool photo; QSize stored; } cases[] = {
        {{612, 792}, false, {77, 100}}, {{792, 612}, false, {100, 77}}, {{612, 792}, true, {612, 792}},
        {{80, 60}, false, {80, 60}},    {{100, 71}, false, {100, 71}},  {{100, 70}, false, {100, 70}},
    };
    for (const auto &c : cases) {
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_EQ(SVCoverFlowRender::itemImage(image, c.photo).size(), c.stored) << c.size.width() << "x" << c.size.height();
    }
}

// A page of 612x792 points without margins, which gives the 77x100 picture expected below. The
// painter must end before the bytes are returned, because that completes the document.
QByteArray letterPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Letter"));
    painter.end();
    return bytes;
}

TEST(CoverFlowRender, EachRendererGivesItsPictureOrItsFailure)
{
    using R = SVCoverFlowRender::Renderer;
    using O = SVCoverFlowRender::Picture::Outcome;
    // A damaged photo keeps its icon, while the other renderers answer unusable content with
    // NoPreview. The photo of 800x600 comes back within 512 on its longer side, as 512x384. The
    // empty html has a byte order mark and no text. An empty size means that no image is expected.
    const struct { const char *what; R renderer; QByteArray bytes; O outcome; QSize size; } cases[] = {
        {"photo", R::Image, encodedImage(patternImage(800, 600, Qt::red), "JPEG"), O::Picture, {512, 384}},
        {"damaged photo", R::Image, QByteArray("\xFF\xD8garbage"), O::KeepIcon, {}},
        {"letter pdf", R::Pdf, letterPdf(), O::Picture, {77, 100}},
        {"damaged pdf", R::Pdf, QByteArray("%PDF-1.4 broken"), O::NoPreview, {}},
        {"html", R::Html, QByteArray("<p>text</p>"), O::Picture, {100, 66}},
        {"empty html", R::Html, QByteArray("\xEF\xBB\xBF"), O::NoPreview, {}},
        {"zip", R::Zip, makeZip({{"a.txt", "a"}}, true), O::Picture, {100, 66}},
        {"empty zip", R::Zip, makeZip({}, false), O::NoPreview, {}},
        {"spreadsheet", R::Office, QByteArray("PK not read"), O::NoPreview, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SVCoverFlowRender::Picture picture = SVCoverFlowRender::render(c.renderer, c.bytes, QStringLiteral("xlsx"));
        EXPECT_EQ(picture.outcome, c.outcome);
        EXPECT_EQ(picture.image.isNull(), c.size.isEmpty());
        if (!c.size.isEmpty()) {
            EXPECT_EQ(picture.image.size(), c.size);
        }
    }
}

TEST(CoverFlowBatch, NumberedRangeFoldersStandForTheirParent)
{
    SVScanInfoTreeNode parent;
    parent.setNodeName(QStringLiteral("jpg"));
    // The second name is the one that must decide. 12-40 and the bare 7 give way to the parent's
    // jpg, but 0-11 stands for itself although it is a range too, and so does an ordinary name.
    const struct { const char *name; const char *decides; } cases[] = {
        {"12-40", "jpg"}, {"0-11", "0-11"}, {"photos", "photos"}, {"7", "jpg"},
    };
    for (const auto &c : cases) {
        SVScanInfoTreeNode folder;
        folder.setNodeName(QLatin1String(c.name));
        folder.setParent(&parent);
        EXPECT_EQ(SVCoverFlow::batchFolderName(&folder), QLatin1String(c.decides)) << c.name;
    }
}
}
