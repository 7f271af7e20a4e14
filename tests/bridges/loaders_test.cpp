// Loading both engines from the bundle's executable folder.
#include "BridgeHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks how the controller loads the disk engine and the backup library: the return value, the
// interface left behind, the device count and what is printed. Building the bridge already tries
// both loads, and the tests then call the loaders again by hand. It therefore matters whether
// output capture begins before or after the bridge is built.
struct LoadCase {
    const char *what;
    EngineFiles files;
    int entryResult;        // of the disk engine's entry
    int expected;
    const char *message;    // first line on standard output, nullptr: silent
    int devices;
};

// Any failure gives -1, including an entry that returns 5, whose own value is not passed on.
// Success gives 0 and a recovery interface.
TEST(BridgeLoaders, DiskEngineLoadTable)
{
    const LoadCase cases[] = {
        {"library missing", EngineFiles::BackupOnly, 0, -1, "Can't open kssalvanelib.dylib ", 0},
        {"symbol missing", EngineFiles::NoEntryDisk, 0, -1, "Can't find the symbol:InitKsSalvaneLib ", 0},
        {"entry failing", EngineFiles::Both, 5, -1, nullptr, 0},
        {"loaded", EngineFiles::Both, 0, 0, nullptr, 3},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestBundle bundle(c.files);
        ASSERT_TRUE(bundle.isValid());
        // Guarded because a bundle without a disk engine may have no script to fill.
        if (FakeDiskScript *script = bundle.disk()) {
            script->initResult = c.entryResult;
            script->devices = {{1, "disk0"}, {2, "disk0s1"}, {2, "disk0s2"}};
        }
        BridgeApp bridge;
        // Begins after the bridge is built, so the line start-up prints for the same failure is
        // not counted.
        testing::internal::CaptureStdout();
        const int result = bridge.app->initdll();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.expected);
        // This is the second load after start-up's, and the count is still 3, not 6: loading again
        // replaces the list.
        EXPECT_EQ(bridge.app->deviceNum(), c.devices);
        EXPECT_EQ(bridge.app->GetRecoveryManagement() != nullptr, c.expected == 0);
        if (c.message) {
            // rfind() with position 0 tests for a prefix, leaving the rest of the line free.
            EXPECT_EQ(out.rfind(c.message, 0), 0u) << out;
            EXPECT_EQ(out.back(), '\n');
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
        } else {
            EXPECT_EQ(out, "");
        }
    }
}

// Start-up alone must provide both interfaces and the devices, with no loader called by hand.
// Indexes past the end or below zero give null.
TEST(BridgeLoaders, StartUpLoadsTheDiskEngineAfterTheBackupLibrary)
{
    TestBundle bundle;
    bundle.disk()->devices = {{2, "disk1s1"}, {2, "disk1s2"}};
    BridgeApp bridge;
    EXPECT_NE(bridge.app->GetPiPhoneLibInterface(), nullptr);
    EXPECT_NE(bridge.app->GetRecoveryManagement(), nullptr);
    EXPECT_EQ(bridge.app->deviceNum(), 2);
    ASSERT_NE(bridge.app->GetPDeviceEnt(1), nullptr);
    EXPECT_STREQ(bridge.app->GetPDeviceEnt(1)->GetDriveName(), "disk1s2");
    EXPECT_EQ(bridge.app->GetPDeviceEnt(2), nullptr);
    EXPECT_EQ(bridge.app->GetPDeviceEnt(-1), nullptr);
    EXPECT_EQ(bridge.app->GetPDeviceEnt(100), nullptr);
}

// A path this long makes both loaders return -1 without printing, unlike a missing disk engine,
// which prints a line.
TEST(BridgeLoaders, BundlePathOfTwoHundredBytesFailsBothLoaders)
{
    // The bundle root alone is at least 200 bytes long.
    TestBundle bundle(EngineFiles::Both, QString(190, u'p'));
    ASSERT_TRUE(bundle.isValid());
    // Guards the premise: with a shorter root the loads could succeed and the test would say
    // nothing about the limit.
    ASSERT_GE(bundle.root().toUtf8().size(), 200);
    testing::internal::CaptureStdout();
    BridgeApp bridge;
    const int result = bridge.app->initdll();
    const int backup = bridge.app->initiPhoneDll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(backup, -1);
    EXPECT_EQ(bridge.app->GetRecoveryManagement(), nullptr);
    EXPECT_EQ(bridge.app->GetPiPhoneLibInterface(), nullptr);
}

// One backup library load; expected is the return value, and 0 goes with an interface being
// present.
struct BackupLoadCase {
    const char *what;
    EngineFiles files;
    int entryResult;
    int expected;
};

TEST(BridgeLoaders, BackupLibraryLoadIsSilentInEveryCase)
{
    const BackupLoadCase cases[] = {
        {"library missing", EngineFiles::None, 0, -1},
        {"entry leaves no interface", EngineFiles::BackupOnly, -1, -1},
        {"loaded", EngineFiles::BackupOnly, 0, 0},
    };
    for (const BackupLoadCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestBundle bundle(c.files);
        if (FakeBackupScript *script = bundle.backup())
            script->entryResult = c.entryResult;
        // Begins before the bridge is built, so start-up's own attempt at the backup library is
        // held to silence too.
        testing::internal::CaptureStdout();
        BridgeApp bridge;
        const int result = bridge.app->initiPhoneDll();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(bridge.app->GetPiPhoneLibInterface() != nullptr, c.expected == 0);
        // These bundles hold no disk engine: start-up's one line about it is all there is.
        EXPECT_EQ(out.rfind("Can't open kssalvanelib.dylib ", 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

} // namespace
