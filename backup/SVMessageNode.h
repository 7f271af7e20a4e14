// One SMS, MMS or iMessage message. A conversation's first message is its head and lists the
// conversation's other messages in `contents`.
#pragma once

#include "backup/SVBaseNode.h"
#include "backup/SVMessagePieces.h"

#include <QString>

class SVMessageNode;
using SVMessageNodePtr = std::shared_ptr<SVMessageNode>;
using SVMessageNodeList = std::vector<SVMessageNodePtr>;

class SVMessageNode : public SVBaseNode
{
    SV_FIELD(int, rowId, setRowId, -1)
    SV_FIELD(int, groupId, setGroupId, -1)
    SV_FIELD(int, isGroupText, setIsGroupText, -1)
    SV_FIELD(QString, strName, setStrName)
    SV_FIELD(QString, strPhone, setStrPhone)
    SV_FIELD(QString, date, setDate)
    SV_FIELD(QString, type, setType)            // "Received", "Send" or "unknown"
    SV_FIELD(QString, subject, setSubject)
    SV_FIELD(QString, content, setContent)      // null when the message has no body
    SV_FIELD(bool, isImessageFlag, setIsImessageFlag, false)
    SV_FIELD(QString, imessagePhone, setImessagePhone)
    SV_FIELD(QString, imessageEmail, setImessageEmail)
    SV_FIELD(QString, imessageAttachment, setImessageAttachment)
    SV_FIELD(QString, imessageType, setImessageType)
    SV_FIELD(bool, isLoad, setIsLoad, false)

public:
    SVMessageNodeList &getContents() { return contents_; }
    const SVMessageNodeList &getContents() const { return contents_; }
    void setFileChildren(const SVMessageNodeList &messages);
    void addMessageContent(const SVMessageNodePtr &message);

    SVMessagePiecesList &getMessagePieces() { return pieces_; }
    const SVMessagePiecesList &getMessagePieces() const { return pieces_; }
    void setMessagePieces(const SVMessagePiecesList &pieces);
    void addMessagePieces(const SVMessagePiecesPtr &piece);

private:
    SVMessageNodeList contents_;
    SVMessagePiecesList pieces_;
};

// -1, 0 or 1 by ascending row number.
int ClassSort_id(const SVMessageNode &a, const SVMessageNode &b);
