// Numbers shared by the backup library and the application: callback types, record types and
// the attribute ids a record answers to.
#pragma once

// Callback types of InotifyObj::callBack.
enum BackupNotifyType : int {
    kNotifyBackupFound = 1,    // p = IiPhoneDevice*
    kNotifyRecordFound = 2,    // p = IfileInfo*
    kNotifyScanProgress = 3,   // b = percent
};

// Answers of InotifyObj::callBack.
enum BackupNotifyAnswer : int {
    kNotifyGoOn = 0,
    kNotifyStop = -1,
};

// Results of IscanMng::RunBackupScan.
enum BackupScanResult : int {
    kScanComplete = 0,
    kScanStopped = -1,         // the sink answered kNotifyStop
    kScanUnreadable = -2,      // the backup's file index cannot be read (nothing was scanned), or
                               // reading failed part way (what was reported stays reported)
};

// IfileInfo::GetRecordType.
enum BackupRecordType : int {
    kRecordPhoto = 1,          // photo or video; kAttrMediaKind tells camera roll from photo stream
    kRecordCalendarEvent = 2,
    kRecordMessage = 3,
    kRecordNote = 4,
    kRecordContact = 5,
    kRecordCall = 6,
    kRecordReminder = 7,
    kRecordBookmark = 8,
    kRecordVoicemail = 10,
    kRecordVoiceMemo = 11,
    kRecordAttachment = 14,
};

// Values of kAttrMediaKind.
enum BackupMediaKind : int {
    kMediaCameraRoll = 6,
    kMediaPhotoStream = 7,
};

// Values of kAttrBookmarkType (a 64-bit number; a history item has all bits set).
enum BackupBookmarkType : int {
    kBookmarkLeaf = 0,
    kBookmarkFolder = 1,
    kBookmarkHistory = -1,
};

// Answers of IiPhoneDevice::GetBackupState and GetEncryptFlag.
inline constexpr wchar_t kBackupStateComplete[] = L"3";
inline constexpr wchar_t kBackupEncrypted[] = L"1";

// Attribute ids of IfileInfo. One id can mean related things for different record types;
// the comment names each use.
enum BackupAttributeId : int {
    kAttrFileName = 1,          // photo, attachment, voicemail: file name (text)
    kAttrFilePath = 2,          // photo, attachment, voicemail: absolute path (text)
    kAttrDirection = 3,         // message: direction code; call: call code (text)
    kAttrBody = 5,              // message: body (long text)
    kAttrDate = 6,              // message, call: date (text)
    kAttrPhoneNumber = 7,       // message, call: number (text); contact: phone list
    kAttrMediaKind = 8,         // photo: BackupMediaKind (number)
    kAttrNoteBody = 9,          // note: body (long text)
    kAttrStartDate = 10,        // event: start date; note, reminder: date (text)
    kAttrAllDay = 12,           // event: "1" or "0" (text)
    kAttrNotes = 14,            // event, reminder: notes (long text)
    kAttrEndDate = 15,          // event: end date (text)
    kAttrLocation = 16,         // event, reminder: location (text)
    kAttrTitle = 18,            // event, reminder: title (long text)
    kAttrDuration = 19,         // call: seconds (number)
    kAttrDepartment = 20,       // contact (text)
    kAttrFirstName = 22,        // contact, message, call (text)
    kAttrJobTitle = 24,         // contact (text)
    kAttrLastName = 25,         // contact, message, call (text)
    kAttrMiddleName = 26,       // contact (text)
    kAttrCompany = 28,          // contact (text)
    kAttrEmailList = 29,        // contact (list)
    kAttrUrlList = 30,          // contact (list)
    kAttrNamePrefix = 32,       // contact (text)
    kAttrNameSuffix = 33,       // contact (text)
    kAttrRelatedList = 34,      // contact: related names (list)
    kAttrDateList = 35,         // contact: dates (list)
    kAttrSocialList = 36,       // contact: social profiles (list)
    kAttrInstantMessageList = 37, // contact (list)
    kAttrNoteTitle = 38,        // note (text)
    kAttrMemoName = 39,         // voice memo: file name (text)
    kAttrMemoPath = 41,         // voice memo: absolute path (text)
    kAttrBookmarkTitle = 42,    // bookmark (text)
    kAttrBookmarkUrl = 43,      // bookmark: address as 8-bit text in the buffer's bytes
    kAttrPriority = 44,         // reminder: 1 high, 5 medium, 9 low (number)
    kAttrListName = 45,         // reminder (text)
    kAttrStatus = 46,           // reminder: 1 completed, all bits set uncompleted (number)
    kAttrRowId = 47,            // message (number)
    kAttrChatId = 48,           // message (number)
    kAttrSubject = 49,          // message (text)
    kAttrIsIMessage = 50,       // message: 1 = iMessage (number)
    kAttrIMessageHandle = 51,   // message (text)
    kAttrIMessageAttachment = 53, // message (text)
    kAttrIMessageDirection = 54,  // message (text)
    kAttrIsGroupChat = 55,      // message (number)
    kAttrContactNote = 56,      // contact (text)
    kAttrAddressList = 57,      // contact: postal addresses (list)
    kAttrPhoto = 58,            // contact: picture (binary)
    kAttrBookmarkId = 59,       // bookmark (number)
    kAttrBookmarkParent = 60,   // bookmark (number)
    kAttrBookmarkType = 61,     // bookmark: BackupBookmarkType (number)
    kAttrBirthday = 62,         // contact (text)
    kAttrMessageParts = 63,     // message: multimedia parts (list)
};
