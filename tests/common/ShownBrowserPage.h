// A backup browser page shown in a plain offscreen window, without a main window, with the
// program's bundle and the scan counted finished.
#pragma once

#include "app/SVAppController.h"
#include "backup/SVIphoneScanViewController.h"
#include "platform/Bundle.h"

#include <QSize>
#include <QWidget>

struct ShownBrowserPage {
    // The bundle is set before the application controller is made.
    struct BuildBundle {
        BuildBundle() { Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE)); }
    };

    explicit ShownBrowserPage(const QSize &size)
    {
        app.setIScanFinish(true);
        parent.resize(size);
        page.showView(&parent);
        parent.show();
    }

    BuildBundle bundle;
    SVAppController app;
    QWidget parent;
    SVIphoneScanViewController page;
};
