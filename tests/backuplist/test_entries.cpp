// Entries built from the library's backups: names, kinds, icons, refusal, order and times.
#include "FakeBackups.h"

#include "backup/SVIphoneDeviceArrayController.h"
#include "backup/SVIphoneDeviceNode.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

class BackupEntries : public ::testing::Test
{
protected:
    void SetUp() override { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }

    SVIphoneDeviceNodePtr add(FakeBackupTexts texts)
    {
        FakeBackup &backup = backups.emplace_back(std::move(texts));
        const int before = list.rowCount();
        list.addIphoneDevice(std::make_shared<CustomParam>(static_cast<IiPhoneDevice *>(&backup)));
        EXPECT_EQ(list.rowCount(), before + 1);
        for (const SVIphoneDeviceNodePtr &node : list.arrangedObjects())
            if (node->piPhoneDev() == &backup)
                return node;
        return nullptr;
    }

    std::deque<FakeBackup> backups;
    SVIphoneDeviceArrayController list;
};

bool hasIcon(const SVIphoneDeviceNode &node, const char *name)
{
    const QImage expected = Bundle::imageNamed(QString::fromLatin1(name));
    return !expected.isNull()
        && node.imgDeviceIcon().toImage().convertToFormat(expected.format()) == expected;
}

struct EntryCase
{
    const char *what;
    const wchar_t *product;
    const wchar_t *encrypt;
    const wchar_t *state;
    const char *modelKey;       // null: no model name
    int kind;
    const char *icon;
    bool refused;
};

const EntryCase kEntryCases[] = {
    {"unknown model encrypted is refused", L"iPhone3,2", L"1", L"3", nullptr, 0, "unkonwDevice", true},
    {"later model encrypted is refused", L"iPhone10,3", L"1", L"3", nullptr, 0, "unkonwDevice", true},
    {"unknown model plain", L"iPhone3,2", L"0", L"3", nullptr, 0, "unkonwDevice", false},
    {"unknown model incomplete", L"iPhone3,2", L"1", L"1", nullptr, 0, "unkonwDevice", false},
    {"later iPhone 5", L"iPhone5,2", L"0", L"3", "Iphone5", 1, "IPone", false},
    {"later new iPad", L"iPad3,4", L"0", L"3", "NewIpad", 0, "ipad", false},
    {"empty product type", L"", L"0", L"3", "Iphone", 1, "IPone", false},
    {"iPod touch", L"iPod4,1", L"0", L"3", "IpodTouch4G", 2, "ipodtouch", false},
    {"incomplete iPhone", L"iPhone4,1", L"1", L"2", "Iphone4S", 1, "iPhoneUncom", false},
    {"incomplete iPod touch", L"iPod2,1", L"1", L"0", "IpodTouch2G", 2, "iPodUncom", false},
    {"incomplete iPad", L"iPad2,1", L"1", L"", "Ipad2", 0, "iPadUncom", false},
    {"encrypted iPhone", L"iPhone1,2", L"1", L"3", "Iphone3G", 1, "IPoneEncryption", true},
    {"encrypted iPod touch", L"iPod1,1", L"1", L"3", "IpodTouch", 2, "iPodtouchEncryption", true},
    {"encrypted iPad", L"iPad1,1", L"1", L"3", "Ipad1", 0, "IPadEncryption", true},
    {"encryption text other than 1", L"iPhone2,1", L"2", L"3", "Iphone3GS", 1, "IPone", false},
};

} // namespace

