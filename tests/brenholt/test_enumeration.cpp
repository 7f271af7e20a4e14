// Listing backups: which folders count, and the facts each backup gives.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <vector>

#include "SharedFixtures.h"

namespace {

// Every fact is a string, flags and states included, because the device getters write all of them
// as text.
struct Expected {
    const char *serial, *name, *time, *product, *version, *iTunes, *encrypted, *state;
};

// The tests below take the length of this table as the number of backups, so a backup added to the
// fixtures needs a row here too.
const Expected kBackups[] = {
    {"C39ABC123", "Ada's iPhone", "2012-11-20 09:15", "iPhone5,2", "6.1.4", "11.0.4", "0", "3"},
    {"HALF7", "Half Phone", "2012-11-19 08:00", "iPhone4,1", "6.1", "11.0", "0", "0"},
    // Facts only in Manifest.plist's Lockdown.
    {"ENC42", "Locked iPad", "", "iPad3,4", "6.0", "", "1", "3"},
    // No status file: complete once its index exists.
    {"OLD123", "Old iPod", "2012-06-01 10:00", "iPod4,1", "5.1.1", "10.6", "0", "3"},
    // A cut-short Manifest.plist is ignored.
    {"BRK1", "Broken Phone", "2012-10-01 12:00", "iPhone4,1", "6.1", "11.0", "0", "3"},
};

TEST(BrenholtEnumeration, ListsEveryBackupFolderOnce)
{
    const auto devices = allBackups();
    EXPECT_EQ(devices.size(), std::size(kBackups));
}

TEST(BrenholtEnumeration, EachBackupGivesItsFacts)
{
    const auto devices = allBackups();
    for (const Expected &e : kBackups) {
        // Names the backup in each failure, since the getters below are checked by the same lines
        // for every row.
        SCOPED_TRACE(e.serial);
        IiPhoneDevice *d = deviceBySerial(devices, e.serial);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetDeviceName), e.name);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetBackupTime), e.time);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetProductType), e.product);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetiOSVersion), e.version);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetiTunesVersion), e.iTunes);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetEncryptFlag), e.encrypted);
        EXPECT_EQ(deviceText(d, &IiPhoneDevice::GetBackupState), e.state);
        wchar_t buf[260] = {};
        // Besides writing the text, GetBackupTime tells through its return value how to read the
        // time; 0 stands for UTC.
        EXPECT_EQ(d->GetBackupTime(buf, 260), 0) << "backup times are UTC";
    }
}

TEST(BrenholtEnumeration, RootsAreColonSeparatedAndMissingOnesIgnored)
{
    // The list holds a missing folder, the real root, an empty entry and the real root again. An
    // unchanged count shows that a root given twice does not list its backups twice.
    const QString roots = "/nonexistent/salvane-root:" + fixtures().root() + "::" + fixtures().root();
    EXPECT_EQ(enumerateBackups(roots).size(), std::size(kBackups));
    EXPECT_TRUE(enumerateBackups("/nonexistent/salvane-root").empty());
}

TEST(BrenholtEnumeration, GettersStayInsideTheCapacity)
{
    IiPhoneDevice *d = deviceBySerial(allBackups(), "C39ABC123");
    ASSERT_NE(d, nullptr);
    wchar_t buf[8];
    // The marker fills the whole buffer, so a write past the given capacity shows up.
    std::fill(std::begin(buf), std::end(buf), L'#');
    // Capacity counts wchar_t here, not bytes as in GetFileAttribute: 5 leaves room for four
    // characters and the terminator, and buf[5] must keep its marker.
    d->GetDeviceName(buf, 5);
    EXPECT_EQ(QString::fromWCharArray(buf), "Ada'");
    EXPECT_EQ(buf[5], L'#');
}

TEST(BrenholtEnumeration, BackupFolderIsItsWholeRealPathOrNothing)
{
    IiPhoneDevice *d = deviceBySerial(allBackups(), "C39ABC123");
    ASSERT_NE(d, nullptr);
    std::vector<wchar_t> buf(4096, L'#');
    ASSERT_EQ(d->GetBackupFolder(buf.data(), int(buf.size())), 0);
    const QString folder = QString::fromWCharArray(buf.data());
    // A canonical path equals its own canonical form, so a path with a symbolic link or a ".." in
    // it would fail.
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), folder);
    // The added slash keeps a sibling folder whose name merely begins like the root from passing.
    EXPECT_TRUE(folder.startsWith(QFileInfo(fixtures().root()).canonicalFilePath() + "/"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Manifest.db"));

    wchar_t small[8];
    std::fill(std::begin(small), std::end(small), L'#');
    // A path that does not fit is refused with -1 and an empty string rather than cut, because a
    // cut path could name another folder.
    EXPECT_EQ(d->GetBackupFolder(small, 8), -1);
    EXPECT_EQ(small[0], L'\0');
}

TEST(BrenholtEnumeration, StopsWhenTheSinkSaysSo)
{
    // enumerateBackups would set this variable, but the test calls the library directly to use a
    // sink of its own.
    setenv("SALVANE_BACKUP_ROOTS", fixtures().root().toUtf8().constData(), 1);
    RecordingSink sink;
    sink.answer = [](int, int, int) { return int(kNotifyStop); };
    // Stopping early is not an error, so the result is still 0; one device has arrived and no
    // callback follows the stop.
    EXPECT_EQ(loadBackupLibrary()->EnumerateBackups(&sink), 0);
    EXPECT_EQ(sink.devices.size(), 1u);
    EXPECT_EQ(sink.callsAfterStop, 0);
}

}  // namespace
