/*
 * Maintains a message's conversation and part lists, and provides three-way comparisons by row and
 * part number. Sorting code turns a comparison into a predicate by testing for a result below
 * zero.
 */
#include "backup/SVMessageNode.h"

void SVMessageNode::setFileChildren(const SVMessageNodeList &messages)
{
    if (&messages != &contents_)
        contents_ = messages;
}

void SVMessageNode::addMessageContent(const SVMessageNodePtr &message)
{
    contents_.push_back(message);
}

void SVMessageNode::setMessagePieces(const SVMessagePiecesList &pieces)
{
    if (&pieces != &pieces_)
        pieces_ = pieces;
}

void SVMessageNode::addMessagePieces(const SVMessagePiecesPtr &piece)
{
    pieces_.push_back(piece);
}

int ClassSort_id(const SVMessageNode &a, const SVMessageNode &b)
{
    // Compared instead of subtracted, since 2147483647 minus the unset value -1 would overflow an
    // int.
    return a.rowId() < b.rowId() ? -1 : (a.rowId() > b.rowId() ? 1 : 0);
}

int ClassSort_partId(const SVMessagePieces &a, const SVMessagePieces &b)
{
    return a.mpPartId() < b.mpPartId() ? -1 : (a.mpPartId() > b.mpPartId() ? 1 : 0);
}
