// Intake of call records (code 6).
#pragma once

#include "backup/SVCallHistoryNode.h"
#include "backup/SVRecordReader.h"

// Reads a call; adds its size estimate to foundSize.
SVCallHistoryNodePtr readCallRecord(SVRecordReader &record, int64_t &foundSize);

// Call code "5" or "65541" is an outgoing call.
bool isOutgoingCall(const QString &code);

// Fills callType, duration and durationValue from the call code and the seconds.
void setCallTypeAndDuration(SVCallHistoryNode &call, const QString &code, int seconds);
