// A generated backup scanned through the real backup library: its camera roll shows as a grid
// of real thumbnails, and scrolling loads only the rows scrolled to.
#include "TestMedia.h"

#include "BackupBuilder.h"
#include "LibraryClient.h"

#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "platform/Bundle.h"
#include "platform/CustomParam.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "ui/ThumbnailImages.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Must stay large enough for the scroll step below: the test reads cell 120 * columns +
// THUM_PREVIEW_NUM, and a scroll bar clamps values beyond its range. At 1000 the file names still
// fit the four-digit pattern, IMG_0001 to IMG_1000.
constexpr int kPhotos = 1000;

// Writes beside the bundle directory, since cdUp() steps out of it first. The path comes back
// whether or not the image could be written.
QString saveRender(const QImage &image, const QString &name)
{
    QDir dir(QStringLiteral(SALVANE_BUILD_BUNDLE));
    dir.cdUp();
    dir.mkpath(QStringLiteral("thumbnail-renders"));
    const QString path = dir.filePath(QStringLiteral("thumbnail-renders/") + name);
    image.save(path);
    return path;
}

// Looks only at the root's direct children and returns the first match, or null when there is
// none. The tree keeps ownership, so the pointer must not outlive the node.
SVIphoneTreeNode *cameraRoll(SVIphoneTreeController &tree)
{
    for (const SVIphoneTreeNodePtr &category : tree.getRootNode()->children())
        if (category->TreeNodeType() == kKindCameraRoll)
            return category.get();
    return nullptr;
}
}

TEST(RealBackupGrid, CameraRollShowsRealThumbnailsAndScrollingLoadsTheVisibleRange)
{
    QTemporaryDir roots;
    ASSERT_TRUE(roots.isValid());
    {
        BackupBuilder b(roots.filePath(QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f9012345678")),
                        BackupBuilder::Index::Database);
        const QDateTime when(QDate(2013, 3, 2), QTime(10, 0), QTimeZone::utc());
        const BackupBuilder::Facts facts{"Grid Phone", "GRID1000", "iPhone5,2", "6.1.4", "11.0.4", when};
        b.writeInfo(facts);
        b.writeManifestPlist(false, facts);
        b.writeStatus("finished");
        for (int i = 0; i < kPhotos; ++i) {
            const QColor color = QColor::fromHsv((i * 47) % 360, 170, 210);
            b.addFile(QStringLiteral("CameraRollDomain"),
                      QStringLiteral("Media/DCIM/100APPLE/IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0')),
                      encodedImage(patternImage(320 + (i % 3) * 80, 240, color), "JPG"));
        }
        b.finish();
    }
    IiPhoneDevice *device = deviceBySerial(enumerateBackups(roots.path()), QStringLiteral("GRID1000"));
    ASSERT_NE(device, nullptr);
    const std::vector<IfileInfo *> records = scanBackup(device);
    ASSERT_EQ(records.size(), size_t(kPhotos));

    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    SVAppController app;
    app.setIScanFinish(true);
    QWidget parent;
    parent.resize(1000, 700);
    SVIphoneScanViewController page;
    page.showView(&parent);
    parent.show();
    SVIphoneTreeController &tree = *page.getiPhoneTreeController();
    for (IfileInfo *record : records)
        tree.addTreeNode(std::make_shared<CustomParam>(record));
    SVIphoneTreeNode *roll = cameraRoll(tree);
    ASSERT_NE(roll, nullptr);
    ASSERT_EQ(roll->fileChildren().size(), size_t(kPhotos));

    PageAccess::treeView(page)->selectionModel()->select(tree.indexForNode(roll),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const auto &cells = PageAccess::thumShowView(page)->viewNodes();
    ASSERT_EQ(cells.size(), size_t(kPhotos));
    const auto loaded = [&] {
        int count = 0;
        for (const auto &cell : cells)
            count += cell->isload() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(loaded(), PageAccess::THUM_PREVIEW_NUM(page));
    const QImage icon = ThumbnailImages::typeIcon(QStringLiteral("jpg"), QSize(80, 60));
    EXPECT_NE(cells[0]->image(), icon);
    EXPECT_EQ(cells[0]->image().height(), 78);
    EXPECT_EQ(cells[size_t(PageAccess::THUM_PREVIEW_NUM(page))]->image(), icon);
    QApplication::processEvents();
    saveRender(page.view()->grab().toImage(), QStringLiteral("camera-roll.png"));

    QScrollBar *bar = PageAccess::thumScrollView(page)->verticalScrollBar();
    const int columns = PageAccess::THUM_WIDTH_NUM(page);
    bar->setValue(150 * 120);
    const int first = 120 * columns;
    EXPECT_TRUE(cells[size_t(first)]->isload());
    EXPECT_FALSE(cells[size_t(first - 1)]->isload());
    EXPECT_TRUE(cells[size_t(first + PageAccess::THUM_PREVIEW_NUM(page) - 1)]->isload());
    EXPECT_FALSE(cells[size_t(first + PageAccess::THUM_PREVIEW_NUM(page))]->isload());
    EXPECT_EQ(loaded(), 2 * PageAccess::THUM_PREVIEW_NUM(page));
    QApplication::processEvents();
    saveRender(page.view()->grab().toImage(), QStringLiteral("camera-roll-scrolled.png"));
}
