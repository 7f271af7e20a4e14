// The scan-options window over the real disk engine: a raw scan of an image with planted
// files uses exactly the checked types and the chosen sector range, and a later scan from
// the disk page's own button uses every type and the whole device again.
#include "DiskPageHarness.h"

#include "tests/carve/planted_files.h"

#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"
#include "disk/SVFileInfoController.h"
#include "disk/SVFileTypeOutline.h"
#include "disk/SVFilterOptWindowController.h"
#include "platform/Bundle.h"
#include "platform/Panels.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// The first sector of a file in the image and its exact contents. writeImage counts 512 bytes to a
// sector, so sector 2000 lies at byte 1,024,000.
struct Planted {
    int64_t sector;
    QByteArray bytes;
};

// The digest stands for the contents in the multisets compared below, so a mismatch prints short
// hex strings instead of whole files.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Zeros with the files written at their sectors.
bool writeImage(const QString &path, int64_t sectors, const std::vector<Planted> &files)
{
    QFile image(path);
    // resize() before the writes gives the image its full size and zero-fills it, so the gaps
    // between the files hold no leftover data.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(sectors * 512))
        return false;
    for (const Planted &f : files)
        if (!image.seek(f.sector * 512) || image.write(f.bytes) != f.bytes.size())
            return false;
    return true;
}

QByteArray readFound(IScanOperator *scan, IFileInfo *file)
{
    // A failed open or read gives an empty array. Its digest matches no planted file, so the
    // failure shows up in the comparison.
    IFileAccess *access = nullptr;
    if (scan->OpenFile(file, &access) != 0 || !access)
        return {};
    QByteArray all;
    std::vector<char> chunk(512 * 1024);
    // The starting 1 just lets the loop begin; a read that yields zero bytes ends it. The offset
    // is the number of bytes held so far, so a short read continues right after its last byte.
    for (uint32_t got = 1; got > 0;) {
        if (access->ReadData(chunk.data(), uint32_t(chunk.size()), uint64_t(all.size()), &got) != 0)
            return {};
        all.append(chunk.data(), got);
    }
    return all;
}

class OptionsScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each half of the image holds one JPEG, one PNG and one PDF: three files before sector
        // 16384 and three after it. The last one starts at 28000, exactly where the range of the
        // second scan ends.
        files = {{2000, makeJpeg(1)}, {6000, makePng(2)}, {10000, makePdf(3)},
                 {20000, makePng(4)}, {24000, makePdf(5)}, {28000, makeJpeg(6)}};
        image = dir.filePath(QStringLiteral("planted.img"));
        ASSERT_TRUE(writeImage(image, kSectors, files));
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        qputenv("SALVANE_DISK_IMAGES", image.toUtf8());
        // A window request runs inWindow, which plays the user while the window is open; its 1
        // starts the scan and its 0 cancels. Other panels are kept as alerts and answered with 0.
        Panels::setResponder([this](const PanelRequest &request) -> QVariant {
            if (request.kind != PanelRequest::Window) {
                alerts.push_back(request.message);
                return 0;
            }
            return inWindow ? inWindow() : 0;
        });
        p = std::make_unique<PageApp>();
        page = p->choose(1);
        // The image is recognised as a device of kind 2 that carries its file name. Without a
        // match index stays -1 and SetUp stops at the assertion below.
        for (int i = 0; i < p->app->deviceNum(); ++i) {
            IDevice *device = p->app->GetPDeviceEnt(i);
            if (device && device->GetDeviceKind() == 2 && QString::fromUtf8(device->GetDriveName()) == QFileInfo(image).fileName())
                index = i;
        }
        ASSERT_GE(index, 0) << "the engine lists the image";
        // The selection is set directly rather than through a row of the list, so the scans depend
        // on the index found above and not on the row order.
        page->setCurrentSelectDriveNo(index);
        page->setCurrentNodeStringName(QStringLiteral("planted"));
    }
    void TearDown() override
    {
        // The app goes first, while the responder, the variable and the bundle root it was started
        // with are still in place.
        p.reset();
        Panels::setResponder(nullptr);
        qunsetenv("SALVANE_DISK_IMAGES");
        Bundle::setRootPath({});
    }

    // What the scan just run found: the digests of the bytes read back through the engine.
    std::multiset<QByteArray> scanned(size_t before)
    {
        EXPECT_EQ(p->app->currentPage(), Page::Results) << "the scan started";
        EXPECT_TRUE(waitUntil([this] { return !p->app->hasRunningWorker() && p->app->bScanFinish(); }));
        std::multiset<QByteArray> out;
        for (size_t i = before; i < HandleArray.size(); ++i)
            out.insert(sha(readFound(p->app->GetScanOperate(), static_cast<IFileInfo *>(HandleArray[i]->param))));
        return out;
    }
    std::multiset<QByteArray> planted(const std::function<bool(const Planted &)> &which) const
    {
        std::multiset<QByteArray> out;
        for (const Planted &f : files)
            if (which(f))
                out.insert(sha(f.bytes));
        return out;
    }
    SVFilterOptWindowController *options() const { return page->GetFilterOptWindowController(); }

    static constexpr int64_t kSectors = 32768;
    QTemporaryDir dir;
    QString image;
    std::vector<Planted> files;
    std::vector<QString> alerts;
    std::function<int()> inWindow;
    std::unique_ptr<PageApp> p;
    SVDiskViewController *page = nullptr;
    int index = -1;
};

