// Slot positions of the backup library's interfaces. Each operation is called through the slot
// number the library relies on; a missing or extra placeholder shifts the slots and fails here.
#include "iPhoneHeaderFile/iPhoneLibInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Itanium C++ ABI: a pointer to a virtual member function holds 1 + the slot's byte offset.
struct RawMemberPointer {
    // The low bit of ptr marks a virtual function, which works because function addresses are
    // even; adj is the adjustment made to the object pointer. The ARM variants of the ABI keep the
    // mark in adj instead, so slotOf and atSlot depend on the generic form.
    uintptr_t ptr;
    ptrdiff_t adj;
};

// With 8-byte pointers, slot 5 is stored as 1 + 5 * 8 = 41, and (41 - 1) / 8 gives 5 again. An
// even value is the address of a non-virtual function and yields -1, which matches no expected
// slot.
template <class PMF> int slotOf(PMF pmf)
{
    static_assert(sizeof(PMF) == sizeof(RawMemberPointer));
    RawMemberPointer raw;
    // C++ has no cast from a member pointer to a struct, so the bytes are copied; the assertion
    // above makes sure the sizes agree.
    std::memcpy(&raw, &pmf, sizeof raw);
    return (raw.ptr & 1) ? int((raw.ptr - 1) / sizeof(void *)) : -1;
}

// The inverse of slotOf: builds a member pointer from a slot number alone. The zero adjustment
// means the object pointer is used as it is. PMF must have the signature of the operation expected
// there, as the compiler passes the arguments by it.
template <class PMF> PMF atSlot(int slot)
{
    RawMemberPointer raw{1 + uintptr_t(slot) * sizeof(void *), 0};
    PMF pmf;
    std::memcpy(&pmf, &raw, sizeof pmf);
    return pmf;
}

// Name of the last recorded operation. callAt empties it before a call and reads it afterwards.
std::string g_called;

// The placeholders record their names too, so a shifted slot shows in the failure message which
// one ran instead.
class TestLib final : public iPhoneLibInterface {
public:
    void reservedSlot0() override { g_called = "reservedSlot0"; }
    void reservedSlot1() override { g_called = "reservedSlot1"; }
    int EnumerateBackups(InotifyObj *) override { g_called = "EnumerateBackups"; return 0; }
    void reservedSlot3() override { g_called = "reservedSlot3"; }
    void reservedSlot4() override { g_called = "reservedSlot4"; }
    int OpenScanMng(IiPhoneDevice *, IscanMng **, int) override { g_called = "OpenScanMng"; return 0; }
};

// Slot positions come from the order of declarations in the interface, not from the order of these
// overrides. The placeholders here record nothing, so a call that lands on one leaves g_called
// empty and fails the name check.
class TestScan final : public IscanMng {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    void reservedSlot2() override {}
    int ReleaseScanMemory() override { g_called = "ReleaseScanMemory"; return 0; }
    int RunBackupScan(InotifyObj *) override { g_called = "RunBackupScan"; return 0; }
};

class TestDevice final : public IiPhoneDevice {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetSerialNumber(wchar_t *, int) override { g_called = "GetSerialNumber"; return 0; }
    int GetDeviceName(wchar_t *, int) override { g_called = "GetDeviceName"; return 0; }
    int GetBackupTime(wchar_t *, int) override { g_called = "GetBackupTime"; return 0; }
    int GetBackupFolder(wchar_t *, int) override { g_called = "GetBackupFolder"; return 0; }
    int GetProductType(wchar_t *, int) override { g_called = "GetProductType"; return 0; }
    int GetiOSVersion(wchar_t *, int) override { g_called = "GetiOSVersion"; return 0; }
    void reservedSlot8() override {}
    void reservedSlot9() override {}
    void reservedSlot10() override {}
    int GetEncryptFlag(wchar_t *, int) override { g_called = "GetEncryptFlag"; return 0; }
    int GetBackupState(wchar_t *, int) override { g_called = "GetBackupState"; return 0; }
    int GetiTunesVersion(wchar_t *, int) override { g_called = "GetiTunesVersion"; return 0; }
};

class TestRecord final : public IfileInfo {
public:
    void reservedSlot0() override {}
    void reservedSlot1() override {}
    int GetRecordType() override { g_called = "GetRecordType"; return 0; }
    int GetFileAttribute(int, wchar_t *, int, uint64_t *) override { g_called = "GetFileAttribute"; return 0; }
    int GetContactList(int, wchar_t *, int, uint64_t *, void *) override { g_called = "GetContactList"; return 0; }
    int GetPiecesList(int, wchar_t *, int, uint64_t *, void *) override { g_called = "GetPiecesList"; return 0; }
    int GetBinaryData(int, wchar_t *, int, uint64_t *, void *) override { g_called = "GetBinaryData"; return 0; }
    int GetLongText(int, wchar_t *, int, uint64_t *, void *) override { g_called = "GetLongText"; return 0; }
};

bool g_sinkDestroyed = false;

// The virtual destructor takes slots 0 and 1, which puts callBack in slot 2. The type is added to
// the recorded name to show that the first argument arrived: type 3 records "callBack3".
class TestSink final : public InotifyObj {
public:
    ~TestSink() override { g_sinkDestroyed = true; }
    int callBack(int type, int, int, void *) override { g_called = "callBack" + std::to_string(type); return -1; }
};

// Left undefined on purpose: an interface without a specialization below fails to compile when it
// is used in SLOT.
template <class Interface> struct TestImpl;
template <> struct TestImpl<iPhoneLibInterface> { using type = TestLib; };
template <> struct TestImpl<IscanMng> { using type = TestScan; };
template <> struct TestImpl<IiPhoneDevice> { using type = TestDevice; };
template <> struct TestImpl<IfileInfo> { using type = TestRecord; };
template <> struct TestImpl<InotifyObj> { using type = TestSink; };

