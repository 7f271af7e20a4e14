#include "backup/SVFilmNode.h"

#include "ui/SVAppServices.h"
#include "ui/SVThumNodeView.h"

QString SVFilmNode::thumbSuffix() const
{
    return SVThumNodeView::lowerExtension(filmName());
}

int SVFilmNode::thumbKind() const
{
    return SVAppServices::GetFileType(thumbSuffix().toUtf8().constData());
}

bool SVFilmNode::thumbScanOver() const
{
    const SVAppServices *app = SVAppServices::GetAppControllor();
    return app && app->iScanFinish();
}
