// The backup browser's thumbnail grid with a few thousand photos on a real X server: views
// exist only for the cells in sight, counted as the grid makes them, and every behaviour of the
// grid still covers the whole category.
#include "TestMedia.h"
#include "XServer.h"

#include "app/SVAppController.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVIphoneTreeController.h"
#include "backup/SVIphoneTreeNode.h"
#include "platform/Bundle.h"
#include "ui/SVImageAndTextCell.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumNodeView.h"
#include "ui/SVThumShowView.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPhotos = 3000;
// A screen of 5 x 4 cells with two rows of margin above and below, and the rows cut by the
// edges: far below one view per record.
constexpr int kMostViews = 60;

// Counts the views the grid makes: each arrives as a new child.
class ChildCounter : public QObject
{
public:
    int made = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++made;
        return QObject::eventFilter(watched, event);
    }
};

class XGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!xServerAvailable())
            GTEST_SKIP() << "no Xvfb: the grid is tested on a real X server only";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        app = std::make_unique<SVAppController>();
        app->setIScanFinish(true);
        for (int i = 0; i < 5; ++i) {
            photos << dir.filePath(QString::number(i));
            ASSERT_TRUE(patternImage(320, 240, QColor::fromHsv(i * 60, 160, 200)).save(photos.back(), "JPG"));
        }
        window.resize(1100, 750);
        page.showView(&window);
        window.show();
        for (int i = 0; i < 500 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(window.windowHandle()->isExposed());
        PageAccess::thumShowView(page)->installEventFilter(&counter);

        category = std::make_shared<SVIphoneTreeNode>();
        category->setTreeNodeType(kKindCameraRoll);
        category->setNodeName(QStringLiteral("Camera Roll"));
        for (int i = 0; i < kPhotos; ++i) {
            auto film = std::make_shared<SVFilmNode>();
            film->setFilmName(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            film->setFilmPath(photos[i % photos.size()]);
            film->setSize(QFileInfo(photos[i % photos.size()]).size());
            film->setPParentNode(category.get());
            category->addFileChildren(film);
        }
        page.getiPhoneTreeController()->addTreeNodeBySearch(category);
        PageAccess::setScanFinish(page, true);
        const QModelIndex index = page.getiPhoneTreeController()->indexForNode(category.get());
        PageAccess::treeView(page)->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }

    const std::vector<std::unique_ptr<SVThumNodeView>> &cells() const { return PageAccess::thumShowView(page)->viewNodes(); }
    SVFilmNode *film(size_t i) const { return static_cast<SVFilmNode *>(category->fileChildren()[i].get()); }
    QScrollBar *bar() const { return PageAccess::thumScrollView(page)->verticalScrollBar(); }

    // The viewport in the grid's coordinates.
    QRect viewportInGrid() const
    {
        const QWidget *viewport = PageAccess::thumScrollView(page)->viewport();
        return QRect(PageAccess::thumShowView(page)->mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))), viewport->size());
    }

    // Every cell the viewport shows has a view at its frame; the views are far fewer than the cells.
    void expectViewsForTheCellsInSight() const
    {
        const QRect sight = viewportInGrid();
        int inSight = 0;
        int withView = 0;
        for (size_t i = 0; i < cells().size(); ++i) {
            const SVThumNodeView &cell = *cells()[i];
            withView += cell.rootView() ? 1 : 0;
            if (!cell.frame().intersects(sight))
                continue;
            ++inSight;
            ASSERT_TRUE(cell.rootView()) << i;
            EXPECT_EQ(cell.rootView()->geometry(), cell.frame()) << i;
            EXPECT_TRUE(cell.rootView()->isVisible()) << i;
            EXPECT_EQ(cell.rootView()->Value(), cell.Value()) << i;
            EXPECT_EQ(cell.titleBox()->isChecked(), cell.isChecked()) << i;
        }
        EXPECT_GE(inSight, 20);
        EXPECT_LE(withView, kMostViews);
    }

    QTemporaryDir dir;
    QStringList photos;
    std::unique_ptr<SVAppController> app;
    QWidget window;
    SVIphoneScanViewController page;
    ChildCounter counter;
    std::shared_ptr<SVIphoneTreeNode> category;
};

} // namespace

