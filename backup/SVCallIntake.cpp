#include "backup/SVCallIntake.h"

#include "backup/SVRecordText.h"
#include "platform/Localization.h"
#include "ui/SVUtility.h"

bool isOutgoingCall(const QString &code)
{
    return code == QLatin1String("5") || code == QLatin1String("65541");
}

// The key sorts missed calls (0) before cancelled ones (1) and both before answered ones: a call
// of 1 second gets 2.
void setCallTypeAndDuration(SVCallHistoryNode &call, const QString &code, int seconds)
{
    const bool outgoing = isOutgoingCall(code);
    call.setCallType(L(outgoing ? "Outgoing" : "Incoming"));
    if (seconds == 0) {
        call.setDuration(L(outgoing ? "Cancelled" : "Missed"));
        call.setDurationValue(outgoing ? 1 : 0);
    } else {
        call.setDuration(getCallHistoryDuration(seconds));
        // Widened before adding, so the largest int cannot overflow.
        call.setDurationValue(int64_t(seconds) + 1);
    }
}

SVCallHistoryNodePtr readCallRecord(SVRecordReader &record, int64_t &foundSize)
{
    auto call = std::make_shared<SVCallHistoryNode>();
    const QString lastName = record.text(kAttrLastName, 50, 200);
    const QString firstName = record.text(kAttrFirstName, 50, 200);
    call->setPhoneNumber(record.text(kAttrPhoneNumber, 30, 120));
    call->setDateTime(record.text(kAttrDate, 260, 260));
    const QString code = record.text(kAttrDirection, 20, 80);
    setCallTypeAndDuration(*call, code, lowInt(record.number(kAttrDuration)));
    call->setStrName(joinNames(firstName, lastName));
    // Character counts plus a fixed 100; the same figure goes into the node and the caller's
    // running total.
    const int64_t estimate = lastName.size() + firstName.size() + call->phoneNumber().size()
                             + call->dateTime().size() + call->callType().size()
                             + call->duration().size() + 100;
    call->setSize(estimate);
    foundSize += estimate;
    return call;
}
