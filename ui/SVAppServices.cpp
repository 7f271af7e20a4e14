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

void SVAppServices::setAppControllor(SVAppServices *controller)
{
    appControllor = controller;
}
