/*
 * Answers path, read and erase calls for a found file. Reads go straight to the device when the
 * file has extents, otherwise through the table's shared reader by inode. Each function catches
 * all exceptions and returns EngineFailed, so none reaches the caller of the interface.
 */
#include "found_file.h"

#include "common/inc/engineresult.h"
#include "file_reader.h"
#include "raw_erase.h"
#include "raw_scan.h"

#include <algorithm>

// On entry *length is the buffer's room in characters, on success the path's length without its
// terminator. Folder "/Vol/dir" and name "a.txt" give 8 + 1 + 5 = 14 and need room for 15. When
// the room is too small, *length stays as it was and the buffer holds an empty string.
int FoundFile::GetFullPath(wchar_t* buffer, uint32_t* length)
try {
    if (!buffer || !length || *length == 0)
        return EngineFailed;
    const std::wstring& folder = d.folder ? *d.folder : std::wstring();
    const size_t size = folder.size() + 1 + d.name.size();
    if (size + 1 > *length) {
        buffer[0] = L'\0';
        return EngineFailed;
    }
    wchar_t* end = std::copy(folder.begin(), folder.end(), buffer);
    *end++ = L'/';
    end = std::copy(d.name.begin(), d.name.end(), end);
    *end = L'\0';
    *length = static_cast<uint32_t>(size);
    return EngineOk;
} catch (...) {
    return EngineFailed;
}

int FoundFileAccess::ReadData(void* buffer, uint32_t length, uint64_t offset, uint32_t* got)
try {
    const FoundFileData& d = file_.data();
    if (!d.extents.empty())
        return readExtents(file_.reader().source(), d.extents, d.size, buffer, length, offset, got);
    return file_.reader().read(d.inode, d.size, buffer, length, offset, got);
} catch (...) {
    return EngineFailed;
}

// The one write the engine makes; only for the file this access was opened for.
int FoundFileAccess::EraseFile(IFileInfo* file, int)
try {
    // Compared by address: another object describing the same file is refused.
    if (file != &file_)
        return EngineFailed;
    return eraseFoundFile(file_.reader().source(), file_.data());
} catch (...) {
    return EngineFailed;
}
