/*
 * Builds a conversation from top to bottom by appending widgets to the scroll area's document. An
 * element that goes through place() leaves its frame in previousBubbleFrame, and the next one
 * takes its y from there, so messages have to be placed in list order. showConversation resets
 * this state, places the head and a first batch and marks the batch as loaded; handleRefreshBubble
 * later appends unloaded messages below. AddBubble branches into iMessage text with embedded
 * attachment paths or text message parts, and both end in chat bubbles or picture views. fitPane
 * then sizes the document to the last frame.
 */
#include "backup/SVConversationStack.h"

#include "backup/SVRecordText.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVChatView.h"
#include "ui/SVInfoPanel.h"
#include "ui/SVPictureView.h"
#include "ui/SVPlainTextField.h"
#include "ui/ThumbnailImages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kPlacedOnClick = 52;
constexpr int kIconSide = 32;
const QString kImessageDivider = QString(29, QChar(0xB7)) + QStringLiteral("iMessage") + QString(28, QChar(0xB7));
const QString kTextMessageDivider = QString(26, QChar(0xB7)) + QStringLiteral("Text Message") + QString(23, QChar(0xB7));
const QString kReceived = QStringLiteral("Received");
const QString kImessageUnknown = QStringLiteral("Imessageunknown");

// A null image with a valid size is a state of its own: AddAttachment uses it for a picture that
// the view decodes later.
struct Picture {
    QImage image;   // decoded no wider than the widest bubble
    QSizeF size;    // the picture's own size
};

// Takes the size from the header before decoding, because the decoded image may be smaller and the
// width rules of attachmentFrame work on the picture's own size.
Picture readPicture(QIODevice &device)
{
    QSize full = QImageReader(&device).size();
    // Reading the size has moved the device, and the decoder has to begin at the first byte.
    device.seek(0);
    const QImage image = ThumbnailImages::decodeThumbnail(&device, QSize(int(SVChatGeometry::kMaxWidth), 16384));
    // Without a size in the header the decoded image's size is used, which is 0 x 0 if decoding
    // failed as well.
    if (!full.isValid())
        full = image.size();
    return {image, QSizeF(full)};
}

Picture readPictureFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return readPicture(file);
}

Picture readPictureBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    // The bytes go in before open, since setData does nothing on an open buffer.
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readPicture(buffer);
}

// A dot counts only after the last slash: "a.b/c" has no extension, while "x/Voice.OGG" gives
// "ogg". With neither character both searches return -1 and the result is empty.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > name.lastIndexOf(QLatin1Char('/')) ? name.mid(dot + 1).toLower() : QString();
}

QString withoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > name.lastIndexOf(QLatin1Char('/')) ? name.left(dot) : name;
}

// The document becomes the field's parent and so owns it. The caller still sets the geometry and
// shows it through place().
SVPlainTextField *rowField(QWidget *document, const QString &text)
{
    static const QFont font = uiFont(11);
    auto *field = new SVPlainTextField(document);
    field->setBackground(paneColour());
    field->setTextColor(QColor(62, 79, 87));
    field->setFont(font);
    field->setWrapping(false);
    field->setText(text);
    return field;
}

} // namespace

// Keeps a reference to the page's list, which must outlive this object; showConversation replaces
// the list's contents.
SVConversationStack::SVConversationStack(QScrollArea *bubbleView, SVMessageNodeList &smsArray)
    : m_view(bubbleView), m_smsArray(smsArray)
{
}

// A text message keeps its stored type. For an iMessage the code decides: a leading "12" or "77"
// means received, exactly "5" gives the kind that draws a send-failed mark, and any other code, an
// empty one included, counts as sent.
QString SVConversationStack::bubbleKind(const SVMessageNode &message)
{
    if (!message.isImessageFlag())
        return presentText(message.type());
    const QString code = presentText(message.imessageType());
    if (code.startsWith(QLatin1String("12")) || code.startsWith(QLatin1String("77")))
        return kReceived;
    return code == QLatin1String("5") ? kImessageUnknown : QStringLiteral("Imessage");
}

