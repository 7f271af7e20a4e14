/*
 * Places scripted found files in the results tree and checks the folders, entries, counters and
 * check marks that come out. A test builds a ResultsApp for a scan mode, calls place() with a path
 * and a folder key, and reads the tree back through shape(), child() and entryNames(). A key seen
 * before leads straight to its folder, so a file takes one of two routes, and both must keep
 * counters and check marks right. Mode 0 follows the paths of the volume, while the raw modes 1
 * and 3 group by kind; a raw folder splits when it outgrows its limit. A folder's state is 1 when
 * checked, 0 when not and -2 when partly checked.
 */
#include "ResultsHarness.h"


#include <gtest/gtest.h>

TEST(ResultsNodes, NewNodesStartEmptyAndListsAreTheirOwn)
{
    // No ResultsApp is made here, so the bundle's path is set by hand. It has to come before the
    // first node, which takes its icon from the bundle.
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
    SVScanInfoTreeNode folder;
    EXPECT_EQ(folder.parent(), nullptr);
    EXPECT_TRUE(folder.nodeName().isNull());
    EXPECT_EQ(folder.nodeIcon(), Bundle::imageNamed(QStringLiteral("unselected.png")));
    EXPECT_EQ(folder.isSelected(), 0);
    EXPECT_FALSE(folder.isLeaf());
    EXPECT_TRUE(folder.children().empty() && folder.fileChildren().empty());

    SVScanInfoTreeNodeList given{std::make_shared<SVScanInfoTreeNode>()};
    // The folder copies the list but shares the nodes in it, so the push that follows changes only
    // the folder's own list.
    folder.setChildren(given);
    folder.children().push_back(std::make_shared<SVScanInfoTreeNode>());
    EXPECT_EQ(given.size(), 1u) << "later insertions leave the passed list alone";
    SVScanInfoTreeNodeList &own = folder.children();
    // The folder is handed its own list. It must come through whole, so an implementation that
    // clears the old list before copying would fail here.
    folder.setChildren(own);
    EXPECT_EQ(&folder.children(), &own);
    EXPECT_EQ(folder.children().size(), 2u);

    auto entry = std::make_shared<SVScanInfoListNode>();
    EXPECT_TRUE(entry->nodeName().isNull() && entry->nodeSizeString().isNull() && entry->createTime().isNull());
    EXPECT_TRUE(entry->validaty().isNull());
    EXPECT_EQ(entry->isSelected(), 0);
    EXPECT_EQ(entry->pHandle(), nullptr);
    EXPECT_FALSE(entry->bMarked());
    folder.addFileChildren(std::make_shared<SVScanInfoListNode>());
    folder.addFileChildren(entry);
    EXPECT_EQ(folder.fileChildren().back(), entry);

    QString name = QStringLiteral("abc");
    entry->setNodeName(name);
    // Changing the caller's string afterwards must not reach the stored name.
    name[0] = u'x';
    EXPECT_EQ(entry->nodeName(), QStringLiteral("abc"));
}

TEST(ResultsNodes, TimesAndValidityTexts)
{
    SVScanInfoListNode entry;
    // Creation time first, then modification time. The texts end with a line break, as those of
    // ctime() do, and the expected hours are in UTC: 0 gives midnight on 1 January 1970.
    entry.setTimes(0, 1588334400);
    EXPECT_EQ(entry.createTime(), QStringLiteral("Thu Jan  1 00:00:00 1970\n"));
    EXPECT_EQ(entry.modifyTime(), QStringLiteral("Fri May  1 12:00:00 2020\n"));
    EXPECT_EQ(SVScanInfoListNode::validityOf(0), QStringLiteral("poor"));
    EXPECT_EQ(SVScanInfoListNode::validityOf(100), QStringLiteral("good"));
    // Only 0 is poor; 1 already counts as average.
    EXPECT_EQ(SVScanInfoListNode::validityOf(1), QStringLiteral("average"));
    entry.setValidaty(QStringLiteral("average"));
    EXPECT_EQ(entry.validaty(), QStringLiteral("average"));
}

struct ShapeCase {
    const char *what;
    std::vector<std::wstring> paths;
    // Written as shape() prints a tree: sub-folders in brackets after the name of their folder,
    // neighbours parted by commas, and files left out.
    const char *expected;
};

class DeletedTreeShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(DeletedTreeShape, FoldersSortedWithTrashAndLostFileLast)
{
    ResultsApp r(0);
    // Each path gets a key of its own, so every file goes by its path and none by the cache.
    int key = 1;
    for (const std::wstring &path : GetParam().paths)
        r.place(path, key++);
    EXPECT_EQ(shape(r.tree()->content()), QString::fromLatin1(GetParam().expected)) << GetParam().what;
}

