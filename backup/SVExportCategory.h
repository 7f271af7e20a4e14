// One category of a recovery run: its folder and its exporter.
#pragma once

#include <QString>

struct SVExportContext;
class SVIphoneTreeNode;

// The category folder's name: the localized category key of the kind.
QString categoryFolderName(int kind);

// Makes context.categoryFolder and runs the kind's exporter (tables with save type 1, HTML).
// 0 when written, -1 when the run must end.
int exportCategory(const SVIphoneTreeNode &category, const SVExportContext &context);
