#pragma once

#include "app/SVMainWindowController.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"

#include <memory>

// A main window whose disk pages tests make directly, without going through a mode button.
class PageWindow : public SVMainWindowController
{
public:
    SVScanViewController *makeScanPage()
    {
        m_scanViewController = std::make_unique<SVScanViewController>();
        return m_scanViewController.get();
    }
    SVDiskViewController *makeDiskPage()
    {
        m_diskViewController_ = std::make_unique<SVDiskViewController>();
        return m_diskViewController_.get();
    }
};