TEST_F(OptionsScan, CheckedTypesAndTheRangeServeOneScanAndAPlainScanFindsEverything)
{
    // Only PNG.
    inWindow = [this] {
        // The types start out checked, so one click on each group clears them all, and the click
        // on the PNG leaf then checks that type alone.
        SVFileInfoController *types = options()->GetFileInfoController();
        for (const SVFileInfoNode::Ptr &group : types->rootNodes())
            types->clickStateIcon(group.get());
        for (const SVFileInfoNode::Ptr &leaf : types->AllArray)
            if (leaf->fileSuffix() == QStringLiteral("PNG"))
                types->clickTypeIcon(leaf.get());
        // Start Scan counts the rows on show: the partly checked Image group is opened.
        EXPECT_FALSE(options()->scanButton->isEnabled());
        options()->outline()->view()->expand(types->indexFor(types->rootNodes()[0].get()));
        EXPECT_TRUE(options()->scanButton->isEnabled());
        EXPECT_EQ(options()->partitionLength, kSectors);
        EXPECT_EQ(options()->partitionName->text(), QStringLiteral("planted"));
        return 1;
    };
    size_t before = HandleArray.size();
    // A cancelled window also returns 0, as the third part shows, so it is scanned() that proves
    // the start.
    ASSERT_EQ(page->showFilterOptWindow(), 0);
    EXPECT_FALSE(options()->scanParamFlag);
    // PNG files begin with byte 0x89 and "PNG"; the hex escape ends at P, which is not a hex
    // digit. The files at sectors 6000 and 20000 are expected.
    EXPECT_EQ(scanned(before), planted([](const Planted &f) { return f.bytes.startsWith("\x89PNG"); }));

    // Every type, from the middle of the image to sector 28000 (the end is exclusive).
    inWindow = [this] {
        options()->startSectorText->setText(QStringLiteral("16384"));
        // setText() does not emit textEdited, so the signal is sent by hand to act as typing.
        emit options()->startSectorText->textEdited(QStringLiteral("16384"));
        options()->endSectorText->setText(QStringLiteral("28000"));
        emit options()->endSectorText->textEdited(QStringLiteral("28000"));
        EXPECT_EQ(options()->startScanSector, 16384);
        EXPECT_EQ(options()->endScanSector, 28000);
        return 1;
    };
    before = HandleArray.size();
    ASSERT_EQ(page->showFilterOptWindow(), 0);
    // The files at 20000 and 24000 are expected. They are a PNG and a PDF, so the PNG-only choice
    // of the first scan must be gone.
    EXPECT_EQ(scanned(before), planted([](const Planted &f) { return f.sector >= 16384 && f.sector < 28000; }));

    // Cancel after narrowing both, then the page's own scan: every type, the whole image.
    inWindow = [this] {
        options()->GetFileInfoController()->clickStateIcon(options()->GetFileInfoController()->rootNodes()[0].get());
        // 32768 sectors over 500 pixels truncate to 65 per pixel, so this would end the range at
        // sector 6500 if it outlived the cancel.
        options()->handlesMoved(0, 100);
        return 0;
    };
    ASSERT_EQ(page->showFilterOptWindow(), 0);
    before = HandleArray.size();
    page->actScan();
    EXPECT_EQ(scanned(before), planted([](const Planted &) { return true; }));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(alerts.empty()) << alerts.front().toStdString();
}

} // namespace
