// The search's match rule and the per-kind copies of what it finds.
#include "backup/SVCallHistoryNode.h"
#include "backup/SVFilmNode.h"
#include "backup/SVIphoneScanViewController.h"
#include "backup/SVMessageNode.h"
#include "backup/SVRecordMatch.h"

#include <gtest/gtest.h>

namespace {

// Each word of the search has to occur in the field, and the first occurrences must not run
// backwards. In "Smith, Ann Marie" the word ann is first found at 7 and smi at 0, so the order is
// broken. In "abca" b is at 1 and the first a at 0; the a at 3 is not considered.
TEST(RecordMatch, RuleTable)
{
    struct Case {
        QString field;
        QString search;
        bool matches;
    };
    const Case cases[] = {
        {"Ann Smith", "ann smi", true},
        {"Smith, Ann Marie", "ann smi", false},     // smi lies before ann
        {"abc", "ab a", true},                       // both at position 0
        {"abca", "b a", false},                      // only first occurrences count
        {"Ann Smith", "ann  smith", true},           // two blanks are one
        {"Ann Smith", " ann smith ", true},
        {"Ann Smith", "smith", true},
        {"Ann Smith", "ann x", false},
        {"änne", "ÄNNE", true},                      // Unicode case folding
        {"ÖSTERREICH", "österr", true},
        {"Ann", "Änn", false},
        {"", "a", false},
        {QString(), "a", false},                     // an absent text never matches
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SVIphoneScanViewController::isContainSearchString(c.field, c.search), c.matches)
            << c.field.toStdString() << " / " << c.search.toStdString();
    }
}

// Wraps the content in a piece of the given type; the bytes are passed on undecoded, so invalid
// UTF-8 reaches the search as it is.
SVMessagePiecesPtr part(const char *type, const QByteArray &content)
{
    auto piece = std::make_shared<SVMessagePieces>();
    piece->setMpType(QString::fromLatin1(type));
    piece->setMpContent(content);
    return piece;
}

// A part counts only if its type begins with text, in upper or lower case, and its bytes decode as
// UTF-8. The lengths are given explicitly: 17 characters of text plus the two bad bytes make 19.
// There the search word is present, so only the bad bytes can prevent the match.
TEST(RecordMatch, MessagePartsMatchOnlyAsValidUtf8Text)
{
    struct Case {
        const char *type;
        QByteArray content;
        bool matches;
    };
    const Case cases[] = {
        {"text/plain", "a ripe pineapple", true},
        {"TEXT/plain", "a ripe pineapple", true},
        {"image/jpeg", "a ripe pineapple", false},
        {"text/plain", QByteArray("a ripe pineapple \xff\xfe", 19), false},
        {"text/plain", QByteArray("pine\xc3", 5), false},
        {"text/plain", QByteArray(), false},
    };
    for (const Case &c : cases) {
        SVRecordNodeList records;
        auto head = std::make_shared<SVMessageNode>();
        // The head's own text lacks the search word, so a hit can come only from the reply's part.
        // The hit is still counted once, as one child of the result node.
        head->setContent(QStringLiteral("hello"));
        records.push_back(head);
        auto reply = std::make_shared<SVMessageNode>();
        reply->addMessagePieces(part(c.type, c.content));
        head->addMessageContent(reply);
        SVIphoneTreeNode found;
        searchMessagesNode(records, found, SVSearchText(QStringLiteral("pineapple")));
        EXPECT_EQ(found.fileChildren().size(), c.matches ? 1u : 0u) << c.type << " " << c.content.toHex().toStdString();
    }
}

TEST(RecordMatch, CopiesAreNewUncheckedRowsOfTheirCategory)
{
    SVRecordNodeList calls;
    for (const char *name : {"Ann", "Bob", "Anna"}) {
        auto record = std::make_shared<SVCallHistoryNode>();
        record->setStrName(QString::fromLatin1(name));
        record->setDurationValue(61);
        record->setSize(7);
        record->setIsSelected(1);
        calls.push_back(record);
    }
    SVIphoneTreeNode found;
    // The search returns the summed size of its hits: Ann and Anna match without regard to case, 7
    // + 7 = 14.
    EXPECT_EQ(searchCallHistoryNode(calls, found, SVSearchText(QStringLiteral("ann"))), 14);
    ASSERT_EQ(found.fileChildren().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &copy = static_cast<const SVCallHistoryNode &>(*found.fileChildren()[i]);
        // The hits were records 0 and 2, so copy i belongs to source i * 2. The address must
        // differ, or checking a search result would also check the original row.
        EXPECT_NE(&copy, calls[i * 2].get());
        EXPECT_EQ(copy.strName(), static_cast<const SVCallHistoryNode &>(*calls[i * 2]).strName());
        EXPECT_EQ(copy.durationValue(), 61);
        EXPECT_EQ(copy.isSelected(), 0);
        // The parent is the result node, so a copy's check state counts towards the search results
        // and not the category it was found in.
        EXPECT_EQ(copy.pParentNode(), &found);
    }

    auto film = std::make_shared<SVFilmNode>();
    film->setFilmName(QStringLiteral("IMG_0001.JPG"));
    film->setFilmPath(QStringLiteral("/backup/ab/cd"));
    film->setSize(99);
    // Both marks are set on the source so that the zeros expected below show they were dropped,
    // while the path and the size of 99 carry over.
    film->setIsSelect(1);
    film->setBMarked(1);
    SVIphoneTreeNode media;
    EXPECT_EQ(searchThumnNode({film}, media, SVSearchText(QStringLiteral("img"))), 99);
    ASSERT_EQ(media.fileChildren().size(), 1u);
    const auto &copy = static_cast<const SVFilmNode &>(*media.fileChildren()[0]);
    EXPECT_EQ(copy.filmPath(), film->filmPath());
    EXPECT_EQ(copy.isSelect(), 0);
    EXPECT_EQ(copy.bMarked(), 0);
    EXPECT_EQ(copy.pParentNode(), &media);
}

} // namespace
