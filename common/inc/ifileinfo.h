#pragma once

#include <cstdint>

// One found file. Owned by the engine; valid until its scan operator is replaced.
class IFileInfo {
public:
    virtual uint64_t GetFileSize() = 0;                     // 0: bytes
    virtual int Reserved1() = 0;                            // 1
    virtual uint32_t GetCreateTime() = 0;                   // 2: seconds since 1970
    virtual uint32_t GetModifyTime() = 0;                   // 3: seconds since 1970
    virtual int Reserved4() = 0;                            // 4
    virtual int Reserved5() = 0;                            // 5
    virtual int Reserved6() = 0;                            // 6
    virtual const wchar_t* GetFileName() = 0;               // 7: last path component
    virtual int Reserved8() = 0;                            // 8
    virtual int IsExistingFile() = 0;                       // 9: nonzero = read it by its path
    virtual int Reserved10() = 0;                           // 10
    virtual int Reserved11() = 0;                           // 11
    virtual int GetValidity() = 0;                          // 12: 0 poor, 100 good, else average
    virtual int Reserved13() = 0;                           // 13
    virtual int Reserved14() = 0;                           // 14
    virtual int GetDirectoryKey() = 0;                      // 15: equal within one folder
    // 16: *length holds the buffer's room in characters (NUL included) and receives the
    // path's length; 0 = written, nonzero = does not fit (nothing written).
    virtual int GetFullPath(wchar_t* buffer, uint32_t* length) = 0;

protected:
    ~IFileInfo() = default;
};