// Up to 116 wide a sent landscape picture ends at x 250, so 100 x 80 starts at 150; up to 176 it
// moves 7 left. Wider ones shrink to 176 in proportion and move 70 left: 352 x 200 at x 140
// becomes 176 x 100 at x 70. An x of 0 is left alone, so received pictures stay at the left edge.
QRectF SVConversationStack::attachmentFrame(const QSizeF &picture, const QPointF &origin)
{
    int w = int(picture.width());
    int h = int(picture.height());
    double x = origin.x();
    if (w <= 116) {
        if (w > h && x != 0)
            x = 250 - w;
    } else if (w <= 176) {
        if (x != 0)
            x -= 7;
    } else {
        h = h * 176 / w;
        w = 176;
        if (x != 0)
            x -= 70;
    }
    return {x, origin.y(), double(w), double(h)};
}

QWidget *SVConversationStack::document() const
{
    return m_view->widget();
}

float SVConversationStack::nextY() const
{
    return float(previousBubbleFrame.y() + previousBubbleFrame.height() + 10);
}

// A child added to a visible parent stays hidden until shown, hence show(). Storing the frame is
// what moves the stack down; an element that skips this call takes no room.
void SVConversationStack::place(QWidget *element, const QRectF &frame)
{
    element->show();
    previousBubbleFrame = frame;
}

// The placing flag is raised before the scroll bars move, and the geometry is cleared before the
// first row, so nothing of the previous conversation shifts the new one. The head is placed on its
// own and is not part of the list.
void SVConversationStack::showConversation(const SVMessageNode &head, const QString &devicePath,
                                           const std::function<void()> &removeAll)
{
    const QScopedValueRollback placing(m_placing, true);
    m_devicePath = devicePath;
    m_view->verticalScrollBar()->setValue(0);
    m_view->horizontalScrollBar()->setValue(0);
    bubbleHeight = 0;
    previousBubbleFrame = QRectF();
    messageIdentifierFlag = false;
    removeAll();

    // The head always gets a divider; later messages get one only when their kind differs from the
    // last divider's.
    AddMessageIdentifier(head.isImessageFlag());
    if (!head.content().isNull() || !head.getContents().empty() || !head.getMessagePieces().empty())
        AddBubbleDate(head.date());
    AddBubble(head);
    m_smsArray = head.getContents();
    for (size_t i = 0; i < m_smsArray.size(); ++i) {
        SVMessageNode &message = *m_smsArray[i];
        if (messageIdentifierFlag != message.isImessageFlag())
            AddMessageIdentifier(message.isImessageFlag());
        if (!message.content().isNull() || !message.getMessagePieces().empty())
            AddBubbleDate(message.date());
        AddBubble(message);
        // The mark makes handleRefreshBubble pass over this message.
        message.setIsLoad(true);
        if (i + 1 >= size_t(kPlacedOnClick))
            break;
    }
    fitPane();
}

// Walks the list from its start and appends what is not yet loaded. With indexes 0 to 51 placed
// and n = 60, it adds 52 to 61. A call that arrives during a placement returns at once, as it
// would otherwise append into a half-built stack.
void SVConversationStack::handleRefreshBubble(int n)
{
    if (m_placing)
        return;
    const QScopedValueRollback placing(m_placing, true);
    for (size_t i = 0; i < m_smsArray.size(); ++i) {
        SVMessageNode &message = *m_smsArray[i];
        if (!message.isLoad()) {
            placeMessage(message);
            message.setIsLoad(true);
        }
        // Tested after the placement, so the message at n + 1 is still placed.
        if (qsizetype(i) > n)
            break;
    }
    fitPane();
}

void SVConversationStack::placeMessage(const SVMessageNode &message)
{
    if (messageIdentifierFlag != message.isImessageFlag())
        AddMessageIdentifier(message.isImessageFlag());
    if (!message.content().isNull() || !message.imessageAttachment().isNull())
        AddBubbleDate(message.date());
    AddBubble(message);
}

