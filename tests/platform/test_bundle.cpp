#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Bundle, ReadsAFixtureBundle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("Fixture.app"));
    const QString resources = root + QStringLiteral("/Contents/Resources");
    ASSERT_TRUE(QDir().mkpath(resources + QStringLiteral("/English.lproj")));
    ASSERT_TRUE(PropertyList::write(root + QStringLiteral("/Contents/Info.plist"),
                                    QVariantMap{{QStringLiteral("HomePageURL"), QStringLiteral("https://example.org/")}}));
    ASSERT_TRUE(PropertyList::write(resources + QStringLiteral("/KsSV.plist"), QVariantList{}));
    QFile strings(resources + QStringLiteral("/English.lproj/Localizable.strings"));
    ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
    strings.write("\"WizardTop\" = \"Pick what to recover\";\n");
    strings.close();
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(resources + QStringLiteral("/home1.png")));
    QImage tile(30, 28, QImage::Format_ARGB32);
    tile.fill(Qt::blue);
    ASSERT_TRUE(tile.save(resources + QStringLiteral("/home1@30x28.png")));

    Bundle::setRootPath(root);
    EXPECT_EQ(Bundle::rootPath(), root);
    EXPECT_EQ(Bundle::executableFolder(), root + QStringLiteral("/Contents/MacOS"));
    EXPECT_EQ(Bundle::resourcesPath(), resources);
    EXPECT_EQ(Bundle::infoValue(QStringLiteral("HomePageURL")).toString(), QStringLiteral("https://example.org/"));
    EXPECT_FALSE(Bundle::infoValue(QStringLiteral("ProductPageURL")).isValid());
    EXPECT_EQ(Bundle::pathForResource(QStringLiteral("KsSV"), QStringLiteral("plist")),
              resources + QStringLiteral("/KsSV.plist"));
    EXPECT_EQ(Bundle::pathForResource(QStringLiteral("Localizable"), QStringLiteral("strings")),
              resources + QStringLiteral("/English.lproj/Localizable.strings"));
    EXPECT_TRUE(Bundle::pathForResource(QStringLiteral("FileType"), QStringLiteral("plist")).isEmpty());
    EXPECT_EQ(L("WizardTop"), QStringLiteral("Pick what to recover"));

    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("home1")).size(), QSize(24, 16));
    EXPECT_EQ(Bundle::imageNamed(QStringLiteral("home1")).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(Bundle::pixmapNamed(QStringLiteral("home1")).size(), QSize(24, 16));
    EXPECT_TRUE(Bundle::imageNamed(QStringLiteral("home2")).isNull());

    // A button of the tile's size shows the tile; other sizes the image itself.
    const QIcon sized = Bundle::iconNamed(QStringLiteral("home1"), QSize(30, 28));
    EXPECT_EQ(sized.pixmap(QSize(30, 28)).toImage().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(sized.pixmap(QSize(24, 16)).toImage().pixelColor(3, 3), QColor(Qt::red));
    const QIcon plain = Bundle::iconNamed(QStringLiteral("home1"), QSize(40, 40));
    EXPECT_EQ(plain.availableSizes(), QList<QSize>{QSize(24, 16)});

    // Pointing elsewhere drops what the old bundle gave.
    Bundle::setRootPath(dir.filePath(QStringLiteral("Empty.app")));
    EXPECT_TRUE(Bundle::imageNamed(QStringLiteral("home1")).isNull());
    EXPECT_FALSE(Bundle::infoValue(QStringLiteral("HomePageURL")).isValid());
    EXPECT_EQ(L("WizardTop"), QStringLiteral("WizardTop"));

    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
}
