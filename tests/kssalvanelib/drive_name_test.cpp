/*
 * Checks which name driveModel gives a drive, using a temporary folder laid out like the drive's
 * sysfs entry. Each case writes device/vendor and device/model, leaving out a file whose text is
 * null, and compares the result with the expected name. A model is expected without its trailing
 * blanks; when it is missing or blank, the kernel name "vda" is expected, even beside a vendor.
 */
#include "engines/kssalvanelib/device_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DriveNameCase {
    const char* what;
    const char* vendor;   // nullptr: no such file
    const char* model;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its
// description instead of the struct's raw bytes.
void PrintTo(const DriveNameCase& c, std::ostream* out)
{
    *out << c.what;
}

class DriveName : public ::testing::TestWithParam<DriveNameCase> {};

TEST_P(DriveName, ModelElseKernelName)
{
    const DriveNameCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("device"));
    const auto write = [&](const char* name, const char* text) {
        QFile file(dir.path() + "/device/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    if (c.vendor)
        write("vendor", c.vendor);
    if (c.model)
        write("model", c.model);
    EXPECT_EQ(driveModel(dir.path().toStdString(), "vda"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sysfs, DriveName, ::testing::Values(
    DriveNameCase{"a bus vendor id without a model", "0x1af4\n", nullptr, "vda"},
    DriveNameCase{"a blank model", "0x1af4\n", "   \n", "vda"},
    DriveNameCase{"a model beside a vendor", "ATA     \n", "QEMU HARDDISK   \n", "QEMU HARDDISK"},
    DriveNameCase{"a model alone", nullptr, "Samsung SSD 870\n", "Samsung SSD 870"},
    DriveNameCase{"no device folder files", nullptr, nullptr, "vda"}));

} // namespace
