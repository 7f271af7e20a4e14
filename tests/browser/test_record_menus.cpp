// The record tables' context menus: which menu a right click opens, which items it enables in
// each state of the scan, and what the check and recovery commands do.
#include "BrowserPage.h"

#include "backup/ListInfoTableView.h"
#include "backup/SVBaseNode.h"
#include "backup/SVContactNode.h"
#include "backup/SVRecordTableModel.h"
#include "platform/Localization.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

namespace {

class RecordMenus : public BrowserPage
{
protected:
    void fileContacts(int count)
    {
        for (int i = 0; i < count; ++i)
            contact(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')).toStdWString());
    }
    void showContacts()
    {
        select(category(kKindContacts));
        table = PageAccess::contactTableView(*page);
        ASSERT_EQ(page->GetCurrentTablew(), table);
    }
    void selectRows(std::initializer_list<int> rows)
    {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(PageAccess::contactController(*page)->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void rightClick(int row) { table->rightMouseUp(QPoint(30, row * ListInfoTableView::rowPitch() + 5), QPoint(40, 40)); }
    // The item of a menu by its title key.
    QAction *item(QMenu *menu, const char *key) const
    {
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->text() == L(key))
                return action;
        ADD_FAILURE() << "no item " << key;
        return nullptr;
    }
    uint8_t checkOf(int row) const
    {
        return static_cast<const SVBaseNode &>(*category(kKindContacts)->fileChildren()[size_t(row)]).isSelected();
    }
    std::vector<int> checkedRows() const
    {
        std::vector<int> rows;
        const SVRecordNodeList &records = category(kKindContacts)->fileChildren();
        for (int i = 0; i < int(records.size()); ++i)
            if (checkOf(i))
                rows.push_back(i);
        return rows;
    }
    void closeMenus()
    {
        PageAccess::PartMenu(*page)->hide();
        PageAccess::FullMenu(*page)->hide();
    }

    ListInfoTableView *table = nullptr;
};

TEST_F(RecordMenus, RightClickInsideTheHighlightOpensTheFullMenuOutsideThePartMenu)
{
    fileContacts(10);
    finish();
    showContacts();
    selectRows({2, 3});
    rightClick(3);
    EXPECT_TRUE(PageAccess::FullMenu(*page)->isVisible());
    EXPECT_FALSE(PageAccess::PartMenu(*page)->isVisible());
    closeMenus();
    rightClick(7);
    EXPECT_TRUE(PageAccess::PartMenu(*page)->isVisible());
    EXPECT_FALSE(PageAccess::FullMenu(*page)->isVisible());
    EXPECT_EQ(table->boxedRuns(), (QList<QPair<int, int>>{{7, 1}}));
    closeMenus();

    const QStringList part{L("PartMenu1"), L("PartMenu2"), L("PartMenu3")};
    const QStringList full{L("FullMenu1"), L("FullMenu2"), L("FullMenu3"), L("FullMenu4"), L("FullMenu5"), L("FullMenu6")};
    QStringList titles;
    for (QAction *action : PageAccess::PartMenu(*page)->actions())
        if (!action->isSeparator())
            titles << action->text();
    EXPECT_EQ(titles, part);
    titles.clear();
    for (QAction *action : PageAccess::FullMenu(*page)->actions())
        if (!action->isSeparator())
            titles << action->text();
    EXPECT_EQ(titles, full);
    EXPECT_EQ(PageAccess::pMenuItemRecoverChecked(*page), item(PageAccess::FullMenu(*page), "FullMenu1"));
}

TEST_F(RecordMenus, ItemsAreEnabledOnlyOnceTheScanHasEndedOrIsPaused)
{
    fileContacts(4);
    showContacts();
    static_cast<SVBaseNode &>(*category(kKindContacts)->fileChildren()[2]).setIsSelected(1);
    struct State {
        const char *name;
        bool iScanFinish;
        bool checked;
        bool items;
        bool recoverChecked;
    };
    const State states[] = {
        {"running", false, true, false, false},  // the scan thread still files records
        {"paused", true, true, true, true},
        {"paused, nothing checked", true, false, true, false},
        {"finished", true, true, true, true},
    };
    for (const State &state : states) {
        if (QLatin1String(state.name) == QLatin1String("finished")) {
            finish();
            showContacts();
        }
        browser->app->setIScanFinish(state.iScanFinish);
        static_cast<SVBaseNode &>(*category(kKindContacts)->fileChildren()[2]).setIsSelected(state.checked ? 1 : 0);
        selectRows({0, 1});
        rightClick(0);
        for (QAction *action : PageAccess::FullMenu(*page)->actions())
            if (action != PageAccess::pMenuItemRecoverChecked(*page) && !action->isSeparator()) {
                EXPECT_EQ(action->isEnabled(), state.items) << state.name << " " << action->text().toStdString();
            }
        EXPECT_EQ(PageAccess::pMenuItemRecoverChecked(*page)->isEnabled(), state.recoverChecked) << state.name;
        closeMenus();
        rightClick(3);
        for (QAction *action : PageAccess::PartMenu(*page)->actions())
            EXPECT_EQ(action->isEnabled(), state.items) << state.name << " " << action->text().toStdString();
        closeMenus();
    }
}

TEST_F(RecordMenus, CheckHighlightedChecksExactlyThoseRows)
{
    fileContacts(10);
    finish();
    showContacts();
    selectRows({2, 5, 7});
    rightClick(5);
    item(PageAccess::FullMenu(*page), "FullMenu3")->trigger();
    EXPECT_EQ(checkedRows(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(category(kKindContacts)->isSelected(), 1) << "partly checked";
    EXPECT_EQ(page->selectFilesNum(), 3);
    EXPECT_TRUE(PageAccess::IphontSelectedFilesInfo(*page)->text().startsWith(QStringLiteral("You select"))) << "status line";
    EXPECT_EQ(PageAccess::contactController(*page)->data(PageAccess::contactController(*page)->index(5, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(table->boxedRuns().isEmpty()) << "the row frames go";

    rightClick(7);
    item(PageAccess::FullMenu(*page), "FullMenu4")->trigger();
    EXPECT_TRUE(checkedRows().empty());
    closeMenus();

    selectRows({0});
    rightClick(4);
    item(PageAccess::PartMenu(*page), "PartMenu2")->trigger();
    EXPECT_EQ(checkedRows(), std::vector<int>{4}) << "the clicked row, not the highlighted one";
    rightClick(4);
    item(PageAccess::PartMenu(*page), "PartMenu3")->trigger();
    EXPECT_TRUE(checkedRows().empty());
}

TEST_F(RecordMenus, UncheckAllReachesRowsOutOfViewAndLeavesOtherCategories)
{
    fileContacts(60);
    file_(record(kRecordCall));
    file_(record(kRecordCall));
    finish();
    clickCheck(tree->getRootNode().get());
    showContacts();
    table->resize(300, 120);
    ASSERT_EQ(checkedRows().size(), 60u);
    selectRows({0});
    rightClick(0);
    item(PageAccess::FullMenu(*page), "FullMenu6")->trigger();
    EXPECT_TRUE(checkedRows().empty());
    EXPECT_EQ(category(kKindContacts)->isSelected(), 0);
    for (const SVRecordNodePtr &call : category(kKindCallHistory)->fileChildren())
        EXPECT_NE(static_cast<const SVBaseNode &>(*call).isSelected(), 0);
    EXPECT_EQ(tree->getRootNode()->isSelected(), 1);

    rightClick(0);
    item(PageAccess::FullMenu(*page), "FullMenu5")->trigger();
    EXPECT_EQ(checkedRows().size(), 60u);
    EXPECT_EQ(category(kKindContacts)->isSelected(), 2);
}

TEST_F(RecordMenus, RecoverCurrentRecoversTheClickedRowEvenUnchecked)
{
    contact(L"Cy");
    contact(L"Ann");
    contact(L"Bob");
    finish();
    showContacts();
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("Recovered"));
    Panels::setResponder([&](const PanelRequest &request) -> QVariant {
        return request.kind == PanelRequest::SaveFile ? QVariant(target) : QVariant(0);
    });
    selectRows({1});
    rightClick(0);
    item(PageAccess::PartMenu(*page), "PartMenu1")->trigger();
    // While the run goes on the table is sorted (Cy leaves row 0) and checked: the run keeps
    // the record it was given.
    emit table->horizontalHeader()->sectionClicked(SVRecordTableModel::kFirstNamedColumn);
    selectRows({0, 1, 2});
    rightClick(0);
    item(PageAccess::FullMenu(*page), "FullMenu5")->trigger();
    // The worker is gone, not only the run: the page may be destroyed next.
    ASSERT_TRUE(waitUntil([&] { return !page->recoveryFlag() && !page->isRecoveryRunning(); }));
    Panels::setResponder(nullptr);
    EXPECT_EQ(QDir(target + QStringLiteral("/Contacts/VCF")).entryList(QDir::Files), QStringList{QStringLiteral("Cy.vcf")});
    EXPECT_EQ(checkedRows().size(), 3u);
    EXPECT_EQ(page->MenuItemFlag(), 0);
}

TEST_F(RecordMenus, RecoveryCommandsSetWhatTheRunRecovers)
{
    fileContacts(3);
    finish();
    showContacts();
    struct Case {
        std::function<void()> command;
        int flag;
        bool thumbnails;
    };
    const Case cases[] = {
        {[&] { item(PageAccess::FullMenu(*page), "FullMenu1")->trigger(); }, 2, false},
        {[&] { item(PageAccess::FullMenu(*page), "FullMenu2")->trigger(); }, 3, false},
        {[&] { NotificationCenter::defaultCenter().post(QStringLiteral("recoveryIphoneSelectedItems")); }, 2, false},
        {[&] { NotificationCenter::defaultCenter().post(QStringLiteral("recoveryIphoneMarkedItems")); }, 3, true},
    };
    for (const Case &c : cases) {
        int flag = -1;
        bool thumbnails = false;
        // The save panel is cancelled: the run ends there and puts the flags back.
        Panels::setResponder([&](const PanelRequest &request) -> QVariant {
            if (request.kind == PanelRequest::SaveFile) {
                flag = page->MenuItemFlag();
                thumbnails = page->bThumRecovery();
            }
            return QVariant();
        });
        c.command();
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(thumbnails, c.thumbnails);
        EXPECT_EQ(page->MenuItemFlag(), 0);
        EXPECT_FALSE(page->bThumRecovery());
    }
    Panels::setResponder(nullptr);
}

// The second argument names a row to leave out. Row 3 is highlighted and drops out, row 0 is not
// and changes nothing, and -1 leaves out none. The result ascends whatever the order of selection,
// and a null table gives an empty list.
TEST_F(RecordMenus, HighlightedRowsAscendingLeavingOneOut)
{
    fileContacts(6);
    showContacts();
    selectRows({4, 1, 3});
    EXPECT_EQ(page->GetSelectedRowArray(table, -1), (QList<int>{1, 3, 4}));
    EXPECT_EQ(page->GetSelectedRowArray(table, 3), (QList<int>{1, 4}));
    EXPECT_EQ(page->GetSelectedRowArray(table, 0), (QList<int>{1, 3, 4}));
    selectRows({});
    EXPECT_TRUE(page->GetSelectedRowArray(table, -1).isEmpty());
    EXPECT_TRUE(page->GetSelectedRowArray(nullptr, -1).isEmpty());
}

} // namespace
