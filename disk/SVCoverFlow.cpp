/*
 * Fills a cover flow with one item per file entry and swaps the type icons for previews in
 * batches. previewLoad builds the items and loads the first batch; itemChosen later loads the
 * range around the selection. Item i stands for entry i of the list, so both are indexed together.
 * Files are read on the calling thread; only the decoding of larger ones goes to the worker, whose
 * pictures return through a queued call and are checked against generation_. loadNumbyType sets
 * the batch size, so it has to run before previewLoad.
 */
#include "disk/SVCoverFlow.h"

#include "common/inc/ifileinfo.h"
#include "disk/SVCoverFlowRender.h"
#include "disk/SVFoundFileBytes.h"
#include "disk/SVListPreview.h"
#include "disk/SVScanInfoListNode.h"
#include "platform/Bundle.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVCoverFlowView.h"
#include "ui/ThumbnailImages.h"

#include <algorithm>

using SVCoverFlowRender::Picture;
using SVCoverFlowRender::Renderer;

namespace {

const QSize kNamedSize(80, 60);
const QSize kIconSize(128, 128);

QString suffixOf(const QString &name)
{
    QString suffix;
    SVListPreview::previewTypeOf(name, &suffix);
    return suffix;
}
}

SVCoverFlow::SVCoverFlow(SVCoverFlowView *view) : QObject(view), view_(view)
{
    // The view gets a pointer into browserData_, good only until the vector is next cleared or
    // refilled.
    view_->setDataSource([this] { return int(browserData_.size()); },
                         [this](int i) { return i >= 0 && size_t(i) < browserData_.size() ? &browserData_[size_t(i)] : nullptr; });
}

SVCoverFlow::~SVCoverFlow()
{
    // Worker tasks capture this, so destruction has to wait until the last one has finished.
    ++generation_;
    decoder_.waitForDone();
}

void SVCoverFlow::loadNumbyType(const QString &folderName)
{
    static const char *const slowKinds[] = {"cr2", "nef", "crw", "orf", "raf", "mrw", "psd", "raw",
                                            "erf", "dng", "doc", "docx", "htm", "html", "pdf", "zip"};
    isBigPic_ = std::any_of(std::begin(slowKinds), std::end(slowKinds),
                            [&](const char *kind) { return folderName == QLatin1String(kind); });
    loadImageNum_ = isBigPic_ ? 1 : kBatch;
}

QString SVCoverFlow::batchFolderName(const SVScanInfoTreeNode *folder)
{
    if (!folder)
        return {};
    const QString name = folder->nodeName();
    qsizetype digits = 0;
    while (digits < name.size() && name[digits].isDigit())
        ++digits;
    // A folder "101-200" below "psd" yields "psd". A leading number that is 0, or too large for 64
    // bits, converts to 0, and the folder keeps its own name.
    const bool numbered = digits > 0 && name.left(digits).toLongLong() != 0;
    return numbered && folder->parent() ? folder->parent()->nodeName() : name;
}

void SVCoverFlow::dropItems()
{
    // Outdates decodes still under way, so their pictures cannot land in the next folder's items.
    ++generation_;
    browserData_.clear();
    allTreeFiles_ = nullptr;
    view_->reloadData();
}

void SVCoverFlow::previewLoad(const SVScanInfoListNodeList *entries)
{
    ++generation_;
    browserData_.clear();
    isFirstEnter_ = true;
    allTreeFiles_ = entries;
    if (!entries || entries->empty()) {
        // A single placeholder with no entry behind it; itemChosen returns early for it.
        browserData_.emplace_back(Bundle::imageNamed(QStringLiteral("Log")), QString(), true);
        view_->reloadData();
        return;
    }
    browserData_.reserve(entries->size());
    for (const SVScanInfoListNodePtr &entry : *entries) {
        const QString name = entry->nodeName();
        browserData_.emplace_back(ThumbnailImages::typeIcon(suffixOf(name), kIconSize), name, true);
    }
    view_->setSelectedIndex(0);
    previewFileRange(0);
    view_->reloadData();
}

