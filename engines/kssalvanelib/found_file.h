/*
 * Holds what is known of one found file and presents it through the engine's two interfaces, one
 * for its properties and one for its contents. FoundFile owns the data and embeds its access
 * object, which refers back to it for each read or erase. The reader is only borrowed and must
 * outlive the file.
 */
#pragma once

#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileReader;

// A run of bytes of the scanned device that a file found by its content occupies.
struct FileExtent {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Everything kept of one found file, and all a saved result stores of it.
struct FoundFileData {
    // FileTable::add cleans this before the file is built.
    std::wstring name;
    std::shared_ptr<const std::wstring> folder;   // "/<volume>/dir", shared by the folder's files
    uint64_t size = 0;
    uint32_t createTime = 0;
    uint32_t modifyTime = 0;
    int validity = 0;
    int directoryKey = 0;
    uint64_t inode = 0;
    std::vector<FileExtent> extents;   // a file found by content; empty: read by its inode

    // Without a folder this gives "/name", the same text that FoundFile::GetFullPath writes.
    std::wstring fullPath() const { return (folder ? *folder : std::wstring()) + L"/" + name; }
};

// Declared ahead because FoundFileAccess refers to a FoundFile, while FoundFile holds its access
// by value and needs that class complete.
class FoundFile;

class FoundFileAccess final : public IFileAccess {
public:
    explicit FoundFileAccess(FoundFile& file) : file_(file) {}
    // The Reserved members do no work and answer -1.
    int Reserved0() override { return -1; }
    int ReadData(void* buffer, uint32_t length, uint64_t offset, uint32_t* got) override;
    int Reserved2() override { return -1; }
    int Reserved3() override { return -1; }
    int Reserved4() override { return -1; }
    int Reserved5() override { return -1; }
    int Reserved6() override { return -1; }
    int EraseFile(IFileInfo* file, int mode) override;

private:
    FoundFile& file_;
};

class FoundFile final : public IFileInfo {
public:
    // access_ keeps a reference to this object, so the object must stay at its address while the
    // access is in use.
    FoundFile(FoundFileData data, FileReader& reader) : d(std::move(data)), reader_(reader), access_(*this) {}

    const FoundFileData& data() const { return d; }
    FileReader& reader() const { return reader_; }
    // Points into this object: the caller must not delete it, and it ends with the file.
    IFileAccess* access() { return &access_; }

    uint64_t GetFileSize() override { return d.size; }
    int Reserved1() override { return -1; }
    uint32_t GetCreateTime() override { return d.createTime; }
    uint32_t GetModifyTime() override { return d.modifyTime; }
    int Reserved4() override { return -1; }
    int Reserved5() override { return -1; }
    int Reserved6() override { return -1; }
    const wchar_t* GetFileName() override { return d.name.c_str(); }
    int Reserved8() override { return -1; }
    int IsExistingFile() override { return 0; }
    int Reserved10() override { return -1; }
    int Reserved11() override { return -1; }
    int GetValidity() override { return d.validity; }
    int Reserved13() override { return -1; }
    int Reserved14() override { return -1; }
    int GetDirectoryKey() override { return d.directoryKey; }
    int GetFullPath(wchar_t* buffer, uint32_t* length) override;

private:
    // Never changes after construction, so it can be read from several threads without a lock, and
    // the pointer from GetFileName stays valid as long as the file.
    const FoundFileData d;
    FileReader& reader_;
    FoundFileAccess access_;
};