// The order must not depend on arrival: ordinary folders are sorted by name, then comes Trash,
// then LostFile. Both ".Trash" and ".Trashes" become "Trash". Right below the volume a leading dot
// is dropped (".fseventsd" gives "fseventsd"), while deeper down it stays (".hidden"). Names that
// differ only in case are separate folders. A file lying directly in the volume adds no folder,
// but a path with a trailing slash does.
INSTANTIATE_TEST_SUITE_P(
    Orders, DeletedTreeShape,
    ::testing::Values(
        ShapeCase{"in order", {L"/Vol/a/x", L"/Vol/b/y", L"/Vol/LostFile/z", L"/Vol/.Trashes/501/t"}, "Vol(a,b,Trash(501),LostFile)"},
        ShapeCase{"lost first", {L"/Vol/LostFile/z", L"/Vol/.Trashes/501/t", L"/Vol/a/x"}, "Vol(a,Trash(501),LostFile)"},
        ShapeCase{"trash first", {L"/Vol/.Trash/u", L"/Vol/b/y", L"/Vol/LostFile/z", L"/Vol/a/x"}, "Vol(a,b,Trash,LostFile)"},
        ShapeCase{"dot at depth 1 only", {L"/Vol/.fseventsd/x", L"/Vol/d/.hidden/y"}, "Vol(d(.hidden),fseventsd)"},
        ShapeCase{"case differs", {L"/Vol/A/x", L"/Vol/a/y", L"/Vol/A/z"}, "Vol(A,a)"},
        ShapeCase{"root file and trailing slash", {L"/Vol/x", L"/Vol/e/"}, "Vol(e)"}));

