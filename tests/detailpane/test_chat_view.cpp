// One chat bubble: its size from its content, its x from its kind, its nine pieces, and the
// content placed inside it.
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/SVChatGeometry.h"
#include "ui/SVChatView.h"
#include "ui/SVPlainTextField.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

using namespace SVChatGeometry;

// One row of the table: a bubble's width, kind and form, and the left edge expected for them.
struct PositionCase {
    float width;
    const char *kind;
    Form form;
    float x;
};

// Received bubbles start at 0; the others end at x 245, so a width of 136 gives 245 - 136 = 109.
// Undelivered kinds move further left, by 25 for a text (84) and by 20 for a picture or a file
// (89). A width of 176 is a case of its own at 64, while 206 follows the rule again: 245 - 206 =
// 39.
TEST(ChatGeometry, BubbleXByWidthKindAndForm)
{
    const PositionCase cases[] = {
        {136, "Send", Form::Text, 109},          // a sent text of 100 x 14
        {136, "unknown", Form::Text, 84},        // the same, not delivered
        {136, "Received", Form::Text, 0},
        {176, "Send", Form::Text, 64},           // the widest bubble: 64, not 69
        {176, "Imessage", Form::Picture, 64},
        {0, "Send", Form::Text, 245},            // a text of one line feed
        {0, "Received", Form::Text, 0},
        {136, "Imessageunknown", Form::Text, 84},
        {136, "Imessageunknown", Form::Picture, 89},
        {136, "unknown", Form::File, 89},
        {206, "Send", Form::Picture, 39},
    };
    for (const PositionCase &c : cases)
        EXPECT_FLOAT_EQ(bubbleX(c.width, QString::fromLatin1(c.kind), c.form), c.x) << c.kind << " " << c.width;
}

// Padding adds 36 to the width and 33 to the height, except that an empty text stays 0 x 0. A
// picture's own width decides whether it is narrowed: 170 is not and gives 206, while 300 x 200
// gives 176 wide and 33 + 200 x 176 / 300 = 150.3 high, which comes out as 150.
TEST(ChatGeometry, SizesFromContent)
{
    EXPECT_EQ(textBubbleSize(QSizeF(100, 14)), QSizeF(136, 47));
    EXPECT_EQ(textBubbleSize(QSizeF(0, 0)), QSizeF(0, 0));
    EXPECT_EQ(pictureBubbleSize(QSizeF(100, 50)), QSizeF(136, 83));
    EXPECT_EQ(pictureBubbleSize(QSizeF(170, 100)), QSizeF(206, 133)) << "no narrowing up to 176";
    EXPECT_EQ(pictureBubbleSize(QSizeF(300, 200)), QSizeF(176, 150));
    // Icon and name add up in both directions: 32 + 200 + 36 = 268 wide and 32 + 14 = 46 high
    // before padding. Since 268 is over 176, the 46 shrinks in proportion. The shorter name gives
    // 32 + 50 + 36 = 118, which fits, so the height stays 46 + 33 = 79.
    EXPECT_EQ(fileBubbleSize(QSizeF(32, 32), QSizeF(200, 14)), QSizeF(176, 63)) << "33 + 46 x 176 / 268";
    EXPECT_EQ(fileBubbleSize(QSizeF(32, 32), QSizeF(50, 14)), QSizeF(118, 79));
}

// A picture starts 18 in and is centred in height: (83 - 50) / 2 = 16.5. The wide one gets the 176
// - 36 = 140 of the content area and keeps its proportions: 200 x 140 / 300 = 93.33, centred on
// 150 / 2 = 75.
TEST(ChatGeometry, PictureInsideItsBubble)
{
    EXPECT_EQ(pictureRect(QSizeF(136, 83), QSizeF(100, 50)), QRectF(18, 16.5, 100, 50));
    // Wider than the widest bubble: scaled to fit the content area instead of clipped to its middle.
    const QRectF wide = pictureRect(QSizeF(176, 150), QSizeF(300, 200));
    EXPECT_DOUBLE_EQ(wide.width(), 140);
    EXPECT_NEAR(wide.height(), 93.33, 0.01);
    EXPECT_DOUBLE_EQ(wide.x(), 18);
    EXPECT_NEAR(wide.center().y(), 75, 0.01);
}

