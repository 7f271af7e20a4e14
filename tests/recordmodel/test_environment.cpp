// The record model reads category titles and icons from the built bundle.
#include "platform/Bundle.h"

#include <gtest/gtest.h>

namespace {

class BundleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new BundleEnvironment);

} // namespace
