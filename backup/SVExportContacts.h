// Writes the chosen contacts as an HTML page with photos, a CSV file and one vCard each.
#pragma once

struct SVExportContext;
class SVIphoneTreeNode;

// 0 when done, -1 when the run must end (the vCards written so far stay).
int recoverContactFiles(const SVIphoneTreeNode &category, const SVExportContext &context);