TEST(ChatGeometry, PieceRectsOfBothSides)
{
    // A bubble of 136 x 47 in piece order; the received side has its wide column on the left.
    const std::array<QRectF, PieceCount> received = {
        QRectF(0, 30, 20, 17), QRectF(20, 30, 100, 17), QRectF(120, 30, 16, 17),
        QRectF(0, 16, 20, 14), QRectF(20, 16, 100, 14), QRectF(120, 16, 16, 14),
        QRectF(0, 0, 20, 16),  QRectF(20, 0, 100, 16),  QRectF(120, 0, 16, 16)};
    // Not an exact mirror image: the left corner pieces are 17 wide while the middle column starts
    // at 16, so they overlap by one. The right column ends at 116 + 20 = 136, and the rows add up
    // to 17 + 14 + 16 = 47 as on the received side.
    const std::array<QRectF, PieceCount> sent = {
        QRectF(0, 30, 17, 17), QRectF(16, 30, 100, 17), QRectF(116, 30, 20, 17),
        QRectF(1, 16, 16, 14), QRectF(16, 16, 100, 14), QRectF(116, 16, 20, 14),
        QRectF(0, 0, 17, 16),  QRectF(16, 0, 100, 16),  QRectF(116, 0, 20, 16)};
    EXPECT_EQ(pieceRects(QSizeF(136, 47), true), received);
    EXPECT_EQ(pieceRects(QSizeF(136, 47), false), sent);
}

// The nine names come in rows of three, so 0 is the top left, 4 the centre and 8 the bottom right.
// The prefix picks the set: 2 for both Imessage kinds, 3 for Received, none for Send and unknown.
// Failed delivery thus moves a bubble but does not change its images.
TEST(ChatGeometry, PieceSetsByKind)
{
    EXPECT_EQ(pieceImages(QStringLiteral("Imessage")).first(), QStringLiteral("2topl"));
    EXPECT_EQ(pieceImages(QStringLiteral("Imessageunknown")).last(), QStringLiteral("2bottomr"));
    EXPECT_EQ(pieceImages(QStringLiteral("Received")).at(4), QStringLiteral("3center"));
    EXPECT_EQ(pieceImages(QStringLiteral("Send")).at(2), QStringLiteral("topr"));
    EXPECT_EQ(pieceImages(QStringLiteral("unknown")).at(6), QStringLiteral("bottoml"));
}

class ChatView : public ::testing::Test
{
protected:
    // The bundle root has to be set before a bubble looks up its piece images by name.
    void SetUp() override { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
    // Being a fixture member, it outlives the bubbles that the test bodies hold in unique_ptr.
    QWidget document;
};

TEST_F(ChatView, TextBubbleIsItsMeasuredTextPlusThePadding)
{
    const QString text = QStringLiteral("Hello there");
    const QSizeF measured = SVChatView::initMessageRect(text).size();
    // A width of 0 would give an empty bubble, and 140 is the most a bubble of 176 can hold beside
    // its padding. Between the two, the frame is simply text plus padding.
    ASSERT_GT(measured.width(), 0);
    EXPECT_LT(measured.width(), 140);
    std::unique_ptr<SVChatView> bubble(SVChatView::initOriginal(&document, 50.5f, QStringLiteral("subject"), text, {}, QStringLiteral("Send")));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->frame(), QRectF(245 - measured.width() - 36, 50.5, measured.width() + 36, measured.height() + 33));
    EXPECT_FLOAT_EQ(bubble->contentLen, float(measured.width()));
    EXPECT_EQ(bubble->contentSize, measured);
    // The 33 of vertical padding splits into 17 above the text and 16 below it.
    EXPECT_EQ(bubble->contentRect(), QRectF(18, 17, measured.width(), measured.height())) << "18 in, 16 up from the bottom";
    EXPECT_EQ(bubble->text(), text);
    EXPECT_FALSE(bubble->flag);
    EXPECT_EQ(bubble->imageArray.size(), 9);
    EXPECT_EQ(bubble->imageArray.first(), Bundle::imageNamed(QStringLiteral("topl")));
    // The matrix runs from the bottom row up.
    EXPECT_EQ(bubble->contentMatrix[0], QRectF(0, 0, 17, 16));
    // These are the rectangles of pieceRects with the rows in reverse: index 0 here is entry 6
    // there, and index 8 is entry 2, from the row that is 17 high and starts at height - 17.
    EXPECT_EQ(bubble->contentMatrix[8].y(), bubble->frame().height() - 17);
}

TEST_F(ChatView, TextFillingTheWidthIsTheWidestBubbleAtSixtyFour)
{
    // Without spaces the text offers no word boundary, so it has to break inside the word to stay
    // within the width.
    const QString text(400, QLatin1Char('m'));
    std::unique_ptr<SVChatView> bubble(SVChatView::initOriginal(&document, 0, {}, text, {}, QStringLiteral("Send")));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->frame().width(), 176);
    EXPECT_EQ(bubble->frame().x(), 64);
    EXPECT_GT(bubble->frame().height(), 33 + 3 * QFontMetricsF(uiFont(11)).height()) << "wrapped onto several lines";
}

