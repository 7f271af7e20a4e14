// The filter scan through the real disk engine, on a live and on a reopened saved result:
// the engine's matches equal the page's own criteria, and HandleArray keeps one entry per file.
#include "FilterHarness.h"

#include "disk/CScanparam.h"
#include "disk/SVResultFilter.h"
#include "ui/SVSearchField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A FAT32 image with files of several sizes and names, all but one deleted.
QString makeImage(const QString &folder)
{
    const QString image = folder + QStringLiteral("/filter.img");
    struct Planted {
        const char *name;
        int size;
    };
    // The sizes and names serve both filters of the test. Four files exceed 1 KB and only
    // notes.txt, at 500 bytes, does not; two names contain "holi" in different case, Holiday.jpg
    // and holiday_list.txt. Changing an entry shifts the counts expected below.
    const Planted planted[] = {{"Holiday.jpg", 20000}, {"notes.txt", 500}, {"holiday_list.txt", 3000},
                               {"report.pdf", 9000}, {"old.jpg", 15000}};
    // FAT32 needs at least 65525 clusters. With one 512-byte sector per cluster, 40000 blocks of
    // 1024 bytes give 80000 sectors, which stays above that limit after the tables are taken off.
    // The label is the name the test later sets as the current node.
    if (!runTool(QStringLiteral("/usr/sbin/mkfs.fat"), {"-F", "32", "-s", "1", "-n", "FILTVOL", "-C", image, "40000"}))
        return {};
    for (const Planted &p : planted) {
        const QString src = folder + u'/' + QLatin1String(p.name);
        QFile f(src);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(QByteArray(p.size, char('a' + p.size % 26)));
        f.close();
        if (!runTool(QStringLiteral("/usr/bin/mcopy"), {"-i", image, src, QStringLiteral("::/") + QLatin1String(p.name)}))
            return {};
    }
    // Deletion waits until every file has been copied: a copy made after a deletion could take
    // over the freed directory entry or clusters and destroy what the scan should find.
    for (const Planted &p : planted)
        if (QLatin1String(p.name) != QLatin1String("notes.txt")
            && !runTool(QStringLiteral("/usr/bin/mdel"), {"-i", image, QStringLiteral("::/") + QLatin1String(p.name)}))
            return {};
    return image;
}

struct EnginePage : FilterPage {
    EnginePage() : FilterPage(0) {}
    void waitForWorkers()
    {
        // The loop pumps events on this thread, so queued results of the workers can reach the
        // page while it waits. It needs both the workers and the page's rebuild to be done.
        // Reaching the two minutes only ends the wait; the callers' checks then judge the state.
        const QDeadlineTimer deadline(120000);
        while ((app->hasRunningWorker() || page->isRebuilding()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The names the page's criteria keep of every found file for these rows and search text.
    QStringList criteriaNames(const QStringList &rows, const QString &search)
    {
        // A separate filter filled from HandleArray gives the expected names without touching the
        // page's own filter state. With no rows the search text alone decides; otherwise rows and
        // text are handed over together.
        SVResultFilter own;
        own.fillFromHandleArray();
        if (rows.isEmpty())
            own.runNameSearch(search);
        else
            own.runRows(rows, search);
        QStringList names;
        for (const CustomParamPtr &p : own.filterArray)
            names << QString::fromStdWString(static_cast<IFileInfo *>(p->param)->GetFileName());
        // Sorting takes the order of HandleArray out of the comparison with the shown names.
        names.sort();
        return names;
    }
    // Applies the deleted-file window with these conditions and waits for the filter scan.
    void applyWindow(bool sizeOn, const QString &value, const QString &search)
    {
        page->GetSearchField()->setText(search);
        // The lambda captures the parameters by reference, so it must run before this function
        // returns; actFilterOptions below is the call that opens the window.
        inWindow = [&] {
            SVDelFSFilesController *w = page->delFSFilesController();
            // A click toggles the box and emits clicked, which setChecked would not, so it is made
            // only when the state differs from the wanted one.
            if (w->sizeCheckBox->isChecked() != sizeOn)
                w->sizeCheckBox->click();
            w->valueText->setText(value);
            w->unitComboBox->setCurrentIndex(1);
            return QVariant(1);
        };
        page->actFilterOptions();
        waitForWorkers();
    }
    void expectFiltersMatchCriteria(size_t found)
    {
        applyWindow(true, QStringLiteral("1"), QString());
        // This row must state the same condition as the window: value 1 and the unit chosen there
        // by index 1.
        const QStringList bigger = criteriaNames({QStringLiteral("File size/is greater than/1/KB/")}, QString());
        // Without a lower bound, two empty lists would compare equal and the check would pass with
        // nothing matched.
        EXPECT_GE(bigger.size(), 3);
        EXPECT_EQ(shownNames(), bigger);
        EXPECT_EQ(HandleArray.size(), found) << "the filter scan's matches are listed once";

        // The size condition is switched off again, so notes.txt is no longer excluded by size and
        // only the name counts. The upper-case text must match both spellings, giving two names.
        applyWindow(false, QString(), QStringLiteral("HOLI"));
        const QStringList named = criteriaNames({}, QStringLiteral("HOLI"));
        EXPECT_EQ(named.size(), 2);
        EXPECT_EQ(shownNames(), named) << shownNames().join(u',').toStdString() << " / " << named.join(u',').toStdString();
        EXPECT_EQ(HandleArray.size(), found);
    }
};

} // namespace

TEST(FilterScan, EngineMatchesEqualTheCriteriaOnALiveAndASavedResult)
{
    if (!fatToolsPresent())
        GTEST_SKIP() << "FAT tools missing";
    QTemporaryDir dir;
    const QString image = makeImage(dir.path());
    ASSERT_FALSE(image.isEmpty());
    // The variable is set before the page and its application object are built, so it is in place
    // whenever they read it.
    setenv("SALVANE_DISK_IMAGES", image.toUtf8().constData(), 1);
    EnginePage p;
    p.disk->setCurrentNodeStringName(QStringLiteral("FILTVOL"));
    const int index = imageDeviceIndex(*p.app, QStringLiteral("filter.img"));
    ASSERT_GE(index, 0);
    ASSERT_EQ(p.app->startScanThread(index), 0);
    p.waitForWorkers();
    const size_t found = HandleArray.size();
    // The four deleted files are the minimum. The count itself is kept as the reference for the
    // later checks, as a filter scan must leave it unchanged.
    ASSERT_GE(found, 4u);
    EXPECT_EQ(p.shownNames().size(), int(found));
    p.expectFiltersMatchCriteria(found);

    // Saved, then reopened: the reopened result is filtered the same way.
    const QString saved = dir.path() + QStringLiteral("/filter.res");
    {
        CScanparam sink;
        ASSERT_EQ(p.app->GetScanOperate()->SaveScanResult(saved.toStdWString().c_str(), &sink), 0);
    }
    // The live result is emptied before loading. Entries left in HandleArray would add to the
    // loaded ones and break the comparison with the first count.
    p.page->removeAllPredicateRow();
    p.page->ReleaseAllUIMemory();
    HandleArray.clear();
    p.window->setBIsResume(true);
    p.page->showView(&p.parent);
    p.page->initActResumeView();
    ASSERT_EQ(p.app->startLoadScanResultThread(saved), 0);
    p.waitForWorkers();
    EXPECT_EQ(HandleArray.size(), found);
    p.expectFiltersMatchCriteria(found);
    unsetenv("SALVANE_DISK_IMAGES");
}
