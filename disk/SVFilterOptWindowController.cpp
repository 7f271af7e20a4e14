#include "disk/SVFilterOptWindowController.h"

#include "disk/SVFileInfoController.h"

SVFilterOptWindowController::SVFilterOptWindowController() = default;

SVFilterOptWindowController::~SVFilterOptWindowController() = default;

void SVFilterOptWindowController::showWindow() {}

void SVFilterOptWindowController::showView() {}
