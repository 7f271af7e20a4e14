#include "AppTestSupport.h"

#include "ui/SVAppServices.h"

#include <gtest/gtest.h>

#include <memory>

// The pages' accessor answers the one controller while it lives, with the window controller
// it was given, and nothing once it is gone.
TEST(AppServices, AccessorAnswersTheLivingControllerAndItsWindow)
{
    TestBundle bundle;
    TestMainWindowController window;
    auto app = std::make_unique<SVAppController>();
    app->setM_mainWindowController(&window);
    SVAppServices *services = SVAppServices::GetAppControllor();
    EXPECT_EQ(services, app.get());
    EXPECT_EQ(SVAppController::GetAppControllor(), app.get());
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->m_mainWindowController(), &window);
    EXPECT_EQ(SVAppServices::mainWindowServices(), &window);
    services->m_mainWindowController()->setCurrentScanType(ScanType::LostPartitionScan);
    EXPECT_EQ(window.currentScanType(), ScanType::LostPartitionScan);
    services->setCurrentPage(Page::LostPartitions);
    EXPECT_EQ(app->currentPage(), Page::LostPartitions);

    app.reset();
    EXPECT_EQ(SVAppServices::GetAppControllor(), nullptr);
    EXPECT_EQ(SVAppController::GetAppControllor(), nullptr);
    EXPECT_EQ(SVAppServices::mainWindowServices(), nullptr);
}