void SVConversationStack::AddMessageIdentifier(bool iMessage)
{
    int y = int(previousBubbleFrame.y() + previousBubbleFrame.height() + 10);
    // A result of 10 means that nothing stands above, so the first divider goes to the very top
    // without the gap.
    if (y == 10)
        y = 0;
    SVPlainTextField *row = rowField(document(), iMessage ? kImessageDivider : kTextMessageDivider);
    const QRectF frame(0, y, 260, 15);
    row->setGeometry(frame.toRect());
    messageIdentifierFlag = iMessage;
    place(row, frame);
}

void SVConversationStack::AddBubbleDate(const QString &date)
{
    bubbleHeight = int(previousBubbleFrame.y() + previousBubbleFrame.height() + 10);
    SVPlainTextField *row = rowField(document(), date);
    const QRectF frame(70, bubbleHeight, 150, 15);
    row->setGeometry(frame.toRect());
    place(row, frame);
}

// When no bubble comes back, the previous frame stays as it was and the stack keeps no gap.
void SVConversationStack::addTextBubble(const SVMessageNode &message, const QString &text, const QString &kind)
{
    if (SVChatView *bubble = SVChatView::initOriginal(document(), nextY(), message.subject(), text, QString(), kind))
        place(bubble, bubble->frame());
}

void SVConversationStack::AddBubble(const SVMessageNode &message)
{
    const QString kind = bubbleKind(message);
    if (message.isImessageFlag())
        addImessageBody(message, kind);
    else
        addTextMessageBody(message, kind);
}

// Content without an attachment marker is one text bubble. Otherwise it is cut at the markers and
// the pieces are placed in their order, each followed by a failed mark where the kind asks for it.
void SVConversationStack::addImessageBody(const SVMessageNode &message, const QString &kind)
{
    const QString content = presentText(message.content());
    const bool failed = kind == kImessageUnknown;
    if (!content.contains(QLatin1String("||attach"))) {
        if (content.isEmpty())
            return;
        addTextBubble(message, content, kind);
        if (failed)
            addSendFailImage();
        return;
    }
    // Content that begins with a marker yields an empty first piece, which is skipped like a
    // single space.
    for (const QString &piece : content.split(QStringLiteral("||attach:"))) {
        if (piece.isEmpty() || piece == QLatin1String(" "))
            continue;
        // A last path component of exactly 40 characters marks the piece as a file of the backup;
        // anything else is shown as text.
        if (lastPathComponent(piece).size() == 40)
            addPictureFile(attachmentPath(piece), kind);
        else
            addTextBubble(message, piece, kind);
        if (failed)
            addSendFailImage();
    }
}

// Null and empty content differ here: null goes to the parts, empty does so only if there are
// parts, and any other content is shown as a single bubble with the parts ignored.
void SVConversationStack::addTextMessageBody(const SVMessageNode &message, const QString &kind)
{
    const SVMessagePiecesList &parts = message.getMessagePieces();
    const bool useParts = message.content().isNull() || (message.content().isEmpty() && !parts.empty());
    if (!useParts) {
        if (message.content().isEmpty())
            return;
        addTextBubble(message, message.content(), kind);
        if (kind == QLatin1String("unknown"))
            addSendFailImage();
        return;
    }
    for (const SVMessagePiecesPtr &part : parts) {
        // A part without content of its own may still name an attached file. An ogg file is shown
        // as an icon with its name, other files as pictures; a part with neither content nor path
        // is passed over before the failed mark.
        if (part->mpContent().isNull()) {
            if (part->mpAttachPic().isNull())
                continue;
            const QString loc = presentText(part->mpLoc());
            if (extensionOf(loc) == QLatin1String("ogg")) {
                if (SVChatView *bubble = SVChatView::initOriginal(document(), nextY(), ThumbnailImages::typeIcon(QStringLiteral("ogg"), QSize(kIconSide, kIconSide)),
                                                                  withoutExtension(loc), kind))
                    place(bubble, bubble->frame());
            } else if (part->mpAttachPic().isEmpty()) {
                continue;
            } else {
                addPictureFile(part->mpAttachPic(), kind);
            }
        } else {
            addPart(*part, kind);
        }
        if (kind == QLatin1String("unknown"))
            addSendFailImage();
    }
}

