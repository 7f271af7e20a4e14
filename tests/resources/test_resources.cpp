// The built bundle: layout, property lists, strings table and images, read through the platform
// layer the program itself uses.

#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "resources/imagegen/ImageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString bundleRoot = QStringLiteral(SALVANE_BUILD_BUNDLE);

// Named after the area so that `ctest -R resources` selects these tests.
class resources : public ::testing::Test {
protected:
    // The root is state held by Bundle, not by the fixture, so it is set anew for each test and
    // cleared afterwards. A test written with plain TEST would run without it.
    void SetUp() override { Bundle::setRootPath(bundleRoot); }
    void TearDown() override { Bundle::setRootPath({}); }
};

// Reads a property list whose root must be an array. The checks are EXPECTs, which do not stop the
// caller: after a failure it may get an empty list, so callers must assert the size before they
// index into the result.
QVariantList readArray(const QString &path)
{
    QString error;
    const QVariant value = PropertyList::read(path, &error);
    EXPECT_TRUE(error.isEmpty()) << path.toStdString() << ": " << error.toStdString();
    // The stored type is checked because toList() also converts some other types, such as a string
    // list, and would hide a wrong root.
    EXPECT_EQ(value.typeId(), QMetaType::QVariantList) << path.toStdString();
    return value.toList();
}

TEST_F(resources, BundleHasTheExpectedFolders)
{
    for (const char *folder : {"Contents/MacOS", "Contents/Resources", "Contents/Resources/English.lproj"})
        EXPECT_TRUE(QFileInfo(bundleRoot + u'/' + QLatin1StringView(folder)).isDir()) << folder;
    // The expected path is normalised with cleanPath, so resourcesPath() has to return a
    // normalised path too, without doubled or trailing separators.
    EXPECT_EQ(Bundle::resourcesPath(), QDir::cleanPath(bundleRoot + QStringLiteral("/Contents/Resources")));
    for (const char *name : {"KsSV", "FileType"})
        EXPECT_FALSE(Bundle::pathForResource(QLatin1StringView(name), QStringLiteral("plist")).isEmpty()) << name;
}

TEST_F(resources, InfoPlistNamesTheProgramAndHttpsPages)
{
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Salvane"));
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("CFBundleExecutable")).toString(), QStringLiteral("Salvane"));
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("CFBundleShortVersionString")).toString(), QStringLiteral("1.0"));
    for (const char *key : {"HomePageURL", "ProductPageURL"}) {
        // Strict mode makes a malformed address invalid instead of letting QUrl repair it. An
        // empty string also gives an invalid QUrl, so a blank value fails the next check.
        const QUrl url(Bundle::infoValue(QLatin1StringView(key)).toString(), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << key;
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << key;
        // Scheme and validity do not prove that there is a host: "https:page" has the right scheme
        // but no host.
        EXPECT_FALSE(url.host().isEmpty()) << key;
    }
}

TEST_F(resources, PreferenceFileHoldsTheSplitLimitAndTheOpenFolderFlag)
{
    const QVariantList prefs = readArray(Bundle::pathForResource(QStringLiteral("KsSV"), QStringLiteral("plist")));
    // Fatal on purpose, since elements 0 and 2 are indexed below.
    ASSERT_EQ(prefs.size(), 3);
    for (const QVariant &element : prefs)
        EXPECT_EQ(element.typeId(), QMetaType::QVariantMap);
    const QVariant maxNum = prefs[0].toMap().value(QStringLiteral("MaxNum"));
    // The type is checked apart from the value because toLongLong() would also turn the string
    // "500" into 500.
    EXPECT_EQ(maxNum.typeId(), QMetaType::LongLong);
    EXPECT_EQ(maxNum.toLongLong(), 500);
    const QVariant autoOpen = prefs[2].toMap().value(QStringLiteral("isAutoOpenFile"));
    // The flag is the string "YES", not a boolean; a boolean true would read back as "true".
    EXPECT_EQ(autoOpen.typeId(), QMetaType::QString);
    EXPECT_EQ(autoOpen.toString(), QStringLiteral("YES"));
}

