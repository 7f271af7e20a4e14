/*
 * Runs the filters of the results page along two paths. Row and search field changes become a
 * plan, and filterThreadHandle rebuilds the tree from HandleArray with the files that pass it. The
 * filter windows and HandleFilterName instead empty the page and hand a filter text to the
 * application's filter thread. The application's run and finish flags are switched at the start of
 * a rebuild, so a rebuild that is cancelled has to restore them.
 */
#include "disk/SVResultsFilterRun.h"

#include "disk/SVDeepFSFilesController.h"
#include "disk/SVDelFSFilesController.h"
#include "disk/SVDiskPageState.h"
#include "disk/SVFilterRebuild.h"
#include "disk/SVFilterText.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVPredicateEditor.h"
#include "disk/SVResultFilter.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanProgress.h"
#include "disk/SVScanViewController.h"

#include "ui/SVAppServices.h"
#include "common/inc/ifileinfo.h"
#include "platform/PageModes.h"
#include "ui/SVButton.h"
#include "ui/SVSearchField.h"

#include <QLabel>

using SVDiskPageState::currentScanType;

SVResultsFilterRun::SVResultsFilterRun(SVScanViewController &page)
    : page_(page), filter_(std::make_unique<SVResultFilter>()), rebuild_(std::make_unique<SVFilterRebuild>())
{
}

// Defined here because the unique_ptr members need the complete types to delete them.
SVResultsFilterRun::~SVResultsFilterRun() = default;

bool SVResultsFilterRun::isRebuilding() const
{
    return rebuild_->isRunning();
}

void SVResultsFilterRun::getFilterExpress(SVPredicateEditor *editor)
{
    if (!editor)
        return;
    std::optional<SVResultFilter::Plan> plan = filter_->planRows(editor->rowTexts(), page_.GetSearchField()->text());
    // No plan means the rows are the same as last time, so the tree on screen is left alone.
    if (plan)
        filterThreadHandle(std::move(*plan), true);
}

void SVResultsFilterRun::filterThreadHandle(SVResultFilterPlan plan, bool rows)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    SVLeftTreeController *tree = page_.leftTreeController();
    // The old tree is emptied at once and freed in slices, as the new one is placed.
    page_.rightTableController()->removeAll();
    // Taken out before initData, so the old nodes can be handed to the rebuild instead of being
    // freed here in one go.
    SVScanInfoTreeNodeList oldTree = tree->takeAllContent();
    tree->initData();
    // Totals start at zero because only files that pass are placed again. The selection is cleared
    // with them, as it referred to the old tree.
    tree->setAllFindFilesNum(0);
    tree->setAllFindFilesSize(0);
    page_.selectedFilesInfo->clear();
    page_.recoveryBtn->setEnabled(false);
    // Check edits wait for the whole tree; the files placed are already in HandleArray.
    if (app) {
        app->setBFilterRun(true);
        app->setBScanFinish(false);
    }
    // Between runs the working set is every found file: the walk reads HandleArray itself.
    auto run = std::make_shared<SVResultFilterPlan>(std::move(plan));
    // Both callbacks share one plan through the pointer. The first counts survivors in it while
    // placing files, and the second reads those counts in finishRows; separate copies would leave
    // the second with empty counts.
    rebuild_->start(
        std::move(oldTree), HandleArray,
        [this, tree, run](const CustomParamPtr &param) {
            auto *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
            if (file && run->passes(file))
                tree->addToFolderSystem(page_.fileSystem(), param);
        },
        [this, tree, app, run, rows] {
            // A name search leaves the remembered rows alone, since it applied none.
            if (rows)
                filter_->finishRows(*run);
            tree->reloadOutLineData();
            page_.progress()->setFindFilesNum(tree->allFindFilesNum());
            if (app)
                app->setBFilterRun(false);
            page_.FilterScanProgressFinished();
        });
}

void SVResultsFilterRun::searchTextChanged(SVSearchField &field)
{
    if (field.text().size() > kSearchLength - 1)
        field.setText(field.text().left(kSearchLength));
    filterThreadHandle(SVResultFilter::planName(field.text()), false);
}

// Uses the conditions of the scan type's filter window if it was ever opened, otherwise the search
// text alone. Scan types that are neither deleted files nor raw start no run.
void SVResultsFilterRun::HandleFilterFiles()
{
    const ScanType mode = currentScanType();
    if (mode == ScanType::DeletedFiles) {
        if (delFSFilesController_)
            delFSFilesController_->HandleFilter();
        else
            HandleFilterName();
    } else if (isRawScan(mode)) {
        if (deepFSFilesController_)
            deepFSFilesController_->HandleFilter();
        else
            HandleFilterName();
    }
    page_.selectedFilesInfo->setText(QString());
}

void SVResultsFilterRun::HandleFilterName()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!app)
        return;
    // The text is read before the page is emptied; left leaves shorter texts whole.
    const std::wstring text = SVFilterText::namePart(page_.GetSearchField()->text().left(kSearchLength));
    page_.ReleaseAllUIMemory();
    page_.changeToProgressView();
    app->startFilterScanFilesThread(SVFilterText::handOver(text));
}

// Each window is made on first use and then kept, so its conditions are still there at the next
// opening and for HandleFilterFiles.
void SVResultsFilterRun::actFilterOptions()
{
    const ScanType mode = currentScanType();
    SVResultFilterWindow *window = nullptr;
    if (mode == ScanType::DeletedFiles) {
        if (!delFSFilesController_)
            delFSFilesController_ = std::make_unique<SVDelFSFilesController>();
        window = delFSFilesController_.get();
    } else if (isRawScan(mode)) {
        if (!deepFSFilesController_)
            deepFSFilesController_ = std::make_unique<SVDeepFSFilesController>();
        window = deepFSFilesController_.get();
    }
    if (window)
        window->showView();
}

void SVResultsFilterRun::stopFilterRebuild()
{
    if (!isRebuilding())
        return;
    // Cancelled before the flags change, so the application is not told the scan is finished while
    // files are still being placed. Without a running rebuild the flags are left untouched, as
    // they may belong to a scan.
    rebuild_->cancel();
    if (SVAppServices *app = SVAppServices::GetAppControllor()) {
        app->setBFilterRun(false);
        app->setBScanFinish(true);
    }
}

void SVResultsFilterRun::forgetRows()
{
    // Both go together: the next run is neither skipped as a repeat nor started from an already
    // narrowed set.
    filter_->forgetRows();
    filter_->clear();
}
