// Intake of message records (code 3): the message node with its multimedia parts.
#pragma once

#include "backup/SVMessageNode.h"
#include "backup/SVRecordReader.h"

// Reads a message; adds the message's size estimate and its parts' estimate to foundSize.
SVMessageNodePtr readMessageRecord(SVRecordReader &record, const QString &deviceVersion,
                                   int64_t &foundSize);

// "Received", "Send" or "unknown" for a library direction code.
QString messageDirection(const QString &code);

// The message body: null when the record has no body or it does not decode. deviceVersion
// (the backup's system version) steers the decoding of texts holding surrogate halves.
QString messageBody(const SWideTextData *body, const QString &deviceVersion);

// Makes the message's parts in ascending part number; returns their size estimate.
int addMessagePieces(const std::vector<SMSmeg_piecesData *> &parts, SVMessageNode &message);
