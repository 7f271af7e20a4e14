// A conversation in the detail pane: divider, date and bubble rows placed down the pane, the
// first 52 messages on the click and the rest as the user scrolls, pictures and send-failed marks.
#include "PanePage.h"

#include "backup/SVCategoryKinds.h"
#include "backup/SVConversationStack.h"
#include "backup/SVMessageNode.h"
#include "ui/ImageResizeTo.h"
#include "tests/common/SVIphoneScanViewControllerTestAccess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds a text message whose direction is carried by the type string: Received, Send or, for an
// undelivered one, unknown. Messages made without a date share one timestamp, which suits the
// tests that don't look at dates.
SVMessageNodePtr sms(const QString &type, const QString &content, const QString &date = QStringLiteral("06-01-2012 10:15"))
{
    auto message = std::make_shared<SVMessageNode>();
    message->setType(type);
    message->setContent(content);
    message->setDate(date);
    return message;
}

// Starts from a text message of type Send and then sets the flag and the code. The kind of bubble
// follows the code and not that type: code 12 comes out as Received in KindsOfMessages although
// the type still says Send.
SVMessageNodePtr imessage(const QString &code, const QString &content)
{
    SVMessageNodePtr message = sms(QStringLiteral("Send"), content);
    message->setIsImessageFlag(true);
    message->setImessageType(code);
    return message;
}

// Makes one part of a multimedia message. The content is either in bytes or in a file whose path
// goes in picture; loc is the part's own file name, which a file bubble shows without its
// extension.
SVMessagePiecesPtr part(const QString &type, const QByteArray &bytes, const QString &loc, const QString &picture = QString())
{
    auto piece = std::make_shared<SVMessagePieces>();
    piece->setMpType(type);
    piece->setMpContent(bytes);
    piece->setMpLoc(loc);
    piece->setMpAttachPic(picture);
    return piece;
}

// A picture whose left half is red and right half blue, saved as PNG.
QByteArray pictureBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Overwrites columns 0 to w / 2 - 1, so a 100 wide picture is red in columns 0 to 49 and blue
    // from 50 on. The uneven halves let a test tell a mirrored picture from an unmirrored one.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the colours read back from a shown picture can be compared exactly.
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns the path it was given so that the call can stand inside an argument list. The QFile
// closes on return, which flushes the bytes before the caller uses the path. A failed open is
// reported but does not stop the test.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

class Conversation : public PanePage
{
protected:
    // Shows the conversation of head with the tree's device path at the test folder.
    void showHead(const SVMessageNodePtr &head)
    {
        // Set before show fills the pane, because attachment names in the messages are resolved
        // against this folder while the rows are being placed.
        page.getiPhoneTreeController()->setDevicePath(files.path());
        show(kKindMessages, {head});
    }
    // GoogleTest makes a new fixture object for each test, so every test has its own empty folder,
    // deleted with its contents when the test ends.
    QTemporaryDir files;
};