TEST_F(ChatView, ZeroTextsAndMissingContent)
{
    // A lone line feed or space still makes a bubble, of size 0 and placed at 245 or 0. Missing
    // content is different: a null text, a null picture, or a file without its icon or its name
    // gives nullptr and no bubble.
    for (const QString &text : {QStringLiteral("\n"), QStringLiteral(" ")}) {
        std::unique_ptr<SVChatView> sent(SVChatView::initOriginal(&document, 7, {}, text, {}, QStringLiteral("Send")));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->frame(), QRectF(245, 7, 0, 0));
        std::unique_ptr<SVChatView> received(SVChatView::initOriginal(&document, 7, {}, text, {}, QStringLiteral("Received")));
        EXPECT_EQ(received->frame(), QRectF(0, 7, 0, 0));
    }
    EXPECT_EQ(SVChatView::initOriginal(&document, 0, {}, QString(), {}, QStringLiteral("Send")), nullptr);
    EXPECT_EQ(SVChatView::initOriginal(&document, 0, QImage(), QSizeF(10, 10), QStringLiteral("Send")), nullptr);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    EXPECT_EQ(SVChatView::initOriginal(&document, 0, icon, QString(), QStringLiteral("Send")), nullptr);
    EXPECT_EQ(SVChatView::initOriginal(&document, 0, QImage(), QStringLiteral("name"), QStringLiteral("Send")), nullptr);
}

TEST_F(ChatView, PictureAndFileBubbles)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    std::unique_ptr<SVChatView> sent(SVChatView::initOriginal(&document, 20, picture, QSizeF(picture.size()), QStringLiteral("Send")));
    ASSERT_TRUE(sent);
    // x is 245 - 136 = 109, and y is the position passed in.
    EXPECT_EQ(sent->frame(), QRectF(109, 20, 136, 83));
    EXPECT_EQ(sent->contentRect(), QRectF(18, 16.5, 100, 50));
    EXPECT_EQ(sent->picture(), picture);

    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::green);
    std::unique_ptr<SVChatView> narrowed(SVChatView::initOriginal(&document, 0, wide, QSizeF(wide.size()), QStringLiteral("Received")));
    EXPECT_EQ(narrowed->frame(), QRectF(0, 0, 176, 150));
    // Set on this narrowed bubble, while the short text bubble above leaves it false.
    EXPECT_TRUE(narrowed->flag);
    EXPECT_TRUE(QRectF(0, 0, 176, 150).contains(narrowed->contentRect())) << "the whole picture shows";

    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const QString name = QStringLiteral("voice note");
    std::unique_ptr<SVChatView> file(SVChatView::initOriginal(&document, 0, icon, name, QStringLiteral("unknown")));
    ASSERT_TRUE(file);
    const QFontMetricsF metrics(uiFont(11));
    // Computed at run time from the bubble's font, because the width of the name depends on the
    // fonts installed.
    const QSizeF expected = fileBubbleSize(QSizeF(32, 32), QSizeF(metrics.horizontalAdvance(name), metrics.height()));
    EXPECT_EQ(file->frame().size(), expected);
    EXPECT_EQ(file->frame().x(), 245 - expected.width() - 20);
    EXPECT_EQ(file->text(), name);
}

TEST_F(ChatView, UndeliveredImessageUsesTheSecondSetAndMovesLeft)
{
    const QString text = QStringLiteral("not sent");
    // 36 is the horizontal padding; the x below is 25 left of where a delivered text of this width
    // would stand.
    const float width = float(SVChatView::initMessageRect(text).width()) + 36;
    std::unique_ptr<SVChatView> bubble(SVChatView::initOriginal(&document, 0, {}, text, {}, QStringLiteral("Imessageunknown")));
    EXPECT_EQ(bubble->imageArray.first(), Bundle::imageNamed(QStringLiteral("2topl")));
    EXPECT_FLOAT_EQ(float(bubble->frame().x()), 245 - width - 25);
}

TEST_F(ChatView, HostileTextsStayPlainText)
{
    // A lead byte without its continuation, then two bytes that never occur in UTF-8. fromUtf8
    // puts replacement characters in their place, and the bubble must keep those.
    QByteArray invalid("caf\xc3 \xff\xfe", 8);
    const QString texts[] = {
        QStringLiteral("<b>bold</b> <img src='x'> &amp;"),
        QString::fromUtf8(invalid),
        QString(QStringLiteral("before") + QChar(0) + QStringLiteral("after")),
        QString(1 << 20, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        std::unique_ptr<SVChatView> bubble(SVChatView::initOriginal(&document, 0, {}, text, {}, QStringLiteral("Received")));
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->text(), text) << "kept as it stands, never read as markup";
        EXPECT_LE(bubble->frame().width(), 176);
        // grab paints the whole widget into a pixmap, and 1048576 characters wrapped to this width
        // make an enormous height, so it is held to 400 first.
        bubble->resize(bubble->width(), std::min(bubble->height(), 400));
        EXPECT_FALSE(bubble->grab().isNull());
    }
}
}
