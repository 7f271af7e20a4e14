// Writes the chosen calls, events, notes or reminders as one HTML table page.
#pragma once

struct SVExportContext;
class SVIphoneTreeNode;

// Each takes the save type (1 HTML, the only one a run asks for); 0 when done, -1 when the
// run must end (no page then).
int recoverCallHistoryFiles(const SVIphoneTreeNode &category, int saveFileType, const SVExportContext &context);
int recoverCalendarFiles(const SVIphoneTreeNode &category, int saveFileType, const SVExportContext &context);
int recoverNoteFiles(const SVIphoneTreeNode &category, int saveFileType, const SVExportContext &context);
int recoverRemindersFiles(const SVIphoneTreeNode &category, int saveFileType, const SVExportContext &context);