TEST_F(resources, FileTypesFillTheSixGroupsByPosition)
{
    const QVariantList types = readArray(Bundle::pathForResource(QStringLiteral("FileType"), QStringLiteral("plist")));
    // Positions decide the group the file-type tree files an element under.
    struct Range { int first, last; const char *group; };
    // Both ends are inclusive and the ranges join without gaps: 24 + 8 + 15 + 23 + 6 + 5 = 81
    // elements. Inserting an entry shifts each later one, so the ranges and the size check below
    // must change with it.
    const Range ranges[] = {{0, 23, "Document"}, {24, 31, "Audio"}, {32, 46, "Video"},
                            {47, 69, "Image"},   {70, 75, "Archive"}, {76, 80, "Email"}};
    ASSERT_EQ(types.size(), 81);
    // Declared outside the group loop so that a suffix repeated in another group is caught as
    // well.
    QSet<QString> suffixes;
    for (const Range &range : ranges) {
        for (int i = range.first; i <= range.last; ++i) {
            const QVariantMap entry = types[i].toMap();
            for (const char *key : {"fileSuffix", "fileFullName", "fileType", "isSelected"})
                EXPECT_TRUE(entry.contains(QLatin1StringView(key))) << "element " << i << " lacks " << key;
            // A combined suffix counts as one string here: "HTM/HTML" and a separate "HTM" would
            // not be seen as duplicates.
            const QString suffix = entry.value(QStringLiteral("fileSuffix")).toString();
            EXPECT_EQ(suffix, suffix.toUpper()) << "element " << i;
            EXPECT_FALSE(entry.value(QStringLiteral("fileFullName")).toString().isEmpty()) << "element " << i;
            EXPECT_EQ(entry.value(QStringLiteral("fileType")).toString(), QLatin1StringView(range.group)) << suffix.toStdString();
            // Read as a boolean by the scan start and as an integer by the type tree.
            EXPECT_TRUE(entry.value(QStringLiteral("isSelected")).toBool()) << suffix.toStdString();
            // Both conversions are needed: a string "YES" would pass toBool() but give 0 from
            // toInt(), while 1 or true satisfies both.
            EXPECT_EQ(entry.value(QStringLiteral("isSelected")).toInt(), 1) << suffix.toStdString();
            // Must come before the insert, or each suffix would be found as its own duplicate.
            EXPECT_FALSE(suffixes.contains(suffix)) << "duplicate " << suffix.toStdString();
            suffixes.insert(suffix);
        }
    }
    for (const char *combined : {"HTM/HTML", "AIF/AIFF", "MID/MIDI", "RM/RMVB", "TIF/TIFF"})
        EXPECT_TRUE(suffixes.contains(QLatin1StringView(combined))) << combined;
    // Pins one exact position inside the Document range, which the group check alone would not
    // notice if entries 0 to 23 were reordered.
    EXPECT_EQ(types[7].toMap().value(QStringLiteral("fileSuffix")).toString(), QStringLiteral("HTM/HTML"));
}