TEST_F(Conversation, ClickPlacesFiftyTwoAndScrollingTheRest)
{
    SVMessageNodePtr head = sms(QStringLiteral("Received"), QStringLiteral("head"));
    for (int i = 0; i < 60; ++i)
        head->addMessageContent(sms(i % 2 ? QStringLiteral("Send") : QStringLiteral("Received"), QStringLiteral("message %1").arg(i)));
    showHead(head);

    ASSERT_EQ(PageAccess::smsArray(page).size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(PageAccess::smsArray(page)[size_t(i)]->isLoad(), i <= 51) << i;
    EXPECT_FALSE(head->isLoad()) << "the head is never marked";
    // A divider, then a date row and a bubble for the head and for each of the 52.
    EXPECT_EQ(placed().size(), 1 + 2 * 53);
    EXPECT_EQ(placedOf<SVChatView>().last()->text(), QStringLiteral("message 51"));
    const int fitted = PageAccess::bubbleView(page)->widget()->height();
    const QRectF last = placedOf<SVChatView>().last()->frame();
    EXPECT_EQ(fitted, int(last.y() + last.height()));
    EXPECT_EQ(PageAccess::bubbleView(page)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    scrollConversation(0.5);
    EXPECT_EQ(placed().size(), 1 + 2 * 53) << "the middle places nothing new";
    scrollConversation(1.0);
    for (const SVMessageNodePtr &message : PageAccess::smsArray(page))
        EXPECT_TRUE(message->isLoad());
    EXPECT_EQ(placed().size(), 1 + 2 * 61);
    EXPECT_EQ(placedOf<SVChatView>().last()->text(), QStringLiteral("message 59"));
    EXPECT_GT(PageAccess::bubbleView(page)->widget()->height(), fitted);

    // Received bubbles at the left edge, the sent ones at the right; one row of each kind.
    const QList<SVChatView *> bubbles = placedOf<SVChatView>();
    EXPECT_EQ(bubbles[1]->frame().x(), 0);
    EXPECT_EQ(bubbles[2]->frame().x(), 245 - bubbles[2]->frame().width());

    // The next conversation starts over: the flags are cleared and the pane refilled.
    page.tableViewClick();
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(PageAccess::smsArray(page)[size_t(i)]->isLoad(), i <= 51) << i;
    EXPECT_EQ(placed().size(), 1 + 2 * 53);
}

TEST_F(Conversation, RowsStartAtTheTopOfTheEmptyPane)
{
    SVMessageNodePtr head = sms(QStringLiteral("Send"), QStringLiteral("first"), QStringLiteral("05-04-2013 09:00"));
    showHead(head);
    const QList<QWidget *> rows = placed();
    ASSERT_EQ(rows.size(), 3);
    const auto *divider = qobject_cast<SVPlainTextField *>(rows[0]);
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->geometry(), QRect(0, 0, 260, 15));
    EXPECT_EQ(divider->text(), QString(26, QChar(0xB7)) + QStringLiteral("Text Message") + QString(23, QChar(0xB7)));
    EXPECT_EQ(divider->background(), QColor(219, 226, 236));
    EXPECT_EQ(divider->textColor(), QColor(62, 79, 87));
    const auto *date = qobject_cast<SVPlainTextField *>(rows[1]);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->geometry(), QRect(70, 25, 150, 15));
    EXPECT_EQ(date->text(), QStringLiteral("05-04-2013 09:00"));
    EXPECT_EQ(page.conversationStack().bubbleHeight, 25);
    const auto *bubble = qobject_cast<SVChatView *>(rows[2]);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->frame().y(), 50);
    EXPECT_EQ(page.conversationStack().previousBubbleFrame, bubble->frame());
    EXPECT_EQ(PageAccess::bubbleView(page)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "short: no scroller";
}

TEST_F(Conversation, DividerPrecedesEachChangeOfKind)
{
    SVMessageNodePtr head = imessage(QStringLiteral("3"), QStringLiteral("head"));
    // With the iMessage head in front the run is i, i, s, s, i, i, s. The first message continues
    // the head's kind and gets no divider, so the changes leave four: i, s, i, s.
    const bool kinds[] = {true, false, false, true, true, false};
    for (const bool isImessage : kinds)
        head->addMessageContent(isImessage ? imessage(QStringLiteral("3"), QStringLiteral("i")) : sms(QStringLiteral("Send"), QStringLiteral("s")));
    showHead(head);
    QStringList dividers;
    // Dividers and date rows are the same class of widget and are told apart by width: 260 for a
    // divider, 150 for a date.
    for (SVPlainTextField *row : placedOf<SVPlainTextField>())
        if (row->width() == 260)
            dividers << (row->text().contains(QLatin1String("iMessage")) ? QStringLiteral("i") : QStringLiteral("s"));
    EXPECT_EQ(dividers, (QStringList{"i", "s", "i", "s"}));
    const QString iDivider = QString(29, QChar(0xB7)) + QStringLiteral("iMessage") + QString(28, QChar(0xB7));
    EXPECT_EQ(placedOf<SVPlainTextField>().first()->text(), iDivider);
    EXPECT_EQ(iDivider.size(), 65);
}

