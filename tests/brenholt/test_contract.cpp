// The attributes the application reads from each record kind, and how it reads them. Every one
// must be served by the records of the complete generated backup (message attachment, voice memo
// and voicemail records are files like photos).
#include <gtest/gtest.h>

#include "SharedFixtures.h"

namespace {

// One record kind with its attribute ids, each paired with the interface call that must serve it.
// The same id can appear under several kinds and be read differently: kAttrPhoneNumber is a list
// for a contact but a text for a message or a call.
struct Contract {
    int type;
    std::vector<std::pair<int, Read>> attributes;
};

const std::vector<Contract> &contracts()
{
    // Built on the first call and shared afterwards. An attribute the application starts to read
    // belongs here, under every kind it is read from.
    static const std::vector<Contract> table = {
        {kRecordPhoto, {{kAttrFileName, Read::Text}, {kAttrFilePath, Read::Text}, {kAttrMediaKind, Read::Number}}},
        {kRecordAttachment, {{kAttrFileName, Read::Text}, {kAttrFilePath, Read::Text}}},
        {kRecordVoicemail, {{kAttrFileName, Read::Text}, {kAttrFilePath, Read::Text}}},
        {kRecordVoiceMemo, {{kAttrMemoName, Read::Text}, {kAttrMemoPath, Read::Text}}},
        {kRecordMessage,
         {{kAttrRowId, Read::Number}, {kAttrChatId, Read::Number}, {kAttrIsGroupChat, Read::Number},
          {kAttrLastName, Read::Text}, {kAttrFirstName, Read::Text}, {kAttrPhoneNumber, Read::Text},
          {kAttrDirection, Read::Text}, {kAttrDate, Read::Text}, {kAttrSubject, Read::Text},
          {kAttrBody, Read::LongText}, {kAttrIsIMessage, Read::Number}, {kAttrMessageParts, Read::Pieces},
          {kAttrIMessageHandle, Read::Text}, {kAttrIMessageAttachment, Read::Text},
          {kAttrIMessageDirection, Read::Text}}},
        {kRecordContact,
         {{kAttrBirthday, Read::Text}, {kAttrDepartment, Read::Text}, {kAttrFirstName, Read::Text},
          {kAttrJobTitle, Read::Text}, {kAttrLastName, Read::Text}, {kAttrMiddleName, Read::Text},
          {kAttrCompany, Read::Text}, {kAttrContactNote, Read::Text}, {kAttrNamePrefix, Read::Text},
          {kAttrNameSuffix, Read::Text}, {kAttrPhoto, Read::Binary}, {kAttrPhoneNumber, Read::List},
          {kAttrAddressList, Read::List}, {kAttrUrlList, Read::List}, {kAttrEmailList, Read::List},
          {kAttrInstantMessageList, Read::List}, {kAttrDateList, Read::List}, {kAttrSocialList, Read::List},
          {kAttrRelatedList, Read::List}}},
        {kRecordCalendarEvent,
         {{kAttrAllDay, Read::Text}, {kAttrEndDate, Read::Text}, {kAttrLocation, Read::Text},
          {kAttrStartDate, Read::Text}, {kAttrNotes, Read::LongText}, {kAttrTitle, Read::LongText}}},
        {kRecordNote, {{kAttrNoteTitle, Read::Text}, {kAttrStartDate, Read::Text}, {kAttrNoteBody, Read::LongText}}},
        {kRecordBookmark,
         {{kAttrBookmarkId, Read::Number}, {kAttrBookmarkParent, Read::Number}, {kAttrBookmarkType, Read::Number},
          {kAttrBookmarkTitle, Read::Text}, {kAttrBookmarkUrl, Read::Text}}},
        {kRecordReminder,
         {{kAttrListName, Read::Text}, {kAttrStartDate, Read::Text}, {kAttrLocation, Read::Text},
          {kAttrPriority, Read::Number}, {kAttrStatus, Read::Number}, {kAttrNotes, Read::LongText},
          {kAttrTitle, Read::LongText}}},
        {kRecordCall,
         {{kAttrLastName, Read::Text}, {kAttrFirstName, Read::Text}, {kAttrPhoneNumber, Read::Text},
          {kAttrDate, Read::Text}, {kAttrDirection, Read::Text}, {kAttrDuration, Read::Number}}},
    };
    return table;
}

TEST(BrenholtContract, EveryAttributeTheApplicationReadsIsServed)
{
    const auto &records = recordsOf("C39ABC123");
    for (const Contract &c : contracts()) {
        // Puts the number of the record kind into each failure message, as the attribute id alone
        // does not tell the kind.
        SCOPED_TRACE(c.type);
        const auto ofKind = ofType(records, c.type);
        // Ends the test at a kind without records, where otherwise each of its attributes would be
        // reported as a failure.
        ASSERT_FALSE(ofKind.empty());
        for (const auto &[id, how] : c.attributes) {
            // One serving record is enough, and different attributes may be served by different
            // records: a plain SMS has no message parts, and the second contact has no photo.
            bool anyServes = false;
            for (IfileInfo *r : ofKind)
                anyServes = anyServes || serves(r, id, how);
            EXPECT_TRUE(anyServes) << "attribute " << id;
        }
    }
}

// Asks a call record for attributes that belong to other kinds. Each getter must return -1 and
// leave its output as it was, so a caller can set a default beforehand and keep it.
TEST(BrenholtContract, UnknownAttributesLeaveTheOutputsAlone)
{
    IfileInfo *call = ofType(recordsOf("C39ABC123"), kRecordCall)[0];
    // 77 is an arbitrary marker: a getter that cleared the number before failing would be noticed.
    uint64_t number = 77;
    EXPECT_EQ(call->GetFileAttribute(kAttrPriority, nullptr, 0, &number), -1);
    EXPECT_EQ(number, 77u);
    // Four wchar_t of 4 bytes make the 16 bytes passed as capacity. The marker in the first place
    // shows that not even a terminator is written.
    wchar_t buf[4] = {L'x', 0, 0, 0};
    EXPECT_EQ(call->GetFileAttribute(kAttrSubject, buf, 16, nullptr), -1);
    EXPECT_EQ(buf[0], L'x');
    // The pointer outputs start as null and must stay null, so a caller that tests the pointer
    // instead of the return value also sees that nothing was served.
    SWideTextData *text = nullptr;
    EXPECT_EQ(call->GetLongText(kAttrBody, nullptr, 1040, nullptr, &text), -1);
    EXPECT_EQ(text, nullptr);
    SBinaryData *data = nullptr;
    EXPECT_EQ(call->GetBinaryData(kAttrPhoto, nullptr, 1040, nullptr, &data), -1);
    EXPECT_EQ(data, nullptr);
    // The list belongs to the caller, so a refused call must not append to it.
    std::vector<SMSmeg_piecesData *> parts;
    EXPECT_EQ(call->GetPiecesList(kAttrMessageParts, nullptr, 1040, nullptr, &parts), -1);
    EXPECT_TRUE(parts.empty());
}

}  // namespace
