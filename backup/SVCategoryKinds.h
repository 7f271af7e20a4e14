// The record kinds of the backup tree: which category a library record code files under, the
// category's title key, its sort letter among the root's children, and the unchecked icons.
#pragma once

#include <QString>
#include <cstdint>

enum SVTreeNodeKind : int {
    kKindIPad = 0,
    kKindIPhone = 1,
    kKindIPodTouch = 2,
    kKindCameraRoll = 3,
    kKindPhotoStream = 4,
    kKindContacts = 5,
    kKindMessages = 6,
    kKindMessageAttachments = 7,
    kKindCallHistory = 8,
    kKindCalendar = 9,
    kKindNotes = 10,
    kKindReminders = 11,
    kKindVoiceMemos = 12,
    kKindVoicemail = 13,
    kKindSafariBookmark = 14,
};

// Kind of a record by its code; for code 1 the media kind number decides (6 camera roll,
// anything else photo stream). -1 for a code that no category takes.
int categoryKindOfRecord(int recordCode, int mediaKind);

// The device kinds at the root, the kinds shown as thumbnails, and the kinds shown as tables.
bool isRootKind(int kind);
bool isMediaKind(int kind);
bool isTableKind(int kind);

// Localization key and sort letter of a category kind (3..14); empty for other kinds.
QString categoryKey(int kind);
QString categorySortLetter(int kind);

// Named image of the kind's unchecked icon (0..14); empty for other kinds.
QString unselectedIconName(int kind);