void SVCoverFlow::itemChosen(int index)
{
    // A folder that fits in one batch was already covered by previewLoad.
    if (!allTreeFiles_ || allTreeFiles_->size() <= size_t(loadImageNum_))
        return;
    previewFileRange(index);
    view_->reloadCellAtIndex(index);
}

void SVCoverFlow::previewFileRange(int chosen)
{
    const int n = allTreeFiles_ ? int(allTreeFiles_->size()) : 0;
    if (isFirstEnter_) {
        // The pair is first index and count: 100 entries give {0, 25}, or {0, 1} for a slow kind,
        // and 3 entries in a normal folder give {0, 3}.
        theRange_ = {0, std::min(n, loadImageNum_)};
    } else if (isBigPic_) {
        theRange_ = {chosen, 1};
    } else {
        theRange_ = view_->rangeOfVisibleIndexesAtSelection();
        if (theRange_.first == 0)
            theRange_.second = std::min(loadImageNum_, n);
    }
    previewFileImageLoad();
    isFirstEnter_ = false;
}

void SVCoverFlow::previewFileImageLoad()
{
    const int end = theRange_.first + theRange_.second;
    // The end comes from the unclamped start, so {-3, 10} covers items 0 to 6. Items that no
    // longer show their icon are skipped.
    for (int i = std::max(theRange_.first, 0); i < end; ++i) {
        if (size_t(i) >= browserData_.size() || size_t(i) >= allTreeFiles_->size() || !browserData_[size_t(i)].isIcon())
            continue;
        SVScanInfoListNode *entry = (*allTreeFiles_)[size_t(i)].get();
        QString suffix;
        const Renderer renderer = SVCoverFlowRender::rendererOf(SVListPreview::previewTypeOf(entry->nodeName(), &suffix));
        if (renderer == Renderer::None || !entry->pHandle())
            continue;
        const uint64_t size = entry->pHandle()->GetFileSize();
        if (size >= SVCoverFlowRender::sizeLimit(renderer)) {
            namedItem(i, "sizeBig");
            continue;
        }
        const SVFoundFileBytes::Result read = SVFoundFileBytes::readWhole(entry->pHandle(), size);
        using S = SVFoundFileBytes::Status;
        // The item stays an icon, so a later batch can try it again, whereas a named item counts
        // as done.
        if (read.status == S::NoBuffer || read.status == S::Unreadable)
            continue;
        if (read.status != S::Read) {
            namedItem(i, "NoPreview");
            continue;
        }
        auto apply = [this, i](const Picture &picture) {
            if (picture.outcome == Picture::Outcome::Picture)
                replaceOldItem(i, picture.image);
            else if (picture.outcome == Picture::Outcome::NoPreview)
                namedItem(i, "NoPreview");
        };
        // A file of exactly 1048576 bytes is still decoded here; one byte more goes to the worker.
        if (size <= kWorkerThreshold) {
            apply(SVCoverFlowRender::render(renderer, read.bytes, suffix));
            continue;
        }
        ++pending_;
        const uint64_t generation = generation_;
        decoder_.start([this, generation, apply, renderer, bytes = read.bytes, suffix] {
            Picture picture = SVCoverFlowRender::render(renderer, bytes, suffix);
            QMetaObject::invokeMethod(this, [this, generation, apply, picture = std::move(picture)] {
                // Counted down before the check, because an outdated picture ends a decode too. If
                // generation 4 was captured and the folder change made it 5, index i now means
                // another file and the picture is dropped.
                --pending_;
                if (generation == generation_)
                    apply(picture);
            }, Qt::QueuedConnection);
        });
    }
}

void SVCoverFlow::replaceOldItem(int index, const QImage &image)
{
    if (index < 0 || size_t(index) >= browserData_.size())
        return;
    IKBBrowserItem &old = browserData_[size_t(index)];
    // The false clears the icon mark, which keeps later batches from reading this file again.
    old = IKBBrowserItem(image, old.imageTitle(), false);
    view_->reloadCellAtIndex(index);
}

void SVCoverFlow::namedItem(int index, const char *name)
{
    replaceOldItem(index, ImageResizeTo::resizeTo(Bundle::imageNamed(QLatin1String(name)), kNamedSize));
}
