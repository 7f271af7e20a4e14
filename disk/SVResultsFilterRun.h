#pragma once

#include <memory>

class SVDeepFSFilesController;
class SVDelFSFilesController;
class SVFilterRebuild;
class SVPredicateEditor;
class SVResultFilter;
class SVScanViewController;
class SVSearchField;
struct SVResultFilterPlan;

// The results page's filter runs: the editor's rows and the name search rebuild the tree from
// the found files in slices; Return and the Filter-options button go to the filter windows
// of the scan type. The page owns it and forwards its entry points.
class SVResultsFilterRun
{
public:
    explicit SVResultsFilterRun(SVScanViewController &page);
    ~SVResultsFilterRun();

    SVResultFilter *resultFilter() const { return filter_.get(); }
    SVDelFSFilesController *delFSFilesController() const { return delFSFilesController_.get(); }
    SVDeepFSFilesController *deepFSFilesController() const { return deepFSFilesController_.get(); }
    bool isRebuilding() const;

    void getFilterExpress(SVPredicateEditor *editor);
    void filterThreadHandle(SVResultFilterPlan plan, bool rows);
    // The search field's text changed: it is cut to its length and the names are filtered.
    void searchTextChanged(SVSearchField &field);
    void HandleFilterFiles();
    void HandleFilterName();
    void actFilterOptions();
    void stopFilterRebuild();
    // The editor's rows went: the next rows run again, even the same ones.
    void forgetRows();

    // The search field keeps at most this many characters.
    static constexpr int kSearchLength = 30;

private:
    SVScanViewController &page_;
    std::unique_ptr<SVResultFilter> filter_;
    std::unique_ptr<SVFilterRebuild> rebuild_;
    std::unique_ptr<SVDelFSFilesController> delFSFilesController_;
    std::unique_ptr<SVDeepFSFilesController> deepFSFilesController_;
};
