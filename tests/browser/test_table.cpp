// The record tables' right-click protocol: the row under the pointer, the boxes around the rows
// the menu will act on, and which menu is asked for.
#include "BrowserHarness.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVContactNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/NotificationCenter.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

// Drives ListInfoTableView directly, without the browser page. RightClick fills a table with ten
// contacts, sends right clicks by row number and reads back the boxed runs, the row kept in
// SVAppController and the menu notification, which an observer records. A click on a highlighted
// row takes in the whole selection; a click on another row takes in that row alone.
TEST(RecordTable, ClickHeightGivesTheRow)
{
    ASSERT_EQ(ListInfoTableView::rowPitch(), 19);
    // A row owns its lower edge: heights 1 to 19 are row 0 and 20 to 38 row 1, as in (y - 1) / 19.
    // Height 0 lies above the first row and gives -1.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {19, 0}, {20, 1}, {38, 1}, {39, 2}, {57, 2}};
    for (const auto &[y, row] : cases)
        EXPECT_EQ(ListInfoTableView::rowAtClickHeight(y), row) << "y " << y;
}

class RightClick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundle.isValid());
        app = std::make_unique<SVAppController>();
        SVRecordNodeList records;
        for (int i = 0; i < 10; ++i)
            records.push_back(std::make_shared<SVContactNode>());
        model.setContent(records);
        table.setModel(&model);
        table.resize(400, 300);
        // The app keeps its own record count beside the model's, and a test can change one without
        // the other.
        app->setNTalbeViewCount(10);
        NotificationCenter &nc = NotificationCenter::defaultCenter();
        for (const char *name : {"IPHONE_SHOWMENU_FULL", "IPHONE_SHOWMENU_PART"})
            nc.addObserver(&observer, QString::fromLatin1(name), [this](const Notification &n) {
                posted.append(n.name);
                positions.append(n.userInfo.value(QStringLiteral("theEvent")).toPoint());
            });
    }
    void selectRows(std::initializer_list<int> rows)
    {
        table.clearSelection();
        for (const int row : rows)
            table.selectionModel()->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The first point picks the row: row 3 gives height 62, and 61 / 19 is 3. The second is handed
    // on as theEvent, the menu's position.
    void rightClickRow(int row) { table.rightMouseUp(QPoint(30, row * ListInfoTableView::rowPitch() + 5), QPoint(7, 9)); }

    BrowserBundle bundle;
    std::unique_ptr<SVAppController> app;
    SVRecordTableModel model{kKindContacts};
    ListInfoTableView table;
    QObject observer;
    QStringList posted;
    QList<QPoint> positions;
};

TEST_F(RightClick, HighlightedRowBoxesEveryRun)
{
    selectRows({2, 3, 5});
    rightClickRow(3);
    // Runs are pairs of first row and length: 2 and 3 join into {2, 2}, and 5 stands alone as {5,
    // 1}.
    EXPECT_EQ(table.boxedRuns(), (QList<QPair<int, int>>{{2, 2}, {5, 1}}));
    EXPECT_EQ(posted, QStringList{QStringLiteral("IPHONE_SHOWMENU_FULL")});
    EXPECT_EQ(positions.value(0), QPoint(7, 9));
    EXPECT_EQ(app->rightMenuRow(), 3);
}

TEST_F(RightClick, OtherRowBoxesItselfOnly)
{
    selectRows({2, 3, 5});
    rightClickRow(7);
    EXPECT_EQ(table.boxedRuns(), (QList<QPair<int, int>>{{7, 1}}));
    EXPECT_EQ(posted, QStringList{QStringLiteral("IPHONE_SHOWMENU_PART")});
    table.ClearBoxView();
    // With nothing highlighted the clicked row still gets its box and the PART menu.
    selectRows({});
    rightClickRow(0);
    EXPECT_EQ(table.boxedRuns(), (QList<QPair<int, int>>{{0, 1}}));
    EXPECT_EQ(posted.last(), QStringLiteral("IPHONE_SHOWMENU_PART"));
}

TEST_F(RightClick, BelowTheRecordsNothingIsPostedButTheRowIsKept)
{
    // The model still has ten rows; only the app's count makes row 6 lie below the records.
    app->setNTalbeViewCount(4);
    rightClickRow(6);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(table.boxedRuns().isEmpty());
    EXPECT_EQ(app->rightMenuRow(), 6);
}

TEST_F(RightClick, NextClickRemovesTheBoxes)
{
    selectRows({1});
    rightClickRow(1);
    ASSERT_FALSE(table.boxedRuns().isEmpty());
    // Row 1 is still highlighted, yet its box goes without a call to ClearBoxView.
    rightClickRow(8);
    EXPECT_EQ(table.boxedRuns(), (QList<QPair<int, int>>{{8, 1}}));
    table.ClearBoxView();
    EXPECT_TRUE(table.boxedRuns().isEmpty());
}

} // namespace