TEST_F(Conversation, KindsOfMessages)
{
    struct Case {
        SVMessageNodePtr message;
        const char *kind;
    };
    // For an iMessage the code decides, and 5 counts as undelivered only as the whole code: 55 is
    // an ordinary sent one. For a text message the type string comes back unchanged.
    const Case cases[] = {
        {imessage(QStringLiteral("12"), {}), "Received"},
        {imessage(QStringLiteral("7700"), {}), "Received"},
        {imessage(QStringLiteral("5"), {}), "Imessageunknown"},
        {imessage(QStringLiteral("55"), {}), "Imessage"},
        {imessage(QStringLiteral("2"), {}), "Imessage"},
        {sms(QStringLiteral("Received"), {}), "Received"},
        {sms(QStringLiteral("Send"), {}), "Send"},
        {sms(QStringLiteral("unknown"), {}), "unknown"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SVConversationStack::bubbleKind(*c.message), QString::fromLatin1(c.kind));
}

TEST_F(Conversation, PicturesFromFilesByWidth)
{
    struct Case {
        QSizeF picture;
        double x;
        QRectF shown;
    };
    // The x going in tells the cases apart: 0 for received, 140 for sent, 120 for undelivered. The
    // y of 5 passes through untouched. A 400 by 300 picture is scaled by 0.44 to 176 by 132,
    // keeping its proportions, and moves 70 to the left unless it was received: 140 becomes 70 and
    // 120 becomes 50.
    const Case cases[] = {
        {{100, 80}, 0, {0, 5, 100, 80}},           // received
        {{100, 80}, 140, {150, 5, 100, 80}},       // sent, wider than high: 250 - w
        {{80, 100}, 140, {140, 5, 80, 100}},
        {{80, 100}, 120, {120, 5, 80, 100}},       // not delivered
        {{150, 100}, 140, {133, 5, 150, 100}},
        {{150, 100}, 120, {113, 5, 150, 100}},
        {{400, 300}, 140, {70, 5, 176, 132}},
        {{400, 300}, 120, {50, 5, 176, 132}},
        {{400, 300}, 0, {0, 5, 176, 132}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SVConversationStack::attachmentFrame(c.picture, QPointF(c.x, 5)), c.shown) << c.picture.width() << " " << c.x;
}

TEST_F(Conversation, UndeliveredMmsPicturesGetAMarkEachAndEmptyPartsNothing)
{
    const QString picture = writeFile(files.filePath(QStringLiteral("part.png")), pictureBytes(100, 80));
    SVMessageNodePtr head = sms(QStringLiteral("unknown"), QString());
    head->addMessagePieces(part(QStringLiteral("image/png"), QByteArray(), QStringLiteral("a.png"), picture));
    // A part with neither bytes nor a picture path. It stands between two real pictures so that
    // any row or gap it added would show in the position of the second one.
    head->addMessagePieces(part(QStringLiteral("image/png"), QByteArray(), QStringLiteral("empty.png"), QStringLiteral("")));
    head->addMessagePieces(part(QStringLiteral("image/png"), QByteArray(), QStringLiteral("b.png"), picture));
    showHead(head);
    const QList<SVPictureView *> views = placedOf<SVPictureView>();
    // An ASSERT, because the loop below reads up to index 3: the pictures are at 0 and 2, each
    // followed by its mark.
    ASSERT_EQ(views.size(), 4) << "two pictures and their two marks";
    const QImage mark = Bundle::imageNamed(QStringLiteral("sendFail"));
    for (int i : {0, 2}) {
        const QRect shown = views[i]->geometry();
        EXPECT_EQ(shown.size(), QSize(100, 80));
        EXPECT_EQ(shown.x(), 150);
        EXPECT_EQ(views[i + 1]->image(), mark);
        // The sum is rounded, not the third alone. For a picture whose top is at 50, 50 + 26.67
        // gives 77.
        EXPECT_EQ(views[i + 1]->geometry(), QRect(220, qRound(shown.y() + 80.0 / 3), mark.width(), mark.height())) << "a third down its picture";
    }
    // The second picture starts at the first one's height of 80 plus the usual gap of 10, so
    // neither the mark nor the empty part has taken any room.
    EXPECT_EQ(views[2]->y(), views[0]->y() + 80 + 10) << "the mark does not move the cursor";
}

TEST_F(Conversation, ReceivedPictureIsMirroredAndPartsDrawByType)
{
    const QByteArray bytes = pictureBytes(100, 80);
    // The head's own text is empty and places no bubble, so the first bubble on the pane is the
    // caption part.
    SVMessageNodePtr head = sms(QStringLiteral("Received"), QStringLiteral(""));
    head->addMessagePieces(part(QStringLiteral("image/png"), QByteArray(), QStringLiteral("a.png"),
                                writeFile(files.filePath(QStringLiteral("a.png")), bytes)));
    // The type is written partly in capitals to show that its case does not matter.
    head->addMessagePieces(part(QStringLiteral("TEXT/plain"), QByteArray("caption"), QStringLiteral("t.txt")));
    head->addMessagePieces(part(QStringLiteral("image/png"), bytes, QStringLiteral("b.png")));
    // Bytes that don't decode as an image add no row, and neither does the smil part below. That
    // is why seven parts end up as one picture view and four bubbles.
    head->addMessagePieces(part(QStringLiteral("image/png"), QByteArray("not a picture"), QStringLiteral("c.png")));
    head->addMessagePieces(part(QStringLiteral("audio/amr"), QByteArray("amr"), QStringLiteral("voice.amr")));
    head->addMessagePieces(part(QStringLiteral("application/smil"), QByteArray("<smil/>"), QStringLiteral("s.smil")));
    // With no type given, the part is still shown as a file, under the name taken from song.ogg.
    head->addMessagePieces(part(QString(), QByteArray(), QStringLiteral("song.ogg"), QStringLiteral("x")));
    showHead(head);

    const QList<SVPictureView *> pictures = placedOf<SVPictureView>();
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0]->geometry(), QRect(0, 50, 100, 80));
    const QImage shown = pictures[0]->image();
    // Column 5 is red in the file and column 95 is blue. Both sample points lie well away from the
    // border at 50.
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::blue)) << "mirrored: the red half is on the right";
    EXPECT_EQ(QColor(shown.pixel(95, 5)), QColor(Qt::red));

    const QList<SVChatView *> bubbles = placedOf<SVChatView>();
    ASSERT_EQ(bubbles.size(), 4);
    EXPECT_EQ(bubbles[0]->text(), QStringLiteral("caption"));
    EXPECT_EQ(bubbles[0]->frame().y(), 50 + 80 + 10);
    EXPECT_EQ(bubbles[1]->form(), SVChatGeometry::Form::Picture);
    // QRectF's bottom is y plus height, without the one-less of QRect, so the gap of 10 is added
    // directly. A picture carried in the message's bytes gets a bubble of 136 by 113 instead of a
    // bare picture view.
    EXPECT_EQ(bubbles[1]->frame(), QRectF(0, bubbles[0]->frame().bottom() + 10, 136, 113));
    EXPECT_EQ(bubbles[2]->form(), SVChatGeometry::Form::File);
    EXPECT_EQ(bubbles[2]->text(), QStringLiteral("voice"));
    EXPECT_EQ(bubbles[3]->form(), SVChatGeometry::Form::File);
    EXPECT_EQ(bubbles[3]->text(), QStringLiteral("song"));
}