TEST_F(XGrid, OnlyTheCellsInSightHaveViewsReusedWhileScrolling)
{
    ASSERT_EQ(cells().size(), size_t(kPhotos));
    expectViewsForTheCellsInSight();
    const int madeToShow = counter.made;
    EXPECT_GT(madeToShow, 0);
    EXPECT_LE(madeToShow, kMostViews);
    EXPECT_FALSE(cells().back()->rootView());

    const int screen = PageAccess::thumScrollView(page)->viewport()->height();
    while (bar()->value() < bar()->maximum()) {
        bar()->setValue(bar()->value() + screen);
        QApplication::processEvents();
    }
    expectViewsForTheCellsInSight();
    EXPECT_TRUE(cells().back()->rootView());
    EXPECT_FALSE(cells().front()->rootView());
    EXPECT_LE(counter.made, kMostViews);                 // the views were handed on
    EXPECT_TRUE(cells().back()->isload());               // the last screen's thumbnails came too

    // Back at the top, with a full pool: not one view more.
    const int madeAtTheEnd = counter.made;
    bar()->setValue(0);
    QApplication::processEvents();
    expectViewsForTheCellsInSight();
    EXPECT_EQ(counter.made, madeAtTheEnd);
}

TEST_F(XGrid, ChecksMarksAndKeysCoverTheWholeCategory)
{
    // The category's box checks every record and every cell, in sight or not.
    bSelected = true;
    page.outlineViewSetObjectValue(category.get(), QStringLiteral("nodeName"));
    EXPECT_EQ(category->isSelected(), 2);
    for (size_t i : {size_t(0), size_t(kPhotos / 2), size_t(kPhotos - 1)}) {
        EXPECT_EQ(film(i)->isSelect(), 2) << i;
        EXPECT_TRUE(cells()[i]->isChecked()) << i;
    }
    expectViewsForTheCellsInSight();

    // A click on the first cell highlights and marks it alone; its box unchecks its record.
    SVPreGroudView *first = cells()[0]->rootView();
    ASSERT_TRUE(first);
    const QPoint inFirst(70, 60);
    QMouseEvent press(QEvent::MouseButtonPress, inFirst, first->mapToGlobal(inFirst), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(first, &press);
    EXPECT_TRUE(cells()[0]->Value());
    EXPECT_EQ(film(0)->bMarked(), 1);
    EXPECT_EQ(film(1)->bMarked(), 0);
    cells()[0]->titleBox()->click();
    EXPECT_EQ(film(0)->isSelect(), 0);
    EXPECT_EQ(film(1)->isSelect(), 2);
    EXPECT_EQ(category->isSelected(), 1);

    // Down moves the highlight a row down, scrolling when it leaves the view; the cell under
    // the cursor has a view wherever the scroll went.
    const int columns = PageAccess::THUM_WIDTH_NUM(page);
    for (int row = 1; row < 12; ++row) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::KeypadModifier);
        QApplication::sendEvent(PageAccess::thumShowView(page), &down);
        QApplication::processEvents();
        const SVThumNodeView &cell = *cells()[size_t(row * columns)];
        EXPECT_TRUE(cell.Value()) << row;
        ASSERT_TRUE(cell.rootView()) << row;
        EXPECT_TRUE(cell.rootView()->Value()) << row;
    }
    EXPECT_GT(bar()->value(), 0);
    expectViewsForTheCellsInSight();

    // Ctrl+A highlights every cell and marks every record; the menu's Unselect All unchecks them.
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QApplication::sendEvent(PageAccess::thumShowView(page), &all);
    EXPECT_TRUE(cells().back()->Value());
    EXPECT_EQ(film(kPhotos - 1)->bMarked(), 1);
    cells()[size_t(11 * columns)]->UnSelectedAll();
    for (size_t i : {size_t(1), size_t(kPhotos - 1)}) {
        EXPECT_EQ(film(i)->isSelect(), 0) << i;
        EXPECT_FALSE(cells()[i]->isChecked()) << i;
    }
    EXPECT_EQ(category->isSelected(), 0);
    expectViewsForTheCellsInSight();
}
