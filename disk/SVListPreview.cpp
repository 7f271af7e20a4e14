#include "disk/SVListPreview.h"

#include "common/inc/ifileinfo.h"
#include "disk/SVFoundFileBytes.h"
#include "disk/SVScanInfoListNode.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVScanViewController.h"
#include "platform/Bundle.h"
#include "ui/SVAppServices.h"
#include "ui/SVMovView.h"
#include "ui/SVPDFView.h"
#include "ui/SVTextView.h"

#include <QLabel>
#include <QPixmap>

#include <cstring>

using SVPreviewDecode::Kind;
using SVPreviewDecode::Preview;

SVListPreview::SVListPreview(SVScanViewController &page) : page_(page) {}

SVListPreview::~SVListPreview()
{
    ++generation_;
    // A running job captures this, so the object must outlive it; results still queued afterwards
    // are discarded by the QObject destructor.
    decoder_.waitForDone();
}

int SVListPreview::previewTypeOf(const QString &name, QString *suffix)
{
    char path[264] = {};
    const QByteArray utf8 = name.toUtf8();
    std::memcpy(path, utf8.constData(), size_t(std::min<qsizetype>(utf8.size(), sizeof path - 1)));
    char found[100] = {};
    SVAppServices::getSuffix(path, found);
    if (suffix)
        *suffix = QString::fromUtf8(found);
    return found[0] ? SVAppServices::GetFileType(found) : -1;
}

Preview SVListPreview::readAndDecode(IFileInfo *file, uint64_t size, Kind kind, const QString &suffix)
{
    const SVFoundFileBytes::Result read = SVFoundFileBytes::readWhole(file, size);
    using S = SVFoundFileBytes::Status;
    // The empty preview has pane None, which show() ignores, so the earlier preview stays.
    if (read.status == S::NoBuffer || read.status == S::Unreadable)
        return {};
    if (read.status != S::Read)
        return SVPreviewDecode::named("NoPreview");
    return SVPreviewDecode::decode(kind, read.bytes, suffix);
}

void SVListPreview::showEntry(SVScanInfoListNode *entry)
{
    if (!entry || !entry->pHandle())
        return;
    ++generation_;
    NumType_ = previewTypeOf(entry->nodeName(), &suffixType_);
    const uint64_t size = entry->pHandle()->GetFileSize();
    if (size >= kSizeBig) {
        show(SVPreviewDecode::named("sizeBig"));
        return;
    }
    const Kind kind = SVPreviewDecode::kindOfType(NumType_);
    if (kind == Kind::NoType || kind == Kind::Unchanged) {
        show(SVPreviewDecode::decode(kind, {}, suffixType_));
        return;
    }
    IFileInfo *file = entry->pHandle();
    if (size <= kWorkerThreshold || kind == Kind::Thumbnail) {
        show(readAndDecode(file, size, kind, suffixType_));
        return;
    }
    // A large file is read as well as decoded off the main thread: the source may be slow. Till
    // then the pane is blank rather than saying nothing is chosen.
    if (page_.previewArea()->showsPlaceholder())
        page_.previewArea()->showImage(QPixmap());
    const uint64_t generation = generation_;
    ++pending_;
    decoder_.start([this, generation, file, size, kind, suffix = suffixType_] {
        Preview preview = readAndDecode(file, size, kind, suffix);
        QMetaObject::invokeMethod(this, [this, generation, preview = std::move(preview)] {
            --pending_;
            if (generation == generation_)
                show(preview);
        }, Qt::QueuedConnection);
    });
}

void SVListPreview::show(const Preview &preview)
{
    using Pane = Preview::Pane;
    SVResultsPreviewArea &area = *page_.previewArea();
    switch (preview.pane) {
    case Pane::None:
        // A chosen file never leaves the placeholder on show: that says nothing is chosen.
        if (area.showsPlaceholder())
            show(SVPreviewDecode::named("NoPreview"));
        return;
    case Pane::Image: {
        const QImage image = preview.namedImage.isEmpty() ? preview.image : Bundle::imageNamed(preview.namedImage);
        // A picture larger than the pane is shown whole, scaled down.
        const QSize room = area.imgView()->size();
        const bool fits = image.width() <= room.width() && image.height() <= room.height();
        area.showImage(QPixmap::fromImage(
            fits || room.isEmpty() ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        break;
    }
    case Pane::Pdf:
        if (!area.pdfView()->showFirstPage(preview.pdf)) {
            show(SVPreviewDecode::named("NoPreview"));
            return;
        }
        page_.changeToPDFView();
        break;
    case Pane::Text:
        page_.changeToTextView();
        area.textView()->setPlainText(preview.text);
        break;
    case Pane::Movie:
        page_.changeToMovView();
        area.movView()->setMovie(preview.moviePath);
        break;
    }
    shown_ = preview;
}