TEST_F(Conversation, ImessageAttachmentInsideTheBackupOnly)
{
    const QString name = QString(40, QLatin1Char('a'));
    writeFile(files.filePath(name), pictureBytes(100, 50));
    // The content carries both parts: the text before the two bars goes into a bubble, and the
    // name after attach: is looked up under the device path.
    SVMessageNodePtr head = imessage(QStringLiteral("3"), QStringLiteral("look||attach:") + name);
    showHead(head);
    const QList<SVChatView *> bubbles = placedOf<SVChatView>();
    ASSERT_EQ(bubbles.size(), 1);
    EXPECT_EQ(bubbles[0]->text(), QStringLiteral("look"));
    const QList<SVPictureView *> pictures = placedOf<SVPictureView>();
    ASSERT_EQ(pictures.size(), 1);
    // The picture is sent and wider than high, so x is 250 - 100 = 150. Its y is rounded because
    // the bubble's frame is in floating point.
    EXPECT_EQ(pictures[0]->geometry(), QRect(150, qRound(bubbles[0]->frame().bottom() + 10), 100, 50)) << "below the text";

    // Out of the backup's folder: climbed out of, absolute, or through a link.
    QTemporaryDir outside;
    // The same name and the same valid picture as the one shown above, so its location is the one
    // reason left for it not to appear.
    const QString stray = writeFile(outside.filePath(name), pictureBytes(100, 50));
    QDir(files.path()).mkpath(QStringLiteral("sub"));
    QFile::link(stray, files.filePath(QStringLiteral("sub/") + name));
    // Both temporary folders are created side by side in the system's temporary folder, so one
    // step up and down again names a file that exists.
    const QString climb = QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QLatin1Char('/') + name;
    for (const QString &piece : {climb, stray, QStringLiteral("sub/") + name}) {
        // Code 5 makes the message undelivered, which places a mark even without a picture. The
        // mark shows that the message was handled and the picture alone left out. There is no text
        // before the marker, hence no bubble.
        SVMessageNodePtr hostile = imessage(QStringLiteral("5"), QStringLiteral("||attach:") + piece);
        showHead(hostile);
        EXPECT_TRUE(placedOf<SVChatView>().isEmpty()) << piece.toStdString();
        const QList<SVPictureView *> marks = placedOf<SVPictureView>();
        ASSERT_EQ(marks.size(), 1) << "only the send-failed mark";
        EXPECT_EQ(marks[0]->image(), Bundle::imageNamed(QStringLiteral("sendFail")));
    }
}

TEST_F(Conversation, HostileTextsShowAsPlainText)
{
    const QString texts[] = {
        QStringLiteral("<h1>big</h1><script>x</script>"),
        QString::fromUtf8(QByteArray("bad \xc3\x28 utf8", 11)),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"),
        QString(1 << 20, QLatin1Char('y')),
    };
    SVMessageNodePtr head = sms(QStringLiteral("Send"), texts[0]);
    for (int i = 1; i < 4; ++i)
        head->addMessageContent(sms(QStringLiteral("Received"), texts[i]));
    head->addMessageContent(sms(QStringLiteral("Received"), QString()));
    auto raw = part(QStringLiteral("text/plain"), QByteArray("\xff\xfe<b>x</b>\0z", 11), QStringLiteral("t.txt"));
    head->getContents().back()->addMessagePieces(raw);
    showHead(head);
    const QList<SVChatView *> bubbles = placedOf<SVChatView>();
    ASSERT_EQ(bubbles.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bubbles[i]->text(), texts[i]);
    EXPECT_TRUE(bubbles[4]->text().contains(QLatin1String("<b>x</b>")));
    scrollConversation(1.0);
    EXPECT_FALSE(PageAccess::bubbleView(page)->grab().isNull());
}
}
