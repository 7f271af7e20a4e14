/*
 * Checks how the open-folder and raw-scan check boxes move between the stored KsSV.plist, a
 * freshly started controller and the global flag selcetedOpenFolder. A test writes a plist into
 * its temporary bundle, starts a controller on it, sets boxes directly and then posts the
 * notifications of a button press. Afterwards it compares the boxes, the global flag and the files
 * on disk. The flag and XDG_CONFIG_HOME belong to the whole process, so they outlive a single
 * controller and have to be set or restored with care.
 */
#include "AppTestSupport.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "ui/SVChangeBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Inserts the pairs in order, so a key given twice keeps its last value.
QVariantMap dict(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QVariantMap map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

// The flag goes into the third dictionary alone, and an invalid QVariant leaves the key out
// altogether. The empty middle dictionary lets a test see whether OK adds the key where nothing
// was stored before.
QVariantList threeElements(const QVariant &autoOpen)
{
    QVariantMap third = dict({{QStringLiteral("Other"), QStringLiteral("x")}});
    if (autoOpen.isValid())
        third.insert(QStringLiteral("isAutoOpenFile"), autoOpen);
    return {dict({{QStringLiteral("MaxNum"), qint64(5000)}}), dict({}), third};
}

// One start-up case. An invalid file value means that no plist is written, and opens is the state
// expected in both the check box and the global flag.
struct Fixture
{
    const char *name;
    QVariant file;
    bool opens;
};

// Runs a controller against a throwaway bundle. app is declared after bundle, so it is destroyed
// first and its folder still exists while the controller goes away.
class Preferences : public ::testing::Test
{
protected:
    // Each test has a config folder of its own, inside its bundle's folder.
    void SetUp() override { qputenv("XDG_CONFIG_HOME", QFile::encodeName(bundle.root() + QStringLiteral("/config"))); }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", savedConfigHome); }
    // The plist has to be on disk before the controller is built and woken. An invalid value
    // leaves the existing files alone, so start(QVariant()) acts as a restart on whatever the last
    // run stored. Assigning to app builds the new controller before deleting the old one, which is
    // why tests call app.reset() before a restart.
    void start(const QVariant &file)
    {
        if (file.isValid())
            bundle.writePreferences(file);
        app = std::make_unique<SVAppController>();
        app->awakeFromNib();
    }
    // Stands in for a mouse click by posting the down and up notifications in that order. The
    // button travels along as the notification's object, which lets the receiver tell one button
    // from another.
    void press(SVChangeBtn *button)
    {
        NotificationCenter::defaultCenter().post(QStringLiteral("MyChangedButtonMouseDowned"), objectVariant(button));
        NotificationCenter::defaultCenter().post(QStringLiteral("MyChangedButtonMouseUp"), objectVariant(button));
    }
    // Reads the plist inside the bundle, not the per-user copy, so a test can tell which of the
    // two files was changed.
    QVariantList fileContents() const
    {
        return PropertyList::read(bundle.resourcePath(QStringLiteral("KsSV.plist"))).toList();
    }

    QString userCopy() const { return bundle.root() + QStringLiteral("/config/Salvane/KsSV.plist"); }

    // Initialised while the fixture is constructed, which is before SetUp replaces the variable.
    const QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    TestBundle bundle;
    std::unique_ptr<SVAppController> app;
};

} // namespace

// Just the exact text "YES" in the third dictionary turns the preference on. Lower-case "yes" does
// not count, nor does a "YES" sitting in the second of two dictionaries.
TEST_F(Preferences, OpenFolderPreferenceAtStart)
{
    const Fixture fixtures[] = {
        {"YES", threeElements(QStringLiteral("YES")), true},
        {"lower-case yes", threeElements(QStringLiteral("yes")), false},
        {"NO", threeElements(QStringLiteral("NO")), false},
        {"missing key", threeElements(QVariant()), false},
        {"two elements", QVariantList{dict({{QStringLiteral("MaxNum"), qint64(5000)}}),
                                      dict({{QStringLiteral("isAutoOpenFile"), QStringLiteral("YES")}})},
         false},
        {"missing file", QVariant(), false},
    };
    for (const Fixture &f : fixtures) {
        // Without this the "missing file" row would read the plist left by the row before it.
        QFile::remove(bundle.resourcePath(QStringLiteral("KsSV.plist")));
        // The flag starts as the opposite of the expected value, so a start that fails to set it
        // is noticed even when the answer is false.
        selcetedOpenFolder = !f.opens;
        start(f.file);
        EXPECT_EQ(app->selcetedOpenFolderBtn->isChecked(), f.opens) << f.name;
        EXPECT_EQ(selcetedOpenFolder.load(), f.opens) << f.name;
        app.reset();
    }
}

