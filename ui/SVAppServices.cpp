#include "ui/SVAppServices.h"

char gHomePath[512] = {};
std::vector<CustomParamPtr> HandleArray;
std::atomic<bool> selcetedOpenFolder{true};

namespace {

SVAppServices *appControllor = nullptr;

} // namespace

SVAppServices *SVAppServices::GetAppControllor()
{
    return appControllor;
}

SVMainWindowServices *SVAppServices::mainWindowServices()
{
    const SVAppServices *app = GetAppControllor();
    return app ? app->m_mainWindowController() : nullptr;
}

void SVAppServices::setAppControllor(SVAppServices *controller)
{
    appControllor = controller;
}
