// One part of a multimedia message.
#pragma once

#include "backup/SVNodeField.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class SVMessagePieces
{
    SV_FIELD(int, mpId, setMpId, -1)
    SV_FIELD(int, mpPartId, setMpPartId, -1)    // order within the message
    SV_FIELD(QString, mpType, setMpType)
    SV_FIELD(QString, mpLoc, setMpLoc)
    SV_FIELD(QString, mpAttachPic, setMpAttachPic)
    SV_FIELD(QByteArray, mpContent, setMpContent)  // null when the part has no content
};

using SVMessagePiecesPtr = std::shared_ptr<SVMessagePieces>;
using SVMessagePiecesList = std::vector<SVMessagePiecesPtr>;

// -1, 0 or 1 by ascending part number.
int ClassSort_partId(const SVMessagePieces &a, const SVMessagePieces &b);