TEST_F(BackupEntries, KindIconModelAndRefusalFollowTheProductTypeAndState)
{
    for (const EntryCase &c : kEntryCases) {
        SCOPED_TRACE(c.what);
        FakeBackupTexts texts;
        texts.name = L"Anna's device";
        texts.product = c.product;
        texts.encrypt = c.encrypt;
        texts.state = c.state;
        const SVIphoneDeviceNodePtr node = add(texts);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->nDeviceType(), c.kind);
        EXPECT_TRUE(hasIcon(*node, c.icon)) << c.icon;
        EXPECT_EQ(node->bIsEncryption(), c.refused);
        if (c.modelKey)
            EXPECT_EQ(node->strDeviveType(), L(c.modelKey));
        else
            EXPECT_TRUE(node->strDeviveType().isNull());
        EXPECT_EQ(node->strDeviceName(), c.refused ? QStringLiteral("  Anna's device") : QStringLiteral("Anna's device"));
        EXPECT_EQ(node->strDeviceSerialNum(), QStringLiteral("SN0001"));
        EXPECT_EQ(node->striOSVersion(), QStringLiteral("6.0.1"));
        EXPECT_EQ(node->striTunesVersion(), QStringLiteral("11.0"));
    }
}

TEST_F(BackupEntries, ModelTableMatchesByContainmentIgnoringCaseFirstRowWins)
{
    struct Row { QString product; int code; const char *key; };
    const Row rows[] = {
        {QString(), 1, "Iphone"},
        {QStringLiteral(""), 1, "Iphone"},
        {QStringLiteral("iPhone1,1"), 1, "Iphone"},
        {QStringLiteral("IPHONE3,3"), 4, "Iphone4"},
        {QStringLiteral("iphone3,1"), 4, "Iphone4"},
        {QStringLiteral("iPhone5,4"), 6, "Iphone5"},
        {QStringLiteral("iPod3,1"), 9, "IpodTouch3G"},
        {QStringLiteral("iPad3,6"), 13, "NewIpad"},
        {QStringLiteral("iPhone6,1"), 99, nullptr},
        {QStringLiteral("iPad4,1"), 99, nullptr},
        {QStringLiteral("AppleTV2,1"), 99, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.product.toStdString());
        int32_t code = 99;
        const QString model = SVIphoneDeviceArrayController::GetDevcieType(row.product, &code);
        EXPECT_EQ(code, row.code);
        if (row.key)
            EXPECT_EQ(model, L(row.key));
        else
            EXPECT_TRUE(model.isNull());
    }
}

TEST_F(BackupEntries, EmptySerialNumberListsAsUnknownAndCountsOnce)
{
    FakeBackupTexts texts;
    texts.serial = L"";
    texts.name = L"My iPhone";
    const SVIphoneDeviceNodePtr first = add(texts);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->strDeviceName(), QStringLiteral("Unknown"));
    EXPECT_EQ(first->strDeviceSerialNum(), QStringLiteral("Unknown"));

    texts.time = L"2011-01-01 00:00";
    add(texts);
    texts.serial = L"SN0002";
    add(texts);
    add(texts);
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.nDeviceCount(), 2);
}

// The folder is kept whole, longer than the 260-character texts, or not at all.
TEST_F(BackupEntries, BackupFolderIsKeptWholeOrNotAtAll)
{
    FakeBackupTexts texts;
    texts.folder = L"/backups/" + std::wstring(500, L'f');
    const SVIphoneDeviceNodePtr kept = add(texts);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->strBackupFolder(), QString::fromStdWString(texts.folder));

    texts.serial = L"SN0002";
    texts.folder = L"/backups/" + std::wstring(5000, L'f');
    const SVIphoneDeviceNodePtr tooLong = add(texts);
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->strBackupFolder().isEmpty());
}

TEST_F(BackupEntries, CompleteEncryptedBackupWithoutSerialIsUnknownWithTwoBlanks)
{
    FakeBackupTexts texts;
    texts.serial = L"";
    texts.encrypt = L"1";
    const SVIphoneDeviceNodePtr node = add(texts);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->strDeviceName(), QStringLiteral("  Unknown"));
    EXPECT_TRUE(node->bIsEncryption());
}

