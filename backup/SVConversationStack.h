// The conversation of a message record in the detail pane: one vertical stack of divider rows
// (iMessage or text message), date rows, chat bubbles, pictures and send-failed marks in the
// pane's document view. A click places the head and up to 52 further messages; the rest are
// placed as the user scrolls down to them.
#pragma once

#include "backup/SVMessageNode.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QScrollArea;
class QWidget;

class SVConversationStack
{
public:
    // The pane and the page's list of the conversation's other messages.
    SVConversationStack(QScrollArea *bubbleView, SVMessageNodeList &smsArray);

    // The message's direction kind as the bubbles draw it.
    static QString bubbleKind(const SVMessageNode &message);
    // A picture file's shown frame for an origin (x 0: received): the width rules of the pane.
    static QRectF attachmentFrame(const QSizeF &picture, const QPointF &origin);

    // Empties the pane first through removeAll, which the page supplies.
    void showConversation(const SVMessageNode &head, const QString &devicePath, const std::function<void()> &removeAll);
    // Places the messages not yet shown up to index n + 1.
    void handleRefreshBubble(int n);

    void AddMessageIdentifier(bool iMessage);
    void AddBubbleDate(const QString &date);
    void AddBubble(const SVMessageNode &message);
    void AddAttachment(const QString &path, const QPointF &origin);
    void addSendFailImage();

    QRectF previousBubbleFrame;       // frame of the last element placed
    int bubbleHeight = 0;             // y of the last date row
    bool messageIdentifierFlag = false;  // kind of the last divider row: YES iMessage

private:
    QWidget *document() const;
    float nextY() const;
    void place(QWidget *element, const QRectF &frame);
    void placeMessage(const SVMessageNode &message);
    void addTextBubble(const SVMessageNode &message, const QString &text, const QString &kind);
    void addImessageBody(const SVMessageNode &message, const QString &kind);
    void addTextMessageBody(const SVMessageNode &message, const QString &kind);
    void addPart(const SVMessagePieces &part, const QString &kind);
    void addPictureFile(const QString &path, const QString &kind);
    QString attachmentPath(const QString &piece) const;
    void fitPane();

    QScrollArea *m_view;
    SVMessageNodeList &m_smsArray;
    QString m_devicePath;
    bool m_placing = false;   // a placement is under way: the scrolls it causes place nothing
};
