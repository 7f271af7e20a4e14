#include "found_file.h"

#include "common/inc/engineresult.h"
#include "file_reader.h"

#include <algorithm>

int FoundFile::GetFullPath(wchar_t* buffer, uint32_t* length)
{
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
}

int FoundFileAccess::ReadData(void* buffer, uint32_t length, uint64_t offset, uint32_t* got)
{
    const FoundFileData& d = file_.data();
    return file_.reader().read(d.inode, d.size, buffer, length, offset, got);
}

// Secure erase writes to the source; it comes with the raw-recovery work.
int FoundFileAccess::EraseFile(IFileInfo*, int)
{
    return EngineNotSupported;
}
