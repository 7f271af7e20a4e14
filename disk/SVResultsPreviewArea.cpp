#include "disk/SVResultsPreviewArea.h"


#include "ui/ControlFaces.h"
#include "platform/Bundle.h"
#include "ui/SVCoverFlowView.h"
#include "ui/SVMovView.h"
#include "ui/SVPDFView.h"
#include "ui/SVTextView.h"

#include <QGridLayout>
#include <QLabel>

void SVResultsPreviewArea::build(QWidget *parent)
{
    contentView_ = new QWidget(parent);
    auto *panes = new QGridLayout(contentView_);
    panes->setContentsMargins(0, 0, 0, 0);
    const auto makePane = [panes](QWidget *pane, QWidget *content) {
        panes->addWidget(pane, 0, 0);
        if (content) {
            auto *fill = new QGridLayout(pane);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(content, 0, 0);
        }
        return pane;
    };
    imgView_ = makeImageLabel(nullptr, QStringLiteral("init"));
    imgView_->setScaledContents(false);
    imgView_->setAlignment(Qt::AlignCenter);
    // A large picture must not hold the pane open: it is scaled to the pane instead.
    imgView_->setMinimumSize(1, 1);
    showimageView_ = makePane(new QWidget, imgView_);
    pdfView_ = new SVPDFView;
    showPdfView_ = makePane(new QWidget, pdfView_);
    textView_ = new SVTextView;
    showTextView_ = makePane(new QWidget, textView_);
    movView_ = new SVMovView;
    showMovView_ = makePane(new QWidget, movView_);
    coverFlowView_ = new SVCoverFlowView;
    makePane(coverFlowView_, nullptr);
    showPlaceholder();
}

void SVResultsPreviewArea::showPane(QWidget *pane)
{
    for (QWidget *each : {showimageView_, showPdfView_, showTextView_, showMovView_,
                          static_cast<QWidget *>(coverFlowView_)})
        each->setVisible(each == pane);
}

void SVResultsPreviewArea::showPlaceholder()
{
    showPane(showimageView_);
    imgView_->setPixmap(Bundle::pixmapNamed(QStringLiteral("init")));
    placeholder_ = true;
}

bool SVResultsPreviewArea::showsPlaceholder() const
{
    return placeholder_ && showimageView_->isVisibleTo(contentView_);
}

void SVResultsPreviewArea::showImage(const QPixmap &picture)
{
    showPane(showimageView_);
    imgView_->setPixmap(picture);
    placeholder_ = false;
}
