#include "ui/SVAppServices.h"

#include <gtest/gtest.h>

// The pages' helpers live in the interface kit: this program links no application library,
// and without a controller the accessor answers none.
TEST(AppServices, HelpersWorkWithoutTheApplication)
{
    EXPECT_EQ(SVAppServices::GetAppControllor(), nullptr);
    EXPECT_EQ(SVAppServices::mainWindowServices(), nullptr);
    char text[32] = {};
    EXPECT_STREQ(SVAppServices::size_to_unit(1'500, text), "1.50K");
    EXPECT_EQ(SVAppServices::getSizeFormString(QStringLiteral("2MB")), 2'000'000u);
    EXPECT_EQ(SVAppServices::getDateString(3'725), QStringLiteral("1:2:5"));
    char suffix[24] = {};
    ASSERT_EQ(SVAppServices::getSuffix("/a.b/photo.jpg", suffix), 1);
    EXPECT_STREQ(suffix, "jpg");
    EXPECT_GE(SVAppServices::GetFileType(suffix), 0);
}