// The stored list says nothing about raw scan, so that box has to start unchecked although the
// open-folder flag is "YES".
TEST_F(Preferences, WindowStartsWithOneLanguage)
{
    start(threeElements(QStringLiteral("YES")));
    ASSERT_EQ(app->languageBox->count(), 1);
    EXPECT_EQ(app->languageBox->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(app->languageBox->currentIndex(), 0);
    EXPECT_FALSE(app->selcetedRawScanTypeBtn->isChecked());
    EXPECT_FALSE(app->isSelectedRawScan());
}

// The key starts in the third dictionary alone, and OK has to put "NO" into all three. The
// unrelated entries MaxNum and Other must survive the rewrite.
TEST_F(Preferences, OkWritesNoIntoEveryDictionaryAndKeepsMaxNum)
{
    start(threeElements(QStringLiteral("YES")));
    app->clickShowPreferenceWindow();
    app->selcetedOpenFolderBtn->setChecked(false);
    app->selcetedRawScanTypeBtn->setChecked(true);
    press(app->okBtn);

    EXPECT_FALSE(selcetedOpenFolder.load());
    EXPECT_TRUE(app->isSelectedRawScan());
    EXPECT_FALSE(app->preferencesWindow->isVisible());
    const QVariantList written = fileContents();
    // Stops the test here on a wrong size, because written[2] below would otherwise index past the
    // end.
    ASSERT_EQ(written.size(), 3);
    for (const QVariant &element : written)
        EXPECT_EQ(element.toMap().value(QStringLiteral("isAutoOpenFile")).toString(), QStringLiteral("NO"));
    EXPECT_EQ(written[0].toMap().value(QStringLiteral("MaxNum")).toLongLong(), 5000);
    EXPECT_EQ(written[2].toMap().value(QStringLiteral("Other")).toString(), QStringLiteral("x"));

    // A restart without a new plist shows that the stored "NO" is what the next controller picks
    // up.
    app.reset();
    start(QVariant());
    EXPECT_FALSE(app->selcetedOpenFolderBtn->isChecked());
}

// The choice still takes effect in memory when the bundle's plist cannot be written. The file is
// compared byte by byte, so even a rewrite with equal values would show.
TEST_F(Preferences, OkWithReadOnlyFileChangesNothingOnDisk)
{
    start(threeElements(QStringLiteral("YES")));
    const QString path = bundle.resourcePath(QStringLiteral("KsSV.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    app->selcetedOpenFolderBtn->setChecked(false);
    press(app->okBtn);

    EXPECT_FALSE(selcetedOpenFolder.load());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Runs each stored open-folder value with raw scan off and on. For {"NO", true}, OK stores open
// false and raw true, the boxes are then flipped to true and false, and Cancel has to bring back
// false and true.
TEST_F(Preferences, CancelRestoresBothBoxesFromTheStoredPreferences)
{
    const struct { const char *stored; bool raw; } cases[] = {{"NO", false}, {"YES", false}, {"NO", true}, {"YES", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.raw ? " raw" : ""));
        start(threeElements(QString::fromLatin1(c.stored)));
        // Wrapping the text in a QByteArray compares characters, where == on two char pointers
        // would compare addresses.
        const bool open = QByteArray(c.stored) == "YES";
        app->selcetedRawScanTypeBtn->setChecked(c.raw);
        press(app->okBtn);
        // Taken after OK, because OK itself adds the key to the other dictionaries.
        const QVariantList before = fileContents();

        app->clickShowPreferenceWindow();
        app->selcetedRawScanTypeBtn->setChecked(!c.raw);
        app->selcetedOpenFolderBtn->setChecked(!open);
        press(app->cancelBtn);
        EXPECT_EQ(app->selcetedRawScanTypeBtn->isChecked(), c.raw);
        EXPECT_EQ(app->selcetedOpenFolderBtn->isChecked(), open);
        EXPECT_EQ(app->isSelectedRawScan(), c.raw);
        EXPECT_EQ(selcetedOpenFolder.load(), open);
        EXPECT_FALSE(app->preferencesWindow->isVisible());
        EXPECT_EQ(fileContents(), before);

        // A later OK keeps what was stored.
        press(app->okBtn);
        // A flipped value that Cancel had left behind would be picked up by this OK and show here.
        EXPECT_EQ(selcetedOpenFolder.load(), open);
        EXPECT_EQ(app->isSelectedRawScan(), c.raw);
        app.reset();
    }
}

TEST_F(Preferences, ReadOnlyBundleKeepsThePreferencesInAPerUserCopy)
{
    start(threeElements(QStringLiteral("YES")));
    const QString path = bundle.resourcePath(QStringLiteral("KsSV.plist"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QVariantList defaults = fileContents();
    // Reading the preferences must not create the user's copy; it first appears with OK.
    EXPECT_FALSE(QFile::exists(userCopy()));

    app->selcetedOpenFolderBtn->setChecked(false);
    press(app->okBtn);
    EXPECT_EQ(fileContents(), defaults);
    const QVariantList user = PropertyList::read(userCopy()).toList();
    ASSERT_EQ(user.size(), 3);
    for (const QVariant &element : user)
        EXPECT_EQ(element.toMap().value(QStringLiteral("isAutoOpenFile")).toString(), QStringLiteral("NO"));
    // The copy carries the whole list, not just the changed key.
    EXPECT_EQ(user[0].toMap().value(QStringLiteral("MaxNum")).toLongLong(), 5000);

    // The next start reads the user's copy; later changes go there too, even once the bundle
    // can be written again.
    app.reset();
    start(QVariant());
    // The bundle's plist still says "YES", so an unchecked box can come only from the user's copy.
    EXPECT_FALSE(app->selcetedOpenFolderBtn->isChecked());
    EXPECT_FALSE(selcetedOpenFolder.load());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    app->selcetedOpenFolderBtn->setChecked(true);
    press(app->okBtn);
    EXPECT_EQ(PropertyList::read(userCopy()).toList()[2].toMap().value(QStringLiteral("isAutoOpenFile")).toString(),
              QStringLiteral("YES"));
    EXPECT_EQ(fileContents(), defaults);
    app.reset();
    start(QVariant());
    EXPECT_TRUE(app->selcetedOpenFolderBtn->isChecked());
}

// This button is also constructed with "OK" and posts the same notifications, but it is not the
// controller's okBtn. The flag must therefore stay true although the box was cleared.
TEST_F(Preferences, OtherButtonsAreIgnored)
{
    start(threeElements(QStringLiteral("YES")));
    SVChangeBtn other(QStringLiteral("OK"), 0);
    app->selcetedOpenFolderBtn->setChecked(false);
    press(&other);
    EXPECT_TRUE(selcetedOpenFolder.load());
}
