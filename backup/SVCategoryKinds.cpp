#include "backup/SVCategoryKinds.h"

#include "iPhoneHeaderFile/BackupCodes.h"

namespace {

struct KindInfo {
    const char *key;
    const char *sortLetter;
    const char *icon;
};

// The row position is the kind: kKindContacts is 5, so its row is the sixth. A new kind needs its
// row at the same position, or the rows after it shift to the wrong kind.
constexpr KindInfo kKinds[] = {
    {"", "", "IPadUnSelected.png"},
    {"", "", "IPoneUnSelected.png"},
    {"", "", "ITouchUnSelected.png"},
    {"MainCameraRoll", "a", "CameraRollUnSelected.png"},
    {"MainPhotoStream", "b", "PhotoStreamUnSelectd.png"},
    {"MainContacts", "c", "ContactsUnSelected.png"},
    {"MainMessages", "d", "MessagesUnSelected.png"},
    {"MainMessageAttachments", "e", "MessageAttUnSelected.png"},
    {"MainCallHistory", "f", "CallHistoryUnSelected.png"},
    {"MainCalendar", "g", "CalemderUnSelected.png"},
    {"MainNotes", "h", "NotesUnSelected.png"},
    {"MainReminders", "i", "RemindersUnSelected.png"},
    {"MainVoiceMemos", "j", "VoiceMemoUnSelected.png"},
    {"MainVoicemail", "k", "VoiceMailUnSelected.png"},
    {"MainSafariBookmark", "l", "BookmarkUnSelected.png"},
};

const KindInfo *info(int kind)
{
    // The upper bound is the last enum value; a kind added after it also has to move this bound.
    if (kind < 0 || kind > kKindSafariBookmark)
        return nullptr;
    return &kKinds[kind];
}

} // namespace

int categoryKindOfRecord(int recordCode, int mediaKind)
{
    switch (recordCode) {
    case kRecordPhoto: return mediaKind == kMediaCameraRoll ? kKindCameraRoll : kKindPhotoStream;
    case kRecordContact: return kKindContacts;
    case kRecordMessage: return kKindMessages;
    case kRecordAttachment: return kKindMessageAttachments;
    case kRecordCall: return kKindCallHistory;
    case kRecordCalendarEvent: return kKindCalendar;
    case kRecordNote: return kKindNotes;
    case kRecordReminder: return kKindReminders;
    case kRecordVoiceMemo: return kKindVoiceMemos;
    case kRecordVoicemail: return kKindVoicemail;
    case kRecordBookmark: return kKindSafariBookmark;
    // info() rejects -1 too, so passing it on gives empty strings.
    default: return -1;
    }
}

QString categoryKey(int kind)
{
    // The device kinds 0 to 2 have table rows only for their icons.
    const KindInfo *k = kind >= kKindCameraRoll ? info(kind) : nullptr;
    return k ? QString::fromLatin1(k->key) : QString();
}

QString categorySortLetter(int kind)
{
    const KindInfo *k = kind >= kKindCameraRoll ? info(kind) : nullptr;
    return k ? QString::fromLatin1(k->sortLetter) : QString();
}

QString unselectedIconName(int kind)
{
    const KindInfo *k = info(kind);
    return k ? QString::fromLatin1(k->icon) : QString();
}

bool isRootKind(int kind)
{
    return kind >= kKindIPad && kind <= kKindIPodTouch;
}

bool isMediaKind(int kind)
{
    return kind == kKindCameraRoll || kind == kKindPhotoStream || kind == kKindMessageAttachments
        || kind == kKindVoiceMemos || kind == kKindVoicemail;
}

bool isTableKind(int kind)
{
    return kind == kKindContacts || kind == kKindMessages || (kind >= kKindCallHistory && kind <= kKindReminders)
        || kind == kKindSafariBookmark;
}
