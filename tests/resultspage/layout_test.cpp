// Where the results page puts its bars, its progress view and its found-files area, per scan
// type and view, at the default window size and after the window has grown at the end of a run.
#include "ResultsHarness.h"

#include "FrameTable.h"
#include "disk/SVResultsPreviewArea.h"
#include "disk/SVScanProgress.h"
#include "ui/SVButton.h"
#include "ui/SVChangeBtn.h"
#include "ui/SVCoverFlowView.h"
#include "ui/SVProgressView.h"
#include "ui/SVSearchField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

struct SVScanProgressTestAccess {
    static QWidget *block(const SVScanProgress &p) { return p.block_; }
    static QWidget *movCoustomView(const SVScanProgress &p) { return p.movCoustomView_; }
    static QWidget *scanProgresser(const SVScanProgress &p) { return p.scan_progresser_; }
    static QLabel *progressFiled(const SVScanProgress &p) { return p.progressFiled_; }
    static QLabel *scanSectorLab(const SVScanProgress &p) { return p.scanSectorLab_; }
    static QLabel *remainTimeField(const SVScanProgress &p) { return p.remainTimeField_; }
    static QLabel *fileFoundFiled(const SVScanProgress &p) { return p.fileFoundFiled_; }
    static QProgressBar *scanProgressor(const SVScanProgress &p) { return p.scanProgressor_; }
};

namespace {

using A = SVScanProgressTestAccess;

constexpr int kBar = 63;        // the bottom bar
constexpr int kCaption = 40;    // the caption bar
constexpr int kFilterBar = 29;  // the filter editor's bar
constexpr int kTree = 180;
constexpr int kPreviewHeight = 223;

// A page shown in a window of the given size; the window grows only once a run has ended.
struct LaidOutPage : ShownPage {
    explicit LaidOutPage(int mode) : ShownPage(mode)
    {
        parent.show();
        QApplication::processEvents();
    }
    void finish(QSize window)
    {
        page->ScanProgressFinished();
        parent.resize(window);
        QApplication::processEvents();
    }
    int width() const { return parent.width(); }
    int content() const { return parent.height() - kCaption - kBar; }
    Answers answers;
};

// The caption bar and the bottom bar, whatever the page shows between them.
void expectBars(LaidOutPage &s)
{
    SVScanViewController *p = s.page;
    const int w = s.width();
    const int h = s.parent.height();
    const QList<QAbstractButton *> segments = p->segmentControl->buttons();
    ASSERT_EQ(segments.size(), 3);
    expectFrames({
        {"page", p->view(), {0, 0, w, h}},
        {"topImageView", p->topImageView, {0, h - kCaption, w, kCaption}},
        {"diskNodeName", p->diskNodeName, {10, h - 32, 360, 24}, 11},
        {"searchFieldBtn", p->GetSearchField(), {w - 296, h - 32, 170, 24}},
        {"filterButton", p->filterButton, {w - 112, h - 33, 100, 25}, 11},
        {"contentCoustomView", p->contentCoustomView, {0, kBar, w, s.content()}},
        {"imgViewBottom", p->imgViewBottom, {0, 0, w, kBar}},
        {"homeButton", p->homeButton, {10, 16, 96, 32}},
        {"backBtn", p->backBtn, {114, 16, 96, 32}},
        {"saveScanBtn", p->saveScanBtn, {w - 210, 16, 96, 32}},
        {"recoveryBtn", p->recoveryBtn, {w - 106, 16, 96, 32}},
        {"allScanResultInfo", p->allScanResultInfo, {226, 33, 220, 20}, 12},
        {"selectedFilesInfo", p->selectedFilesInfo, {226, 11, 300, 20}, 12},
        {"segment Thumbnails", segments[0], {w - 334, 20, 36, 24}},
        {"segment List", segments[1], {w - 298, 20, 36, 24}},
        {"segment Cover Flow", segments[2], {w - 262, 20, 36, 24}},
    });
}

// The progress view fills the content block; its animation, bars, texts and buttons keep
// their places to each other in its middle.
void expectProgressView(LaidOutPage &s, bool raw)
{
    SVScanViewController *p = s.page;
    const SVScanProgress &progress = *p->progress();
    const int w = s.width();
    const int c = s.content();
    constexpr int bw = 896, bh = 483;
    expectFrames({
        {"previousCoustomView", p->previousCoustomView, {0, 0, w, c}},
        {"customView", p->customView, {0, 0, w, c}},
        {"progressView", progress.progressView(), {0, 0, w, c}},
        {"blackGroundImageView", progress.backgroundView(), {0, 0, w, c}},
        {"progress content", A::block(progress), {(w - bw) / 2, c - (c - bh) / 2 - bh, bw, bh}},
        {"movCoustomView", A::movCoustomView(progress), {338, 223, 220, 200}},
        {"scanProgressor", A::scanProgressor(progress), {148, 205, 540, 8}},
        {"scan_progresser", A::scanProgresser(progress), {148, 177, 540, 16}},
        {"progressFiled", A::progressFiled(progress), {700, 175, 60, 20}, 12},
        {"remainTimeField", A::remainTimeField(progress), {148, 123, 400, 20}, 12},
        {"fileFoundFiled", A::fileFoundFiled(progress), {148, 99, 400, 20}, 12},
        {"pauseButton", progress.pauseButton(), {330, 58, 75, 25}, 11},
        {"stopButton", progress.stopButton(), {490, 58, 75, 25}, 11},
    });
    // The sector position is a text of the raw modes.
    if (raw)
        expectFrames({{"scanSectorLab", A::scanSectorLab(progress), {148, 147, 400, 20}, 12}});
    else
        EXPECT_FALSE(A::scanSectorLab(progress)->isVisibleTo(&s.parent));
    EXPECT_FALSE(p->findView->isVisibleTo(&s.parent));
}

// Below the filter bar: the tree keeps its width and the preview area its height; the list
// takes the rest. A 654-point-wide area would leave a band beside the list: it takes the width.
void expectFoundFilesView(LaidOutPage &s)
{
    SVScanViewController *p = s.page;
    const int w = s.width();
    const int below = s.content() - kFilterBar;
    const int right = w - kTree - 4;
    expectFrames({
        {"previousCoustomView", p->previousCoustomView, {0, 0, w, s.content()}},
        {"predicateEditorView", p->predicateEditorView, {0, below, w, kFilterBar}},
        {"addPredicateButton", p->addPredicateButton, {6, 4, 24, 22}},
        {"customView", p->customView, {0, 0, w, below}},
        {"findView", p->findView, {0, 0, w, below}},
        {"mainPreView", p->mainPreView, {0, 0, w, below}},
        {"listPreView", p->listPreView, {0, 0, w, below}},
        {"outlineView", p->outlineView, {0, 0, kTree, below}, 11},
        {"theTableView", p->theTableView, {0, kPreviewHeight + 4, right, below - kPreviewHeight - 4}, 11},
        {"contentView", p->previewArea()->contentView(), {0, 0, right, kPreviewHeight}},
    });
    EXPECT_FALSE(p->progress()->progressView()->isVisibleTo(&s.parent));
}

struct LayoutCase {
    int mode;
    QSize window;
};

const LayoutCase kCases[] = {
    {0, {896, 586}}, {1, {896, 586}}, {3, {896, 586}}, {0, {1200, 800}}, {1, {1280, 900}}, {3, {1024, 700}},
};

} // namespace

