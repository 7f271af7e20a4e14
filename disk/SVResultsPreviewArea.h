#pragma once

class QLabel;
class QPixmap;
class QWidget;
class SVCoverFlowView;
class SVMovView;
class SVPDFView;
class SVTextView;

// The results page's single-file preview area: the image, PDF, text and movie panes and the
// cover flow lie on each other and fill it; exactly one shows. The image pane shows the
// placeholder "init" exactly when no file is chosen.
class SVResultsPreviewArea
{
public:
    // Makes the area inside parent (the list's splitter).
    void build(QWidget *parent);

    QWidget *contentView() const { return contentView_; }
    QWidget *showimageView() const { return showimageView_; }
    QWidget *showPdfView() const { return showPdfView_; }
    QWidget *showTextView() const { return showTextView_; }
    QWidget *showMovView() const { return showMovView_; }
    QLabel *imgView() const { return imgView_; }
    SVPDFView *pdfView() const { return pdfView_; }
    SVTextView *textView() const { return textView_; }
    SVMovView *movView() const { return movView_; }
    SVCoverFlowView *coverFlowView() const { return coverFlowView_; }

    // Shows pane and hides the others.
    void showPane(QWidget *pane);
    // Nothing is chosen: the image pane with the placeholder.
    void showPlaceholder();
    bool showsPlaceholder() const;
    // A chosen file's picture in the image pane.
    void showImage(const QPixmap &picture);

private:
    QWidget *contentView_ = nullptr;
    QWidget *showimageView_ = nullptr;
    QWidget *showPdfView_ = nullptr;
    QWidget *showTextView_ = nullptr;
    QWidget *showMovView_ = nullptr;
    QLabel *imgView_ = nullptr;
    SVPDFView *pdfView_ = nullptr;
    SVTextView *textView_ = nullptr;
    SVMovView *movView_ = nullptr;
    SVCoverFlowView *coverFlowView_ = nullptr;
    bool placeholder_ = false;
};