// Chosen by the start of the lower-cased type, so "text/plain" and "TEXT/html" both become text
// bubbles. Other types and empty text leave bubble null and the stack unchanged.
void SVConversationStack::addPart(const SVMessagePieces &part, const QString &kind)
{
    const QString type = presentText(part.mpType()).toLower();
    SVChatView *bubble = nullptr;
    if (type.startsWith(QLatin1String("text"))) {
        const QString text = QString::fromUtf8(part.mpContent());
        if (!text.isEmpty())
            bubble = SVChatView::initOriginal(document(), nextY(), QString(), text, QString(), kind);
    } else if (type.startsWith(QLatin1String("image"))) {
        const Picture picture = readPictureBytes(part.mpContent());
        bubble = SVChatView::initOriginal(document(), nextY(), picture.image, picture.size, kind);
    } else if (type.startsWith(QLatin1String("audio"))) {
        const QString loc = presentText(part.mpLoc());
        bubble = SVChatView::initOriginal(document(), nextY(), ThumbnailImages::typeIcon(extensionOf(loc), QSize(kIconSide, kIconSide)),
                                          withoutExtension(loc), kind);
    }
    if (bubble)
        place(bubble, bubble->frame());
}

// An x of 0 is how attachmentFrame and AddAttachment recognise a received picture, so the start of
// a sent one must never be 0.
void SVConversationStack::addPictureFile(const QString &path, const QString &kind)
{
    const double x = kind == kImessageUnknown || kind == QLatin1String("unknown") ? 120 : 140;
    AddAttachment(path, QPointF(kind == kReceived ? 0 : x, nextY()));
}

QString SVConversationStack::attachmentPath(const QString &piece) const
{
    // Only a file of the backup's own folder: never an absolute path, a climb out or a link that
    // leads elsewhere.
    if (m_devicePath.isEmpty() || QDir::isAbsolutePath(piece) || piece.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    // Canonical paths have links resolved and are empty for a file that does not exist, so a
    // missing attachment also ends as an empty path.
    const QString root = QFileInfo(m_devicePath).canonicalFilePath();
    const QString path = QFileInfo(m_devicePath + QLatin1Char('/') + piece).canonicalFilePath();
    // The slash belongs to the comparison: without it a folder "dev10" would pass as lying inside
    // "dev1".
    if (root.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

void SVConversationStack::AddAttachment(const QString &path, const QPointF &origin)
{
    // The picture's header gives its size; the view decodes it when it comes into sight. A file
    // whose header tells nothing is decoded now, to know whether it is a picture at all.
    QImageReader reader(path);
    // The format is found from the bytes and not from the file's extension; this has to be set
    // before the size is read.
    reader.setDecideFormatFromContent(true);
    const QSize size = path.isEmpty() ? QSize() : reader.size();
    const Picture picture = size.isValid() ? Picture{{}, QSizeF(size)} : readPictureFile(path);
    if (!size.isValid() && picture.image.isNull())
        return;
    const QRectF frame = attachmentFrame(picture.size, origin);
    // Received pictures are mirrored, either by the view after its later decoding or here for an
    // image already decoded.
    const bool mirrored = frame.x() == 0;
    auto *view = new SVPictureView(document());
    view->setGeometry(frame.toRect());
    if (picture.image.isNull())
        view->setImageFile(path, mirrored);
    else
        view->setImage(mirrored ? ImageResizeTo::reverseImage(picture.image) : picture.image);
    place(view, frame);
}

// Does not go through place(): the mark sits beside the last element, a third of the way down (y
// 100 and height 60 give 120), and the next row still follows that element.
void SVConversationStack::addSendFailImage()
{
    const QImage mark = Bundle::imageNamed(QStringLiteral("sendFail"));
    auto *view = new SVPictureView(document());
    view->setImage(mark);
    view->setGeometry(QRectF(220, previousBubbleFrame.y() + previousBubbleFrame.height() / 3, mark.width(), mark.height()).toRect());
    view->show();
}

// To be called after each batch, because the document does not grow by itself and rows below its
// old height would stay out of reach.
void SVConversationStack::fitPane()
{
    const int h = int(previousBubbleFrame.y() + previousBubbleFrame.height());
    m_view->setVerticalScrollBarPolicy(h > m_view->height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    document()->resize(m_view->width(), h);
}