TEST_F(BackupEntries, NewestFirstWithTheDisplayTime)
{
    FakeBackupTexts june;
    june.time = L"2012-06-01 10:00";
    june.serial = L"JUNE";
    FakeBackupTexts november;
    november.time = L"2012-11-20 09:15";
    november.serial = L"NOVEMBER";
    FakeBackupTexts old;
    old.time = L"2010-02-03 04:05";
    old.serial = L"OLD";
    add(june);
    add(old);
    add(november);

    ASSERT_EQ(list.rowCount(), 3);
    const QStringList serials{list.objectAtRow(0)->strDeviceSerialNum(), list.objectAtRow(1)->strDeviceSerialNum(),
                              list.objectAtRow(2)->strDeviceSerialNum()};
    EXPECT_EQ(serials, (QStringList{"NOVEMBER", "JUNE", "OLD"}));
    EXPECT_EQ(list.objectAtRow(0)->strDeviceBackTime(), QStringLiteral("2012-11-20 09:15"));
    EXPECT_EQ(list.objectAtRow(0)->strDeviceBackTimeDisplay(), QStringLiteral("11-20-2012 09:15"));
    EXPECT_EQ(list.data(list.index(0, SVIphoneDeviceArrayController::ColumnDate)).toString(),
              QStringLiteral("11-20-2012 09:15"));
    EXPECT_EQ(list.objectAtRow(2)->strDeviceBackTimeDisplay(), QStringLiteral("02-03-2010 04:05"));
}

TEST_F(BackupEntries, ShortOrEmptyBackupTimeShowsAsItIs)
{
    const std::pair<const wchar_t *, QString> cases[] = {
        {L"", QString()},
        {L"2012-11-20", QStringLiteral("2012-11-20")},
        {L"2012-11-20 09:1", QStringLiteral("2012-11-20 09:1")},
    };
    for (const auto &[time, shown] : cases) {
        FakeBackupTexts texts;
        texts.time = time;
        const SVIphoneDeviceNodePtr node = add(texts);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->strDeviceBackTimeDisplay(), shown);
        EXPECT_TRUE(node->strDeviceBackTimeDisplay().isEmpty() == shown.isEmpty());
    }
}

TEST_F(BackupEntries, ATextThatIsNotUtf32IsEmpty)
{
    FakeBackupTexts texts;
    texts.name = std::wstring(L"Bad") + wchar_t(0xD800);
    texts.serial = std::wstring(1, wchar_t(0x110000));
    const SVIphoneDeviceNodePtr node = add(texts);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->strDeviceSerialNum(), QStringLiteral("Unknown"));
    EXPECT_EQ(node->strDeviceName(), QStringLiteral("Unknown"));

    texts = {};
    texts.name = std::wstring(L"Bad") + wchar_t(0xDFFF);
    const SVIphoneDeviceNodePtr unnamed = add(texts);
    ASSERT_TRUE(unnamed);
    EXPECT_TRUE(unnamed->strDeviceName().isEmpty());
}

TEST_F(BackupEntries, NoBackupObjectAddsNothing)
{
    list.addIphoneDevice(nullptr);
    list.addIphoneDevice(std::make_shared<CustomParam>());
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.nDeviceCount(), 0);
}

TEST_F(BackupEntries, ColumnsShowNameDateSerialModelAndVersions)
{
    FakeBackupTexts texts;
    texts.product = L"iPod3,1";
    add(texts);
    const QStringList expected{"Phone", "11-20-2012 09:15", "SN0001", L("IpodTouch3G"), "6.0.1", "11.0"};
    ASSERT_EQ(list.columnCount(), expected.size());
    for (int column = 0; column < list.columnCount(); ++column)
        EXPECT_EQ(list.data(list.index(0, column)).toString(), expected.at(column)) << column;
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), L("DiskTableViewName"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), L("DiskTableViewDate"));
    EXPECT_EQ(list.headerData(2, Qt::Horizontal).toString(), L("DiskTableViewSerialNumber"));
}
