#pragma once

#include <QString>

#include <functional>

class GalleryFixtures;
class QAbstractItemView;
class GalleryRun;
class SVAppController;
class SVApplication;
class SVDiskViewController;
class SVIphoneDiskViewController;
class SVIphoneScanViewController;
class SVMainWindowController;
class SVScanViewController;

// Every page and mode of both halves, in the order a person would meet them. Lives as long as
// the run: its steps call back into it.
class GalleryTour
{
public:
    GalleryTour(GalleryRun &run, SVApplication &salvane, const GalleryFixtures &fixtures);
    void addAll();

private:
    SVIphoneDiskViewController *backupList() const;
    SVIphoneScanViewController *browser() const;
    SVDiskViewController *diskPage() const;
    SVScanViewController *resultsPage() const;
    bool listReady() const;
    bool workersDone() const;

    void step(const QString &name, std::function<void()> action, std::function<bool()> ready = [] { return true; },
              std::function<void()> after = [] {});
    void window(const QString &name, std::function<void()> action);
    void question(const QString &name, std::function<void()> action, const QString &answer);

    void addStartPage();
    void addBackups();
    void scanBackup(const QString &serial, const QString &prefix);
    void addCategories(const QString &prefix);
    void addWindows();
    void addDiskModes();
    // scanOptions: the mode has a scan-options window to take.
    void diskMode(const QString &prefix, std::function<void()> enter, std::function<QAbstractItemView *()> list,
                  const QString &source, bool scanOptions);
    void addScan(const QString &prefix);
    // The results in each view, a recovery, and Home: with the result saved first when unsaved.
    void addResults(const QString &prefix, bool unsaved);
    void addDiskRecovery(const QString &prefix);
    void addBackupRecovery(const QString &prefix);
    void addRecoverySheet(const QString &prefix);
    void addLostPartitions();
    void addSavedResult();

    GalleryRun &m_run;
    SVAppController &m_app;
    SVMainWindowController &m_main;
    const GalleryFixtures &m_fixtures;
};