// Calls the operation of type PMF found at `slot` on a test implementation; returns what ran.
template <class Interface, class PMF, class... Args> std::string callAt(int slot, Args... args)
{
    typename TestImpl<Interface>::type object;
    // The call goes through the interface type, so it is looked up in the virtual table the way a
    // caller of the library would do it.
    Interface &base = object;
    // Without this, a slot that records nothing would keep the name from the previous case and
    // could pass by mistake.
    g_called.clear();
    (base.*atSlot<PMF>(slot))(args...);
    return g_called;
}

// expected is the number written by hand, actual is what the compiler gave the header, and call
// runs whatever sits in a given slot.
struct SlotCase {
    const char *name;
    int expected;
    int actual;
    std::string (*call)(int slot);
};

// Builds one SlotCase from an interface, an operation and its slot. The lambda captures nothing,
// so it converts to the plain function pointer in SlotCase; extra arguments must therefore be
// constants or names at namespace scope. __VA_OPT__ drops the comma for operations that take no
// arguments.
#define SLOT(I, op, n, ...)                                                          \
    SlotCase{#op, n, slotOf(&I::op), [](int s) {                                     \
                 return callAt<I, decltype(&I::op)>(s __VA_OPT__(, ) __VA_ARGS__);   \
             }}

// These nulls are at namespace scope so that the lambdas in SLOT can name them. The test
// implementations never touch their pointer arguments.
wchar_t *const kNoBuf = nullptr;
uint64_t *const kNoNumber = nullptr;
void *const kNoOut = nullptr;
InotifyObj *const kNoSink = nullptr;

const std::vector<SlotCase> &slotCases()
{
    // The slot numbers are literals, so a change in the header cannot move them along with it.
    // Gaps belong to placeholders: OpenScanMng is 5 because slots 3 and 4 of its interface are
    // reserved. The other arguments have no effect on the result, except the type 3 passed to
    // callBack.
    static const std::vector<SlotCase> cases = {
        SLOT(iPhoneLibInterface, EnumerateBackups, 2, kNoSink),
        SLOT(iPhoneLibInterface, OpenScanMng, 5, static_cast<IiPhoneDevice *>(nullptr), static_cast<IscanMng **>(nullptr), 1),
        SLOT(IscanMng, ReleaseScanMemory, 3),
        SLOT(IscanMng, RunBackupScan, 4, kNoSink),
        SLOT(IiPhoneDevice, GetSerialNumber, 2, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetDeviceName, 3, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetBackupTime, 4, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetBackupFolder, 5, kNoBuf, 4096),
        SLOT(IiPhoneDevice, GetProductType, 6, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetiOSVersion, 7, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetEncryptFlag, 11, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetBackupState, 12, kNoBuf, 260),
        SLOT(IiPhoneDevice, GetiTunesVersion, 13, kNoBuf, 260),
        SLOT(IfileInfo, GetRecordType, 2),
        SLOT(IfileInfo, GetFileAttribute, 3, 1, kNoBuf, 0, kNoNumber),
        SLOT(IfileInfo, GetContactList, 4, 7, kNoBuf, 1040, kNoNumber, kNoOut),
        SLOT(IfileInfo, GetPiecesList, 5, 63, kNoBuf, 1040, kNoNumber, kNoOut),
        SLOT(IfileInfo, GetBinaryData, 6, 58, kNoBuf, 1040, kNoNumber, kNoOut),
        SLOT(IfileInfo, GetLongText, 7, 5, kNoBuf, 1040, kNoNumber, kNoOut),
        SLOT(InotifyObj, callBack, 2, 3, 0, 0, kNoOut),
    };
    return cases;
}

}  // namespace

TEST(IphoneHeaderSlots, EachOperationSitsInItsSlot)
{
    for (const SlotCase &c : slotCases()) {
        SCOPED_TRACE(c.name);
        // Checks the header's layout by number; the call below checks that the expected slot
        // really runs the operation.
        EXPECT_EQ(c.actual, c.expected);
        const std::string called = c.call(c.expected);
        // rfind with position 0 is a prefix test, so "callBack3" passes for "callBack", while an
        // empty string fails.
        EXPECT_TRUE(called.rfind(c.name, 0) == 0) << "slot " << c.expected << " ran " << called;
    }
}

using SinkDestructor = void (*)(InotifyObj *);

// Reads the table pointer from the first bytes of the object, where this ABI puts it for a class
// with virtual functions. The function found is called as a plain one that takes the object as its
// first argument.
SinkDestructor sinkSlot(InotifyObj *sink, int slot)
{
    SinkDestructor *vtable;
    std::memcpy(&vtable, static_cast<void *>(sink), sizeof vtable);
    return vtable[slot];
}

TEST(IphoneHeaderSlots, SinkDestructorPairIsInSlotsZeroAndOne)
{
    // Slot 0 destroys in place, slot 1 destroys and frees: the application deletes its sink
    // through slot 1.
    alignas(TestSink) unsigned char storage[sizeof(TestSink)];
    // The object lives in a stack buffer, so only slot 0 may be used on it: slot 1 would try to
    // free memory that did not come from the heap.
    InotifyObj *inPlace = new (storage) TestSink;
    g_sinkDestroyed = false;
    sinkSlot(inPlace, 0)(inPlace);
    EXPECT_TRUE(g_sinkDestroyed);

    // Slot 1 frees the object as well, so no delete may follow. The flag proves only that the
    // destructor ran, not that the memory was returned.
    InotifyObj *onHeap = new TestSink;
    g_sinkDestroyed = false;
    sinkSlot(onHeap, 1)(onHeap);
    EXPECT_TRUE(g_sinkDestroyed);
}
