// The result filter windows belong to the main window on screen and to the results page in
// code: when the program ends the main window goes first, and the page then must not delete
// the window a second time.
#include "ResultsHarness.h"

#include "disk/SVDeepFSFilesController.h"
#include "disk/SVDelFSFilesController.h"
#include "platform/PageModes.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(ResultFilterWindow, MainWindowGoesFirstAtTheEnd)
{
    for (const ScanType mode : {ScanType::DeletedFiles, ScanType::Raw}) {
        SCOPED_TRACE(int(mode));
        Answers answers;
        ResultsApp r{int(mode)};
        r.window->awakeFromNib();
        // Start-up enters the backup mode.
        r.window->setCurrentScanType(mode);
        r.page->actFilterOptions();
        const SVResultFilterWindow *filter = mode == ScanType::DeletedFiles ? static_cast<SVResultFilterWindow *>(r.page->delFSFilesController())
                                                       : r.page->deepFSFilesController();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(filter->mainWindow(), nullptr);
        EXPECT_EQ(filter->mainWindow()->parentWidget(), r.window->window());
        // The fixture's end takes the main window down before the page, as the program does.
    }
}
