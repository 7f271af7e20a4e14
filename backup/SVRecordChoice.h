// What a recovery request covers: which categories, and which records of a category.
#pragma once

#include "backup/SVIphoneTreeNode.h"

#include <QList>

#include <cstdint>

struct SVRecordChoice
{
    int menuItemFlag = 0;      // 0 checked, 1 right-clicked row, 2 checked of the kind on show, 3 highlighted
    int phoneFileType = -1;    // kind of the category on show
    int rightMenuRow = -1;     // flag 1
    QList<int> highlightedRows; // flag 3, ascending
    bool markedMode = false;   // media: the marked thumbnails instead of the check boxes
    bool snapshot = false;     // the positions in snapshotRows were chosen when the run started
    QList<int> snapshotRows;   // ascending

    // A category goes through its exporter (never a root kind).
    bool covers(const SVIphoneTreeNode &category) const;
    // The record at position of its category is written.
    bool chosen(int position, const SVRecordNode &record) const;
};

// The categories one run visits, in order, each with the choice its exporter applies.
struct SVRecoveryStep
{
    SVIphoneTreeNodePtr category;
    SVRecordChoice choice;
};
using SVRecoveryPlan = std::vector<SVRecoveryStep>;

// Walks the categories as the run does: in marked mode the first media category holding
// marked records takes its marked records and marked mode ends; other categories follow
// the request.
SVRecoveryPlan planRecovery(const SVIphoneTreeNodeList &categories, const SVRecordChoice &request);

// Number and estimated size of the records a plan writes (messages: the whole conversation).
struct SVPlanTotals
{
    int64_t count = 0;
    int64_t size = 0;
};
SVPlanTotals planTotals(const SVRecoveryPlan &plan);

// The plan as the worker reads it: each category a copy of its node and record list as they
// stand, with the records chosen now. Sorts, searches and check edits made while the run goes
// on change nothing the worker reads.
SVRecoveryPlan snapshotPlan(const SVRecoveryPlan &plan);