TEST_F(resources, StringsTableParsesAndHoldsTheRequiredKeys)
{
    QFile file(Bundle::resourcesPath() + QStringLiteral("/English.lproj/Localizable.strings"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const QHash<QString, QString> table = Localization::parseStrings(file.readAll(), &error);
    // Stops here so that a parse error is reported once, not again as a missing value for key
    // after key.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    // Keys match exactly, including case and blanks, so "callHistoryTableViewName" with a
    // lower-case first letter is a different key from one with a capital.
    const char *required[] = {
        "WizardTop", "WizardBottom", "WizardFacebook", "WizardTwitter", "WizardFeedback",
        "Facebook Link", "Twitter Link", "FeedBack Link", "Home Link", "Product Link",
        "Title Info", "Company Info", "Developer Name", "iTunes Recovery", "Close Scan Window",
        "DiskTableViewName", "DiskTableViewDate", "DiskTableViewSerialNumber", "NOSupportEncrypte",
        "No iTunes Backup", "Close", "EnterPasswordTitle", "EnterPasswordLabel1", "EnterPasswordLabel2",
        "EnterPasswordOK", "EnterPasswordCancel", "EnterPasswordHelp",
        "Iphone", "Iphone3G", "Iphone3GS", "Iphone4", "Iphone4S", "Iphone5", "IpodTouch", "IpodTouch2G",
        "IpodTouch3G", "IpodTouch4G", "Ipad1", "Ipad2", "NewIpad",
        "MainCameraRoll", "MainPhotoStream", "MainContacts", "MainMessages", "MainMessageAttachments",
        "MainCallHistory", "MainCalendar", "MainNotes", "MainReminders", "MainVoiceMemos",
        "MainVoicemail", "MainSafariBookmark",
        "MainBackupFileName", "MainBackupFileCreated", "MainBackupFileIOSVersion",
        "MainBackupFileSerialNumber", "MainBackupFileDeviceType", "MainBackupFileBackVersion",
        "ContactTableViewName", "ContactTableViewCompany", "ContactTableViewPhone", "ContactTableViewEmail",
        "ContactTableViewHomePage", "MessageTableViewName", "MessageTableViewPhone", "MessageTableViewEmail",
        "callHistoryTableViewName", "callHistoryTableViewPhone", "callHistoryTableViewDate",
        "callHistoryTableViewType", "callHistoryTableViewDuration", "calendarTableViewTitle",
        "calendarTableViewLocation", "calendarTableViewStartsDate", "calendarTableViewEndsDate",
        "calendarTableViewNote", "noteTableViewTitle", "noteTableViewDate", "noteTableViewNote",
        "RemindersTableViewTitle", "RemindersTableViewType", "RemindersTableViewDate",
        "RemindersTableViewLocation", "RemindersTableViewPriority", "RemindersTableViewNote",
        "BookmarkTableViewTitle", "BookmarkTableViewURL",
        "PartMenu1", "PartMenu2", "PartMenu3", "FullMenu1", "FullMenu2", "FullMenu3", "FullMenu4",
        "FullMenu5", "FullMenu6", "ShowPanelBtnTip", "Home Scan Window", "Stop Scan iTunes Backup",
        "No Find iTunes Data", "Backup Unreadable", "Recovery Inside Backup", "No Enough Space For iTunes", "recovery failed", "reinsert External media",
        "Stop Recover iTunes Files", "history", "No drive", "No partition", "stop lostScan",
        "lost PartitionBack", "lost PartitionHome", "select Region", "Stop scan", "No data found", "No data",
        "Recovery Read_only", "Save Read_only", "same partition", "result same partition", "Not Space",
        "Not Space Result", "stop recovery", "saveMessage", "save pause", "save result", "stop save scan",
    };
    for (const char *key : required) {
        // value() gives an empty string for an absent key, so a missing entry and a blank one fail
        // the same way.
        const QString value = table.value(QLatin1StringView(key));
        EXPECT_FALSE(value.trimmed().isEmpty()) << "no value for " << key;
    }

    // Keys that are texts already keep their blanks and their format specifiers.
    for (const char *same : {"Stop ", " Stop ", "   Stop  ", "Back ", " Back ", "Exit ", "Ok", "Cancel",
                             "Calculating...", "More than 99 hours.", "Files Found: %s in %d items",
                             "Results Found: %s in %d items", "You select %s in %d items",
                             "of %s in %d items", "Salvane for iTunes %@ at %@", "Salvane %@ at %@"})
        EXPECT_EQ(table.value(QLatin1StringView(same)), QLatin1StringView(same)) << '"' << same << '"';

    // These entries hold addresses, not display text, so a translated table must keep them as
    // https links.
    for (const char *link : {"Facebook Link", "Twitter Link", "FeedBack Link", "Home Link", "Product Link"})
        EXPECT_EQ(QUrl(table.value(QLatin1StringView(link))).scheme(), QStringLiteral("https")) << link;

    // Category keys name export folders.
    for (const char *category : {"MainCameraRoll", "MainContacts", "MainSafariBookmark", "MainVoicemail"})
        EXPECT_FALSE(table.value(QLatin1StringView(category)).contains(u'/')) << category;
    EXPECT_TRUE(table.value(QStringLiteral("Developer Name")).startsWith(QStringLiteral("Development Engineer: ")));
}

TEST_F(resources, LookupGoesThroughTheBundleTable)
{
    // The text differs from its key, which shows that the table was really consulted; the next
    // line covers the fallback, where an unknown key comes back unchanged.
    EXPECT_EQ(L("MainCameraRoll"), QStringLiteral("Camera Roll"));
    EXPECT_EQ(L("no such key in the table"), QStringLiteral("no such key in the table"));
}

TEST_F(resources, EveryNamedImageIsAPngOfItsSize)
{
    QSet<QString> files;
    for (const ImageTable::Entry &e : ImageTable::entries) {
        const QString name = QString::fromUtf8(e.name);
        const QString file = QString::fromStdString(ImageTable::fileName(e));
        // Two entries that resolve to one file name would share a single picture, so file names
        // must be unique across the table.
        EXPECT_FALSE(files.contains(file)) << "two names draw " << file.toStdString();
        files.insert(file);
        const QImage image = Bundle::imageNamed(name);
        // A null image has no size or pixels to inspect, so the test ends at the first one that
        // fails to load.
        ASSERT_FALSE(image.isNull()) << e.name;
        EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.name;
        // Also gives the scan below its meaning: without an alpha channel each pixel reads as
        // opaque and a blank canvas would pass.
        EXPECT_TRUE(image.hasAlphaChannel()) << e.name;
        // Something is drawn: not a fully transparent canvas.
        bool painted = false;
        // The flag sits in both loop conditions, so the first visible pixel ends the whole scan.
        // If pixel (3, 0) is opaque, the inner loop stops after x = 3 and row 1 is never read.
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << e.name;
    }
}

TEST_F(resources, ImagesTheCodeNamesAreAllThere)
{
    // Names are given with and without the extension, and "ContactFace" appears both ways, so
    // imageNamed() has to resolve either form. The spelling must stay equal to that of the images.
    const char *names[] = {
        "home1", "home2", "itunescan1", "itunescan2", "IPone", "ipad", "ipodtouch", "unkonwDevice",
        "sizeBig", "NoPreview", "NoTypePreview", "init", "Log", "movImg", "folderIcon",
        "rootFileSelected", "rootunselect", "rootSelectedSome", "selected.png", "unselected.png",
        "selectedSome.png", "ContactFace", "ContactFace.png", "sendFail", "current", "current1", "Down",
        "Down1", "partitionImg", "externDisk", "backDisk", "flashDisk", "flashimg", "RootNodeBG",
        "whitebg", "View1", "View2", "CalemderSeleceted.png", "PhotoStreamUnSelectd.png", "m_fileVedio",
        "un_fileVedio", "2topl", "3bottomr", "topr", "NSAddTemplate", "NSRemoveTemplate",
    };
    for (const char *name : names)
        EXPECT_FALSE(Bundle::imageNamed(QLatin1StringView(name)).isNull()) << name;
    // Fixed sizes the cells and buttons rely on.
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("sizeBig")).size(), QSize(80, 60));
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("NoPreview")).size(), QSize(80, 60));
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("current1")).size(), QSize(111, 25));
    // "3topl", like "bottoml" below, is not in the list above; the size check covers its presence
    // too, because a null image measures 0 by 0.
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("3topl")).size(), QSize(20, 17));
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("topr")).size(), QSize(20, 17));
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("bottoml")).size(), QSize(17, 16));
}

} // namespace
