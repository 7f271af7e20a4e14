// Writes the chosen Safari bookmarks and history items as a Netscape bookmark file.
#pragma once

struct SVExportContext;
class SVIphoneTreeNode;

// 0 when done, -1 when the run must end (no file then). The folders' children lists are
// empty again afterwards in every case.
int recoverBookMarkFiles(const SVIphoneTreeNode &category, int saveFileType, const SVExportContext &context);
