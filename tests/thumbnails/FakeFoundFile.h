// A found file and a scan operator of the test's own, counting what a reader asks of them.
#pragma once

#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <string>

// Answers with fixed values or with the fields a test sets. The size is independent of any data a
// FakeFileAccess delivers, so a test can let the two disagree.
class FakeFileInfo final : public IFileInfo
{
public:
    uint64_t size = 0;
    int existing = 0;
    std::wstring fullPath;
    std::wstring name;
    int sizeCalls = 0;

    uint64_t GetFileSize() override { ++sizeCalls; return size; }
    int Reserved1() override { return 0; }
    uint32_t GetCreateTime() override { return 0; }
    uint32_t GetModifyTime() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    // The pointer belongs to name and is valid until that string changes.
    const wchar_t *GetFileName() override { return name.c_str(); }
    int Reserved8() override { return 0; }
    int IsExistingFile() override { return existing; }
    int Reserved10() override { return 0; }
    int Reserved11() override { return 0; }
    int GetValidity() override { return 100; }
    int Reserved13() override { return 0; }
    int Reserved14() override { return 0; }
    int GetDirectoryKey() override { return 1; }
    // On entry *length is the buffer's room in characters, terminator included; on success it
    // becomes the path's length without it. A path of 10 characters needs room for 11 and reports
    // 10. If the room is too small the result is 1, and buffer and length stay untouched.
    int GetFullPath(wchar_t *buffer, uint32_t *length) override
    {
        if (fullPath.size() + 1 > *length)
            return 1;
        std::wmemcpy(buffer, fullPath.c_str(), fullPath.size() + 1);
        *length = uint32_t(fullPath.size());
        return 0;
    }
};

// Delivers `data` in pieces of at most `piece` bytes; with shortAt >= 0 the read that starts
// at that offset gets only half of what it could.
class FakeFileAccess final : public IFileAccess
{
public:
    QByteArray data;
    // One gibibyte by default, so ordinary reads are not split.
    uint32_t piece = 1u << 30;
    int64_t shortAt = -1;
    int reads = 0;
    // Every requested offset in call order, including those at or past the end.
    QList<uint64_t> offsets;

    int Reserved0() override { return 0; }
    int ReadData(void *buffer, uint32_t length, uint64_t offset, uint32_t *got) override
    {
        ++reads;
        offsets << offset;
        *got = 0;
        // Reading at or past the end succeeds with 0 bytes, so a reader has to look at *got and
        // not at the result. The early return also keeps the unsigned subtraction below from
        // wrapping.
        if (offset >= uint64_t(data.size()))
            return 0;
        // The smallest of request, piece and remaining data wins. With 10 bytes of data, a piece
        // of 4 and offset 8, a request for 100 gets 2 bytes, or 1 if shortAt is 8.
        uint32_t n = std::min<uint64_t>({length, piece, uint64_t(data.size()) - offset});
        if (int64_t(offset) == shortAt)
            n /= 2;
        std::memcpy(buffer, data.constData() + offset, n);
        *got = n;
        return 0;
    }
    int Reserved2() override { return 0; }
    int Reserved3() override { return 0; }
    int Reserved4() override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int EraseFile(IFileInfo *, int) override { return 0; }
};

class FakeScanOperator final : public IScanOperator
{
public:
    // One object serves every open, so its read counts add up over all of them.
    FakeFileAccess access;
    int opens = 0;
    int openResult = 0;

    IFileManager *GetFileManager() override { return nullptr; }
    int GetScanKind() override { return 1; }
    int GetScanParameter(IScanParam **) override { return 1; }
    int RunScan(INotifySink *) override { return 1; }
    IDevice *GetSourceDevice() override { return nullptr; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    // Hands out the address of the member, so the caller must not delete it or use it after the
    // operator is gone. Any openResult other than 0 makes the open fail with a null pointer.
    int OpenFile(IFileInfo *, IFileAccess **out) override
    {
        ++opens;
        *out = openResult == 0 ? &access : nullptr;
        return openResult;
    }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    int SaveScanResult(const wchar_t *, INotifySink *) override { return 1; }
    int FilterScanResult(const wchar_t *, INotifySink *) override { return 1; }
};
