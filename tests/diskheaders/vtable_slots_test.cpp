/*
 * Pins the binary layout of the disk engine's interfaces, which a separately built library and the
 * application must share. SLOT turns a method into a SlotCase by way of slotOf, and expectSlots
 * compares the position found with the one written down. Numbers absent from a table are entries
 * that the test does not check. Further tests rule out virtual destructors, fix the notification
 * codes, and make one real call through a raw vtable entry.
 */
#include "common/inc/kssalvanelib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member holds 1 + the byte offset of its
// vtable entry; the engine and the application agree on slots only through that offset.
template <typename Member>
long slotOf(Member member)
{
    // Two words are expected, the function part and the adjustment to this. On an ABI with another
    // layout the build stops here instead of yielding wrong slots.
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t));
    uintptr_t raw[2];
    // The bytes are copied because C++ has no cast from a member pointer to an integer.
    std::memcpy(raw, &member, sizeof raw);
    // An even first word is the address of a non-virtual function, so -1 is returned, which
    // matches no expected slot.
    if ((raw[0] & 1) == 0)
        return -1;
    // With 8-byte pointers, slot 7 lies at byte offset 56 and is stored as 57; (57 - 1) / 8 gives
    // 7 again.
    return static_cast<long>((raw[0] - 1) / sizeof(void*));
}

struct SlotCase {
    const char* name;
    long actual;
    long expected;
};

// EXPECT rather than ASSERT lets one run report all wrong slots. The name is printed because each
// failure comes from the same source line.
void expectSlots(const SlotCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << cases[i].name;
}

// Both the label and the member pointer come from the same two arguments, so they cannot disagree:
// IDevice and Release give "IDevice::Release".
#define SLOT(cls, op, n) SlotCase{#cls "::" #op, slotOf(&cls::op), n}

TEST(DiskEngineSlots, RecoveryManagement)
{
    const SlotCase cases[] = {
        SLOT(IRecoveryManagement, GetDeviceList, 0),
        SLOT(IRecoveryManagement, CreateScanOperator, 1),
        SLOT(IRecoveryManagement, SearchLostPartitions, 2),
        SLOT(IRecoveryManagement, OpenScanResult, 3),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, ScanOperator)
{
    const SlotCase cases[] = {
        SLOT(IScanOperator, GetFileManager, 0),
        SLOT(IScanOperator, GetScanKind, 1),
        SLOT(IScanOperator, GetScanParameter, 2),
        SLOT(IScanOperator, RunScan, 3),
        SLOT(IScanOperator, GetSourceDevice, 4),
        SLOT(IScanOperator, OpenFile, 7),
        SLOT(IScanOperator, SaveScanResult, 10),
        SLOT(IScanOperator, FilterScanResult, 11),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, ScanParam)
{
    const SlotCase cases[] = {
        SLOT(IScanParam, AddFileType, 1),
        SLOT(IScanParam, SetScanRange, 2),
        SLOT(IScanParam, SetScanMode, 5),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, Device)
{
    const SlotCase cases[] = {
        SLOT(IDevice, GetDeviceKind, 0),
        SLOT(IDevice, GetDriveName, 1),
        SLOT(IDevice, GetDeviceSize, 2),
        SLOT(IDevice, GetPartitionInfo, 3),
        SLOT(IDevice, GetDiskInfo, 4),
        SLOT(IDevice, Release, 7),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, FileInfo)
{
    const SlotCase cases[] = {
        SLOT(IFileInfo, GetFileSize, 0),
        SLOT(IFileInfo, GetCreateTime, 2),
        SLOT(IFileInfo, GetModifyTime, 3),
        SLOT(IFileInfo, GetFileName, 7),
        SLOT(IFileInfo, IsExistingFile, 9),
        SLOT(IFileInfo, GetValidity, 12),
        SLOT(IFileInfo, GetDirectoryKey, 15),
        SLOT(IFileInfo, GetFullPath, 16),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, FileAccess)
{
    const SlotCase cases[] = {
        SLOT(IFileAccess, ReadData, 1),
        SLOT(IFileAccess, EraseFile, 7),
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineSlots, NotifySinkHasOneSlotAndNoDestructorSlot)
{
    EXPECT_EQ(slotOf(&INotifySink::OnStateChange), 0);
    // A sink is its vtable pointer alone: no data, no destructor pair in front of slot 0.
    EXPECT_EQ(sizeof(INotifySink), sizeof(void*));
    EXPECT_FALSE(std::has_virtual_destructor_v<INotifySink>);
}

// A virtual destructor takes two vtable entries under this ABI. Declared ahead of the operations,
// it would move each of them by two slots.
TEST(DiskEngineSlots, NoInterfaceHasAVirtualDestructor)
{
    EXPECT_FALSE(std::has_virtual_destructor_v<IRecoveryManagement>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IScanOperator>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IScanParam>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IDevice>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IFileInfo>);
    EXPECT_FALSE(std::has_virtual_destructor_v<IFileAccess>);
}

TEST(DiskEngineRecords, NotifyCodes)
{
    // The codes cross the library boundary as plain numbers, so they are pinned too. SlotCase
    // serves only as a name with two values here.
    const SlotCase cases[] = {
        {"progress", NotifyProgress, 4},
        {"found file", NotifyFoundFile, 5},
        {"found raw file", NotifyFoundRawFile, 6},
        {"scan sector", NotifyScanSector, 8},
        {"found partition", NotifyFoundPartition, 9},
        {"home path", NotifyHomePath, 11},
    };
    expectSlots(cases, std::size(cases));
}

TEST(DiskEngineRecords, CallThroughSlotReachesTheOperation)
{
    // A concrete sink called through raw slot 0 of its vtable, as an engine built apart does.
    struct Sink : INotifySink {
        int OnStateChange(Notify n, unsigned long long a, unsigned long long, void*) override
        {
            // The answer -1 needs both the code and 42 to arrive in their places, so a shifted
            // argument list shows up as 0.
            return n == NotifyProgress && a == 42 ? -1 : 0;
        }
    } sink;
    using Fn = int (*)(INotifySink*, Notify, unsigned long long, unsigned long long, void*);
    // The first word of the object is its vtable pointer. The function type used below names the
    // object as an ordinary first parameter, which is how this is passed.
    void** vtable = *reinterpret_cast<void***>(&sink);
    EXPECT_EQ(reinterpret_cast<Fn>(vtable[0])(&sink, NotifyProgress, 42, 0, nullptr), -1);
}

} // namespace
