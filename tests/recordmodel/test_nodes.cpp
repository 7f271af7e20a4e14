/*
 * Checks the plain node classes without a tree: the values a new node starts with, and who owns
 * the lists and the nodes in them. Lists are copied when set, while the nodes inside are shared
 * pointers, so a node lives on as long as some list still holds it.
 */
#include "backup/SVBookmarkNode.h"
#include "backup/SVCalendarNode.h"
#include "backup/SVContactNode.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVMessageNode.h"

#include <gtest/gtest.h>

namespace {

TEST(Nodes, DefaultsAfterInit)
{
    SVMessageNode message;
    // The value -1 means not set, since 0 is a valid row, chat and flag.
    EXPECT_EQ(message.rowId(), -1);
    EXPECT_EQ(message.groupId(), -1);
    EXPECT_EQ(message.isGroupText(), -1);
    EXPECT_TRUE(message.content().isNull());
    EXPECT_TRUE(message.strName().isNull());
    EXPECT_TRUE(message.getContents().empty());
    EXPECT_TRUE(message.getMessagePieces().empty());
    EXPECT_FALSE(message.isImessageFlag());
    EXPECT_EQ(message.size(), 0);
    EXPECT_EQ(message.pParentNode(), nullptr);

    SVFilmNode film;
    EXPECT_EQ(film.filmType(), -1);
    EXPECT_EQ(film.isSelect(), 0);
    EXPECT_EQ(film.bMarked(), 0);

    SVBookmarkNode bookmark;
    // Bookmarks start at 0 instead, which is also the id of the top-level folder, so a new node
    // cannot be told from that folder by its id.
    EXPECT_EQ(bookmark.bookmarkid(), 0);
    EXPECT_EQ(bookmark.bookmarkparent(), 0);
    EXPECT_EQ(bookmark.bookmarktype(), 0);
    EXPECT_TRUE(bookmark.getChildren().empty());

    SVIphoneTreeNode node;
    EXPECT_TRUE(node.isLeaf());
    EXPECT_EQ(node.isSelected(), 0);
    EXPECT_EQ(node.TreeNodeType(), 0);
    EXPECT_TRUE(node.nodeName().isNull());

    SVContactNode contact;
    EXPECT_TRUE(contact.fileInfoChildren().empty());
    EXPECT_TRUE(contact.imageData().isNull());
    SVCalendarNode event;
    EXPECT_TRUE(event.repeat().isNull());
}

TEST(Nodes, ListSettersKeepTheirOwnCopy)
{
    SVMessageNode head;
    SVMessageNodeList given{std::make_shared<SVMessageNode>()};
    head.setFileChildren(given);
    given.push_back(std::make_shared<SVMessageNode>());
    EXPECT_EQ(head.getContents().size(), 1u);

    // The argument may be the very list being replaced; clearing before copying would lose the
    // contents.
    head.setFileChildren(head.getContents());      // its own list: unchanged
    EXPECT_EQ(head.getContents().size(), 1u);
    head.addMessageContent(std::make_shared<SVMessageNode>());
    EXPECT_EQ(head.getContents().size(), 2u);
    head.setFileChildren({});
    EXPECT_TRUE(head.getContents().empty());

    SVIphoneTreeNode category;
    SVRecordNodeList records{std::make_shared<SVFilmNode>()};
    category.setFileChildren(records);
    records.clear();
    EXPECT_EQ(category.fileChildren().size(), 1u);
}

TEST(Nodes, SharedNodesOutliveTheListThatDropsThem)
{
    auto category = std::make_shared<SVIphoneTreeNode>();
    auto film = std::make_shared<SVFilmNode>();
    film->setFilmName(QStringLiteral("a.jpg"));
    category->addFileChildren(film);
    // Copies the pointers, not the films, so this list alone keeps the film alive after the next
    // two steps.
    SVRecordNodeList kept = category->fileChildren();
    category->setFileChildren({});
    film.reset();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<SVFilmNode>(kept[0])->filmName(), QStringLiteral("a.jpg"));
}

// Contents belong to the head, so a category's size stays the number of conversations however long
// they grow.
TEST(Nodes, AppendingToAHeadDoesNotChangeTheCategory)
{
    SVIphoneTreeNode category;
    auto head = std::make_shared<SVMessageNode>();
    category.addFileChildren(head);
    head->addMessageContent(std::make_shared<SVMessageNode>());
    EXPECT_EQ(category.fileChildren().size(), 1u);
}

} // namespace
