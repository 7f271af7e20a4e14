#pragma once

#include <cstdint>

class SVScanInfoTreeNode;
class SVScanViewController;

// The results page's preview modes: thumbnails, list or cover flow, what a folder chosen in
// the tree and a file chosen in the list show in each, and the rows the modes hand to each
// other when the user switches. The page owns it and forwards its entry points.
class SVResultsPreviewModes
{
public:
    explicit SVResultsPreviewModes(SVScanViewController &page) : page_(page) {}

    // segment 0 thumbnails, 1 list, 2 cover flow
    void changePreViewModel(int segment);
    void changeToListView();
    void changeToThumView();
    void changeToThumViewAction();
    void changeToCoverView();
    void outlineViewSelectionDidChange();
    void tableViewSelectionDidChange();
    void imageFlowDidSelectItemAtIndex(int index);

    bool bThumModel() const { return bThumModel_; }
    bool bListModel() const { return bListModel_; }
    bool bCoverFlowModel() const { return bCoverFlowModel_; }
    bool bPreviewFlag() const { return bPreviewFlag_; }
    bool bChange() const { return bChange_; }
    void setBChange(bool changed) { bChange_ = changed; }
    int32_t listItemFlag() const { return listItemFlag_; }
    int32_t itemIndex() const { return itemIndex_; }

private:
    void rebuildCoverFlow(const SVScanInfoTreeNode *folder);
    // The view switch shows the mode on show, however it was chosen.
    void showSegment(int segment);

    SVScanViewController &page_;
    bool bThumModel_ = false;
    bool bListModel_ = true;
    bool bCoverFlowModel_ = false;
    bool bPreviewFlag_ = false;
    bool bChange_ = false;
    bool isListViewSwitch_ = false;
    bool isCoverViewSwitch_ = false;
    int32_t listItemFlag_ = 0;
    int32_t itemIndex_ = 0;
};
