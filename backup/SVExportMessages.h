// Writes the chosen conversations as one chat-style page with a media folder.
#pragma once

struct SVExportContext;
class SVIphoneTreeNode;

// 0 when done, -1 when the run must end (no page then).
int recoverMessageFiles(const SVIphoneTreeNode &category, const SVExportContext &context);
