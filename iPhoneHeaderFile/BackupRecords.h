// Records the backup library fills and hands to the application. Both sides compile this one
// header, so the layout is fixed here for x86_64 (natural alignment) and checked below.
#pragma once

#include <cstddef>
#include <cstdint>

// Every text field of a record holds this many wide characters, terminator included.
constexpr int kBackupTextChars = 260;
// Capacity (in bytes) the application passes to the list-style record operations.
constexpr int kBackupListCapacity = kBackupTextChars * 4;

struct SBinaryData {
    uint64_t size;          // bytes
    unsigned char *bytes;
};

struct SWideTextData {
    uint64_t length;        // characters, terminator not counted
    wchar_t *text;          // NUL-terminated UTF-32LE
};

// One row of a contact attribute list (label and value).
struct SContactNumberData {
    int32_t reserved;
    wchar_t label[kBackupTextChars];
    wchar_t value[kBackupTextChars];
};

// One part of a multimedia message.
struct SMSmeg_piecesData {
    SBinaryData *content;                 // the part's bytes, or null
    wchar_t fileName[kBackupTextChars];
    wchar_t contentType[kBackupTextChars];
    wchar_t attachPic[kBackupTextChars];  // absolute path of the attachment file, or empty
    int32_t partId;                       // order of the part within its message
    int32_t id;
};

static_assert(sizeof(wchar_t) == 4, "backup texts are UTF-32");
static_assert(sizeof(void *) == 8, "records are laid out for 64-bit");

static_assert(sizeof(SBinaryData) == 16);
static_assert(offsetof(SBinaryData, size) == 0);
static_assert(offsetof(SBinaryData, bytes) == 8);

static_assert(sizeof(SWideTextData) == 16);
static_assert(offsetof(SWideTextData, length) == 0);
static_assert(offsetof(SWideTextData, text) == 8);

static_assert(sizeof(SContactNumberData) == 2084);
static_assert(offsetof(SContactNumberData, reserved) == 0);
static_assert(offsetof(SContactNumberData, label) == 4);
static_assert(offsetof(SContactNumberData, value) == 1044);

static_assert(sizeof(SMSmeg_piecesData) == 3136);
static_assert(offsetof(SMSmeg_piecesData, content) == 0);
static_assert(offsetof(SMSmeg_piecesData, fileName) == 8);
static_assert(offsetof(SMSmeg_piecesData, contentType) == 1048);
static_assert(offsetof(SMSmeg_piecesData, attachPic) == 2088);
static_assert(offsetof(SMSmeg_piecesData, partId) == 3128);
static_assert(offsetof(SMSmeg_piecesData, id) == 3132);
