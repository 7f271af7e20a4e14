#include "backup/SVRecordChoice.h"

#include "backup/SVBaseNode.h"
#include "backup/SVCategoryKinds.h"
#include "backup/SVFilmNode.h"
#include "backup/SVMessageNode.h"

#include <algorithm>

bool SVRecordChoice::covers(const SVIphoneTreeNode &category) const
{
    const int kind = category.TreeNodeType();
    if (kind < kKindCameraRoll || kind > kKindSafariBookmark)
        return false;
    // With a nonzero flag only the category on show counts, whatever its own check state.
    if (menuItemFlag != 0)
        return phoneFileType == kind;
    // Partly checked categories (1) count too; chosen then picks out their records.
    return category.isSelected() != 0;
}

bool SVRecordChoice::chosen(int position, const SVRecordNode &record) const
{
    // Frozen positions come first and override the live state. The binary search relies on
    // ascending rows.
    if (snapshot)
        return std::binary_search(snapshotRows.begin(), snapshotRows.end(), position);
    // Films answer from their own mark or check state, before menuItemFlag is looked at.
    if (const auto *film = dynamic_cast<const SVFilmNode *>(&record))
        return markedMode ? film->bMarked() != 0 : film->isSelect() != 0;
    const auto *base = dynamic_cast<const SVBaseNode *>(&record);
    if (!base)
        return false;
    switch (menuItemFlag) {
    case 1: return position == rightMenuRow;
    case 3: return std::binary_search(highlightedRows.begin(), highlightedRows.end(), position);
    // Flags 0 and 2 both go by the record's check box; they differ only in covers, where 2 limits
    // the run to the kind on show.
    default: return base->isSelected() != 0;
    }
}

namespace {

bool hasMarked(const SVIphoneTreeNode &category)
{
    return std::any_of(category.fileChildren().begin(), category.fileChildren().end(), [](const SVRecordNodePtr &r) {
        const auto *film = dynamic_cast<const SVFilmNode *>(r.get());
        return film && film->bMarked();
    });
}

} // namespace

SVRecoveryPlan planRecovery(const SVIphoneTreeNodeList &categories, const SVRecordChoice &request)
{
    SVRecoveryPlan plan;
    // A working copy, because marked mode is switched off partway through the walk.
    SVRecordChoice choice = request;
    for (const SVIphoneTreeNodePtr &category : categories) {
        if (!category)
            continue;
        if (choice.markedMode) {
            if (isMediaKind(category->TreeNodeType()) && hasMarked(*category)) {
                // The step copies the choice while markedMode is still true; clearing it
                // afterwards affects later categories only. With an unmarked camera roll, a marked
                // photo stream and checked notes, in that order, the plan holds the photo stream
                // by marks and the notes by check boxes.
                plan.push_back({category, choice});
                choice.markedMode = false;
            }
            // Categories ahead of the first marked one are skipped, even when checked.
            continue;
        }
        if (choice.covers(*category))
            plan.push_back({category, choice});
    }
    return plan;
}

SVPlanTotals planTotals(const SVRecoveryPlan &plan)
{
    SVPlanTotals totals;
    for (const SVRecoveryStep &step : plan) {
        const SVRecordNodeList &records = step.category->fileChildren();
        for (int i = 0; i < int(records.size()); ++i) {
            // The record pointers must not be null here.
            const SVRecordNode &record = *records[size_t(i)];
            if (!step.choice.chosen(i, record))
                continue;
            // A conversation counts once, though all its messages add to the size: a head of 150
            // with others of 120 and 130 gives count 1 and size 400.
            ++totals.count;
            if (const auto *film = dynamic_cast<const SVFilmNode *>(&record)) {
                totals.size += film->size();
            } else if (const auto *base = dynamic_cast<const SVBaseNode *>(&record)) {
                totals.size += base->size();
                if (const auto *head = dynamic_cast<const SVMessageNode *>(&record))
                    for (const SVMessageNodePtr &message : head->getContents())
                        totals.size += message->size();
            }
        }
    }
    return totals;
}

SVRecoveryPlan snapshotPlan(const SVRecoveryPlan &plan)
{
    SVRecoveryPlan frozen;
    frozen.reserve(plan.size());
    for (const SVRecoveryStep &step : plan) {
        // Copies the node and its list of pointers, but the records themselves stay shared with
        // the tree.
        auto category = std::make_shared<SVIphoneTreeNode>(*step.category);
        SVRecordChoice choice = step.choice;
        const SVRecordNodeList &records = category->fileChildren();
        choice.snapshotRows.clear();
        // Asks the step's original choice, not the copy whose rows were just cleared, so freezing
        // an already frozen plan keeps its rows. Appending by rising index gives the ascending
        // order that chosen needs.
        for (int i = 0; i < int(records.size()); ++i)
            if (step.choice.chosen(i, *records[size_t(i)]))
                choice.snapshotRows.append(i);
        choice.snapshot = true;
        frozen.push_back({category, choice});
    }
    return frozen;
}