TEST(ResultsLayout, ProgressViewAndBarsAtTheDefaultSize)
{
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        LaidOutPage s(mode);
        expectBars(s);
        expectProgressView(s, mode != 0);
    }
}

TEST(ResultsLayout, FoundFilesPerViewAndWindowSize)
{
    for (const LayoutCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.window.width() << "x" << c.window.height());
        LaidOutPage s(c.mode);
        s.finish(c.window);
        expectBars(s);
        expectFoundFilesView(s);
        const int right = s.width() - kTree - 4;
        const int below = s.content() - kFilterBar;
        // Each preview pane, and the cover flow in its place, fills the preview area.
        expectFrames({{"showimageView", s.page->previewArea()->showimageView(), {0, 0, right, kPreviewHeight}}});
        s.page->changeToTextView();
        expectFrames({{"showTextView", s.page->previewArea()->showTextView(), {0, 0, right, kPreviewHeight}}});
        s.page->changePreViewModel(2);
        QApplication::processEvents();
        EXPECT_EQ(s.page->segmentControl->checkedId(), 2);
        expectFrames({{"coverFlowView", s.page->previewArea()->coverFlowView(), {0, 0, right, kPreviewHeight}}});
        // Thumbnails take the whole area below the filter bar.
        s.page->changePreViewModel(0);
        QApplication::processEvents();
        EXPECT_EQ(s.page->segmentControl->checkedId(), 0);
        expectFrames({{"thumScrollView", s.page->thumScrollView, {0, 0, s.width(), below}}});
        EXPECT_FALSE(s.page->listPreView->isVisibleTo(&s.parent));
        s.page->changePreViewModel(1);
        EXPECT_EQ(s.page->segmentControl->checkedId(), 1);
    }
}

// A second scan in the grown window: the progress view fills the larger content block.
TEST(ResultsLayout, ProgressViewAfterTheWindowGrew)
{
    for (const LayoutCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.window.width() << "x" << c.window.height());
        LaidOutPage s(c.mode);
        s.finish(c.window);
        s.page->showView(&s.parent);
        s.page->timer()->stop();
        QApplication::processEvents();
        expectBars(s);
        expectProgressView(s, c.mode != 0);
    }
}

// Dragged past its limits, the tree's divider stops at a third or a fifth of the window's
// width; the list and the preview area take the rest.
TEST(ResultsLayout, TreeDividerStopsAtAThirdAndAFifth)
{
    for (const LayoutCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.window.width() << "x" << c.window.height());
        LaidOutPage s(c.mode);
        s.finish(c.window);
        const int frame = s.parent.frameGeometry().width();
        const int below = s.content() - kFilterBar;
        QSplitter *split = s.page->listPreView;
        for (const auto &[dragTo, tree] : {std::pair{s.width() - 100, frame / 3}, {20, frame / 5}}) {
            SCOPED_TRACE(dragTo);
            split->setSizes({dragTo, s.width() - dragTo});
            emit split->splitterMoved(dragTo, 1);
            QApplication::processEvents();
            const int right = s.width() - tree - 4;
            expectFrames({
                {"outlineView", s.page->outlineView, {0, 0, tree, below}, 11},
                {"theTableView", s.page->theTableView, {0, kPreviewHeight + 4, right, below - kPreviewHeight - 4}, 11},
                {"contentView", s.page->previewArea()->contentView(), {0, 0, right, kPreviewHeight}},
            });
        }
    }
}