TEST(ResultsTree, TrashEntryLandsUnderItsNumberedFolder)
{
    ResultsApp r(0);
    r.place(L"/Vol/a/x", 1);
    r.place(L"/Vol/.Trashes/501/t", 2);
    const SVScanInfoTreeNode *vol = child(r.tree()->content(), QStringLiteral("Vol"));
    ASSERT_NE(vol, nullptr);
    const SVScanInfoTreeNode *trash = child(vol->children(), QStringLiteral("Trash"));
    ASSERT_NE(trash, nullptr);
    // The number below the trash folder is kept as a folder of its own, and the file goes there,
    // not into Trash.
    const SVScanInfoTreeNode *user = child(trash->children(), QStringLiteral("501"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(entryNames(*user), QStringList{QStringLiteral("t")});
    EXPECT_TRUE(user->isLeaf());
}

TEST(ResultsTree, CacheHitAppendsWithoutAskingThePath)
{
    ResultsApp r(0);
    r.place(L"/Vol/a/first", 7);
    ScriptedFile &second = r.file(L"/Vol/a/second", 7);
    ScriptedFile &third = r.file(L"/Vol/a/third", 7);
    r.place(second);
    r.place(third);
    // The key 7 is known from the first file, so these two go to its folder without their path
    // being read.
    EXPECT_EQ(second.fullPathCalls, 0);
    EXPECT_EQ(third.fullPathCalls, 0);
    const SVScanInfoTreeNode *a = child(r.tree()->content().front()->children(), QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(entryNames(*a), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(a->fileChildren().back()->parent(), a);
    EXPECT_EQ(a->fileChildren().back()->pHandle(), &third);

    // A new tree forgets the cache.
    r.tree()->initData();
    ScriptedFile &fourth = r.file(L"/Vol/a/fourth", 7);
    r.place(fourth);
    EXPECT_EQ(fourth.fullPathCalls, 1);
}

TEST(ResultsTree, CountersAndUndecodableTexts)
{
    ResultsApp r(0);
    r.place(L"/Vol/a/x", 1, 1500);
    r.place(std::wstring(L"/Vol/") + wchar_t(0xD800) + L"/bad", 2, 99);   // a lone surrogate
    r.place(L"/Vol/a/y", 1, 2500);
    ScriptedFile &badName = r.file(L"/Vol/a/z", 1, 77);
    // One above the highest Unicode code point, so the name cannot be turned into text.
    badName.m_name = std::wstring(1, wchar_t(0x110000));
    r.place(badName);
    r.place(L"/Vol", 3, 10);   // counted, not placed: no folder to hold it
    // Five files went in. The one with the bad path and the one with the bad name are not counted,
    // which leaves 1500 + 2500 + 10 = 4010 bytes, shown as 4.01K because a K is 1000 here.
    EXPECT_EQ(r.tree()->allFindFilesNum(), 3);
    EXPECT_EQ(r.tree()->allFindFilesSize(), 4010u);
    EXPECT_EQ(r.tree()->allFindFilesSizeString(), QStringLiteral("4.01K"));
    EXPECT_EQ(shape(r.tree()->content()), QStringLiteral("Vol(a)"));
    EXPECT_EQ(HandleArray.size(), 5u) << "the running scan keeps every found file";
    const SVScanInfoListNode &entry = *r.tree()->content().front()->children().front()->fileChildren().front();
    EXPECT_EQ(entry.nodeSizeString(), QStringLiteral("1.50K"));
    EXPECT_EQ(entry.validaty(), QStringLiteral("good"));
    EXPECT_FALSE(entry.createTime().isEmpty());
}

TEST(ResultsTree, FinishedScanAppendsNothingToHandleArray)
{
    ResultsApp r(0);
    // The flag alone makes the difference: the file is still placed and counted, but HandleArray
    // stays empty.
    r.app->setBScanFinish(true);
    r.place(L"/Vol/a/x", 1);
    EXPECT_TRUE(HandleArray.empty());
    EXPECT_EQ(r.tree()->allFindFilesNum(), 1);
}

// Raw scans: the names of the sub-folders of the kind folder after each file.
std::vector<QString> splitSequence(int limit, int files)
{
    // Each result reads "sub-folders:files", where the number counts the files still lying
    // directly in the jpg folder. The entry at index i belongs to file i + 1.
    ResultsApp r(1);
    r.tree()->setMaxNodeNum(limit);
    std::vector<QString> seen;
    for (int i = 1; i <= files; ++i) {
        r.place(L"/jpg/f" + std::to_wstring(i) + L".jpg", 5);
        // Looked up afresh after each file, because the folders do not exist before the first one
        // is placed.
        const SVScanInfoTreeNode *photo = child(r.tree()->content(), QStringLiteral("Photo"));
        const SVScanInfoTreeNode *jpg = photo ? child(photo->children(), QStringLiteral("jpg")) : nullptr;
        seen.push_back(jpg ? shape(jpg->children()) + u':' + QString::number(jpg->fileChildren().size()) : QString());
    }
    return seen;
}

TEST(ResultsTree, RawFoldersSplitByTheLimit)
{
    const std::vector<QString> three = splitSequence(3, 7);
    // With a limit of 3 the fourth file causes the split: the first three move to "1-3", the new
    // one opens "4-4", and the folder itself is left with none. The last part is renamed as it
    // grows, to "4-5" and "4-6", until the seventh file opens "7-7".
    EXPECT_EQ(three, (std::vector<QString>{":1", ":2", ":3", "1-3,4-4:0", "1-3,4-5:0", "1-3,4-6:0", "1-3,4-6,7-7:0"}));

    const std::vector<QString> many = splitSequence(500, 502);
    EXPECT_EQ(many[499], QStringLiteral(":500"));
    // Index 500 is the 501st file, the first beyond the limit.
    EXPECT_EQ(many[500], QStringLiteral("1-500,501-501:0"));
    EXPECT_EQ(many[501], QStringLiteral("1-500,501-502:0"));
}

TEST(ResultsTree, MissingLimitMeans500)
{
    // A limit of 0 must not split at every file; it falls back to 500.
    const std::vector<QString> none = splitSequence(0, 501);
    EXPECT_EQ(none[499], QStringLiteral(":500"));
    EXPECT_EQ(none[500], QStringLiteral("1-500,501-501:0"));
}

TEST(ResultsTree, SplitMovesEntriesAndTheirParent)
{
    ResultsApp r(1);
    r.tree()->setMaxNodeNum(2);
    for (int i = 1; i <= 3; ++i)
        r.place(L"/jpg/f" + std::to_wstring(i) + L".jpg", 5);
    const SVScanInfoTreeNode *jpg = child(child(r.tree()->content(), QStringLiteral("Photo"))->children(), QStringLiteral("jpg"));
    ASSERT_EQ(jpg->children().size(), 2u);
    const SVScanInfoTreeNode *first = jpg->children()[0].get();
    EXPECT_EQ(entryNames(*first), (QStringList{"f1.jpg", "f2.jpg"}));
    // An entry points back to its folder, so moving it has to change that pointer as well, or it
    // would still name the folder it left.
    for (const SVScanInfoListNodePtr &entry : first->fileChildren())
        EXPECT_EQ(entry->parent(), first);
    EXPECT_EQ(first->nodeIcon(), Bundle::imageNamed(QStringLiteral("un_picture")));
    EXPECT_EQ(child(r.tree()->content(), QStringLiteral("Photo"))->nodeIcon(), Bundle::imageNamed(QStringLiteral("un_photo")));
}

TEST(ResultsTree, CheckUpkeepWhenUncheckedContentArrives)
{
    ResultsApp r(0);
    r.place(L"/Vol/a/b/x", 1);
    SVScanInfoTreeNode *vol = r.tree()->content().front().get();
    SVScanInfoTreeNode *a = vol->children().front().get();
    SVScanInfoTreeNode *b = a->children().front().get();
    // Every level is set to checked by hand, and the file with them, so that the new unchecked
    // file is the only cause of a change.
    for (SVScanInfoTreeNode *folder : {vol, a, b})
        folder->setIsSelected(1);
    b->fileChildren().front()->setIsSelected(1);
    r.place(L"/Vol/a/b/y", 1);   // from the cache
    // One checked and one unchecked file make the folder partly checked, and the change climbs
    // through each parent up to the volume.
    EXPECT_EQ(b->isSelected(), -2);
    EXPECT_EQ(a->isSelected(), -2);
    EXPECT_EQ(vol->isSelected(), -2);
    EXPECT_EQ(b->nodeIcon(), r.page->someSelectImage());

    // A folder found by its path takes the same upkeep.
    for (SVScanInfoTreeNode *folder : {vol, a})
        folder->setIsSelected(1);
    // The new key makes this file go by its path, and it lands in the middle folder, so the upkeep
    // has to start there.
    r.place(L"/Vol/a/z", 2);
    EXPECT_EQ(a->isSelected(), -2);
    EXPECT_EQ(vol->isSelected(), -2);

    // A new folder below a checked folder that held only files.
    ResultsApp s(0);
    s.place(L"/Vol/k/x", 1);
    SVScanInfoTreeNode *k = s.tree()->content().front()->children().front().get();
    // The folder is checked and has no sub-folders yet. The one that arrives next is unchecked,
    // which must turn its parent from 1 to -2.
    k->setIsSelected(1);
    s.tree()->content().front()->setIsSelected(1);
    s.place(L"/Vol/k/sub/y", 2);
    EXPECT_EQ(k->isSelected(), -2);
}

TEST(ResultsTree, RawSplitFoldersTakeTheStateOfTheirEntries)
{
    ResultsApp r(1);
    r.tree()->setMaxNodeNum(2);
    r.place(L"/jpg/f1.jpg", 5);
    r.place(L"/jpg/f2.jpg", 5);
    SVScanInfoTreeNode *photo = r.tree()->content().front().get();
    SVScanInfoTreeNode *jpg = photo->children().front().get();
    for (const SVScanInfoListNodePtr &entry : jpg->fileChildren())
        entry->setIsSelected(1);
    jpg->setIsSelected(1);
    photo->setIsSelected(1);
    // The third file passes the limit of 2. The two checked files fill the first part, which
    // becomes checked, while the new file alone makes the second part unchecked. The folder above
    // them is then partly checked, and so is its parent.
    r.place(L"/jpg/f3.jpg", 5);
    ASSERT_EQ(jpg->children().size(), 2u);
    EXPECT_EQ(jpg->children()[0]->isSelected(), 1);
    EXPECT_EQ(jpg->children()[0]->nodeIcon(), Bundle::imageNamed(QStringLiteral("m_picture")));
    EXPECT_EQ(jpg->children()[1]->isSelected(), 0);
    EXPECT_EQ(jpg->isSelected(), -2);
    EXPECT_EQ(photo->isSelected(), -2);
    EXPECT_EQ(jpg->nodeIcon(), Bundle::imageNamed(QStringLiteral("photoFile_someSelected")));
}

TEST(ResultsTree, ModelSignalsInsertsAndNeverResets)
{
    ResultsApp r(0);
    // A reset would make an attached view lose its open folders and its selection, so growth has
    // to be reported as inserted rows.
    int resets = 0;
    int inserts = 0;
    QObject::connect(r.tree(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(r.tree(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    r.place(L"/Vol/b/x", 1);
    r.place(L"/Vol/a/y", 2);
    r.place(L"/Vol/a/z", 2);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserts, 3);   // Vol, b, a
    const QModelIndex vol = r.tree()->index(0, 0);
    EXPECT_EQ(r.tree()->rowCount(vol), 2);
    // This folder came second but sorts first, so its row was inserted ahead of the existing one.
    EXPECT_EQ(r.tree()->index(0, 0, vol).data().toString(), QStringLiteral("a"));
    // parent() has to undo index(), as Qt's views rely on the two agreeing.
    EXPECT_EQ(r.tree()->parent(r.tree()->index(1, 0, vol)), vol);
}

TEST(ResultsTree, RawFileWithoutCategoryKeepsTheEngineFolders)
{
    ResultsApp r(3);
    // This extension belongs to no category, so its folder stands at the top level under the
    // engine's own name. It came first, yet it is listed after Photo.
    r.place(L"/qqq/a.qqq", 1);
    r.place(L"/jpg/b.jpg", 2);
    EXPECT_EQ(shape(r.tree()->content()), QStringLiteral("Photo(jpg),qqq"));
    EXPECT_EQ(entryNames(*r.tree()->content().back()), QStringList{QStringLiteral("a.qqq")});
}
