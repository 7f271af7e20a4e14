#include "backup/SVFilmNode.h"

#include "app/SVAppController.h"
#include "ui/SVThumNodeView.h"

QString SVFilmNode::thumbSuffix() const
{
    return SVThumNodeView::lowerExtension(filmName());
}

int SVFilmNode::thumbKind() const
{
    return SVAppController::GetFileType(thumbSuffix().toUtf8().constData());
}

bool SVFilmNode::thumbScanOver() const
{
    const SVAppController *app = SVAppController::GetAppControllor();
    return app && app->iScanFinish();
}
