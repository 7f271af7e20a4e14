// Copies the chosen files of a media category into its folder.
#pragma once

struct SVExportContext;
class SVIphoneTreeNode;

// 0 when every record was handled, -1 when the run must end.
int recoverFilmFiles(const SVIphoneTreeNode &category, const SVExportContext &context);
