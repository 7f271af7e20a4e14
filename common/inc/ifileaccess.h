#pragma once

#include <cstdint>

class IFileInfo;

// Reading (and secure erase) of one found file. Owned by the engine, never released.
class IFileAccess {
public:
    virtual int Reserved0() = 0;                                                   // 0
    // 1: 0 = success; *got 0 = end of the file.
    virtual int ReadData(void* buffer, uint32_t length, uint64_t offset, uint32_t* got) = 0;
    virtual int Reserved2() = 0;                                                   // 2
    virtual int Reserved3() = 0;                                                   // 3
    virtual int Reserved4() = 0;                                                   // 4
    virtual int Reserved5() = 0;                                                   // 5
    virtual int Reserved6() = 0;                                                   // 6
    virtual int EraseFile(IFileInfo* file, int mode) = 0;                          // 7: mode 1

protected:
    ~IFileAccess() = default;
};
