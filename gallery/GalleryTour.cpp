#include "GalleryTour.h"

#include "GalleryFixtures.h"
#include "GalleryRun.h"

#include "app/SVAbout.h"
#include "app/SVAppController.h"
#include "app/SVApplication.h"
#include "backup/SVBackupRecoveryProgress.h"
#include "backup/SVBackupRecoverySheet.h"
#include "backup/SVIphoneDiskViewController.h"
#include "backup/SVIphoneScanViewController.h"
#include "disk/CScanparam.h"
#include "disk/SVDiskViewController.h"
#include "disk/SVScanViewController.h"
#include "ui/SVButton.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>


namespace {

bool findAndChoose(QAbstractItemView *view, const QString &text, const QModelIndex &parent)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            if (index.data().toString().contains(text, Qt::CaseInsensitive)) {
                view->selectionModel()->setCurrentIndex(model->index(row, 0, parent),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return true;
            }
        }
        if (findAndChoose(view, text, model->index(row, 0, parent)))
            return true;
    }
    return false;
}

// The first row of view whose text in any column contains text, searched through the tree,
// made the current, selected row. False when none.
bool chooseRow(QAbstractItemView *view, const QString &text)
{
    if (findAndChoose(view, text, {}))
        return true;
    std::fprintf(stderr, "gallery: no row shows %s\n", qPrintable(text));
    return false;
}

// Every row of a tree in display order, parents before their children.
QModelIndexList allRows(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    QModelIndexList rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows << index << allRows(model, index);
    }
    return rows;
}

// A row's title as a file name: its count in brackets left off.
QString fileName(QString text)
{
    text = text.section(u'(', 0, 0).simplified().toLower();
    for (QChar &c : text)
        if (!c.isLetterOrNumber())
            c = u'-';
    return text;
}

constexpr int kQuestionTimeoutMs = 10000;
// The about view's first panel far enough up for its title to show.
constexpr qreal kAboutTitleShown = -150;

// The scan result saved last in folder.
QString newestResult(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.res")}, QDir::Files, QDir::Time).value(0);
}

bool modalShown()
{
    return QApplication::activeModalWidget() != nullptr;
}

// A dialog of the program shows: a modal one, or a sheet shown without its own event loop.
bool dialogShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget *w) { return w->isVisible() && qobject_cast<const QDialog *>(w); });
}

// Serves the main thread until running holds (a scan's worker has published its sink), then
// pauses the scan; a scan that ends first is left alone.
void pauseOnceRunning(const std::function<bool()> &running, const std::function<void()> &pause)
{
    const QDeadlineTimer deadline(kQuestionTimeoutMs);
    while (!running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (running())
        pause();
}

// Every dialog of the program closed as by Escape or its close box.
void closeDialogs()
{
    answerModal({});
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QDialog *>(w))
            w->close();
}

bool isFileDialogShown()
{
    return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr;
}

} // namespace

GalleryTour::GalleryTour(GalleryRun &run, SVApplication &salvane, const GalleryFixtures &fixtures)
    : m_run(run), m_app(salvane.appController), m_main(salvane.mainWindowController), m_fixtures(fixtures)
{
}

void GalleryTour::addAll()
{
    addStartPage();
    addBackups();
    addWindows();
    addDiskModes();
}

SVIphoneDiskViewController *GalleryTour::backupList() const { return m_main.GetiPhoneDiskViewController(); }
SVIphoneScanViewController *GalleryTour::browser() const { return m_main.GetiPhoneScanViewController(); }
SVDiskViewController *GalleryTour::diskPage() const { return m_main.GetDiskViewController(); }
SVScanViewController *GalleryTour::resultsPage() const { return m_main.GetScanViewController(); }
bool GalleryTour::listReady() const { return backupList() && !backupList()->isFindingDevices(); }
bool GalleryTour::workersDone() const { return !m_app.hasRunningWorker(); }

void GalleryTour::step(const QString &name, std::function<void()> action, std::function<bool()> ready,
                       std::function<void()> after)
{
    m_run.add({name, std::move(action), std::move(ready), std::move(after)});
}

// A view that opens a window of its own (modal or not): taken once it shows, then closed.
void GalleryTour::window(const QString &name, std::function<void()> action)
{
    m_run.add({name, std::move(action), dialogShown, closeDialogs, kQuestionTimeoutMs});
}

// A view that opens a modal dialog: taken once it shows, then answered.
void GalleryTour::question(const QString &name, std::function<void()> action, const QString &answer)
{
    m_run.add({name, std::move(action), modalShown, [answer] { answerModal(answer); }, kQuestionTimeoutMs});
}

void GalleryTour::addStartPage()
{
    step(QStringLiteral("01-start-page-no-backups"), {}, [this] { return listReady(); });
    step(QStringLiteral("02-backup-list"),
         [this] {
             setenv("SALVANE_BACKUP_ROOTS", QFile::encodeName(m_fixtures.backupRoots()).constData(), 1);
             m_main.actIPhone();
         },
         [this] { return listReady() && backupList()->getDiskTableView()->model()->rowCount() > 0; });
    question(QStringLiteral("03-alert-encrypted-backup"),
             [this] {
                 if (chooseRow(backupList()->getDiskTableView(), QStringLiteral("ENC42")))
                     backupList()->actScan();
             },
             QStringLiteral("Close"));
}

void GalleryTour::addBackups()
{
    scanBackup(QStringLiteral("C39ABC123"), QStringLiteral("04-browser"));
    scanBackup(QStringLiteral("GALLERY0001"), QStringLiteral("05-browser-photos"));
}

// Scans the backup of this serial number from the list and takes the browser with each
// of its categories chosen, then goes back to the start page.
void GalleryTour::scanBackup(const QString &serial, const QString &prefix)
{
    // Paused as soon as it runs, like the disk scans, for the browser while scanning, paused
    // and with its Stop question (answered Cancel).
    step(prefix + QStringLiteral("-scanning"),
         [this, serial] {
             if (!chooseRow(backupList()->getDiskTableView(), serial))
                 return;
             backupList()->actScan();
             pauseOnceRunning([this] { return bool(m_app.getIphoneNotify()); }, [this] { browser()->pauseScan(); });
         },
         [this] { return browser() && browser()->view() && browser()->view()->isVisible(); });
    step(prefix + QStringLiteral("-paused"), {});
    question(prefix + QStringLiteral("-question-stop-scan"), [this] { browser()->stopScan(); }, QStringLiteral("Cancel"));
    step({}, [this] { browser()->pauseScan(); });
    step(prefix + QStringLiteral("-scanned"), {}, [this] { return workersDone() && browser()->bScanFinish(); });
    step({}, [this, prefix] { addCategories(prefix); });
    addBackupRecovery(prefix);
    question(prefix + QStringLiteral("-question-close-window"), [this] { m_main.window()->close(); }, QStringLiteral("Cancel"));
    question(prefix + QStringLiteral("-question-home"), [this] { browser()->actHome(); }, QStringLiteral("Back "));
    step({}, {}, [this] { return backupList()->view()->isVisible() && listReady(); });
}

// Queued while the tour runs: the categories exist only once the scan has ended.
void GalleryTour::addCategories(const QString &prefix)
{
    // The page has one outline, the category tree.
    QTreeView *tree = browser()->view()->findChild<QTreeView *>();
    const QModelIndexList rows = allRows(tree->model());
    for (const QModelIndex &row : rows) {
        const QPersistentModelIndex index(row);
        m_run.insertNext({prefix + u'-' + fileName(row.data().toString()),
                          [tree, index] {
                              tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                                 | QItemSelectionModel::Rows);
                          }});
    }
}

// The recovery of what the browser has checked: its save panel and progress sheet.
void GalleryTour::addBackupRecovery(const QString &prefix)
{
    const QString folder = m_fixtures.resultFolder();
    m_run.add({prefix + QStringLiteral("-recovery-panel"), [this] { browser()->actRecover(); }, isFileDialogShown,
               [folder] { answerFileDialog(folder); },
               kQuestionTimeoutMs});
    addRecoverySheet(prefix);
    // A short run closes its sheet at once: the sheet is also taken on its own, part way.
    auto sheet = std::make_shared<std::unique_ptr<SVBackupRecoverySheet>>();
    step(prefix + QStringLiteral("-recovery-sheet-part-way"),
         [this, sheet] {
             *sheet = std::make_unique<SVBackupRecoverySheet>(browser()->view()->window(), [] {});
             (*sheet)->showSheet();
             (*sheet)->showProgress(recoveryProgress(12, 40 << 20, 15 << 20));
         },
         [sheet] { return *sheet && (*sheet)->isVisible(); }, [sheet] { sheet->reset(); });
}

void GalleryTour::addWindows()
{
    step(QStringLiteral("06-preferences"), [this] { m_app.clickShowPreferenceWindow(); },
         [this] { return m_app.preferencesWindow->isVisible(); }, [this] { m_app.clickPreferenceCancel(); });
    // Its texts scroll in from below: taken once the title has come up.
    step(QStringLiteral("07-about"), [this] { m_app.clickAbout(); },
         [this] { return m_app.aboutWindow->isVisible() && m_app.aboutView->fieldOneFrame().y() > kAboutTitleShown; },
         [this] { m_app.aboutWindow->hide(); });
}

void GalleryTour::addDiskModes()
{
    diskMode(QStringLiteral("08-deleted"), [this] { m_main.actDel(); }, [this] { return diskPage()->theTableView; },
             QStringLiteral("GALFAT"), false);
    diskMode(QStringLiteral("09-raw"), [this] { m_main.actDeep(); }, [this] { return diskPage()->deepTableView; },
             QStringLiteral("raw.img"), true);
    addLostPartitions();
    addSavedResult();
}

// The disk page of a mode with a source chosen, its scan, and the results in each view; the
// page is left with its result saved, to be opened again in the saved-result mode.
void GalleryTour::diskMode(const QString &prefix, std::function<void()> enter,
                           std::function<QAbstractItemView *()> list, const QString &source, bool scanOptions)
{
    step(prefix + QStringLiteral("-disk-page"), std::move(enter), [this] { return diskPage() && diskPage()->view()->isVisible(); });
    step(prefix + QStringLiteral("-disk-page-chosen"), [list, source] { chooseRow(list(), source); });
    if (scanOptions)
        window(prefix + QStringLiteral("-scan-options"), [this] { diskPage()->actFilterOpt(); });
    addScan(prefix);
}

void GalleryTour::addScan(const QString &prefix)
{
    // A small image's scan ends soon: it is paused as soon as it runs, so that the page while
    // scanning, paused, and its Stop question (answered Cancel) can be taken; then it goes on.
    step(prefix + QStringLiteral("-results-scanning"),
         [this] {
             diskPage()->actScan();
             pauseOnceRunning([this] { return bool(m_app.GetScanParam()); }, [this] { resultsPage()->pauseScan(); });
         },
         [this] { return resultsPage() && resultsPage()->view()->isVisible(); });
    step(prefix + QStringLiteral("-results-paused"), {});
    question(prefix + QStringLiteral("-question-stop-scan"), [this] { resultsPage()->stopScan(); }, QStringLiteral("Cancel"));
    step({}, [this] { resultsPage()->pauseScan(); });
    step({}, {}, [this] { return workersDone() && m_app.bScanFinish(); });
    addResults(prefix, true);
}

void GalleryTour::addResults(const QString &prefix, bool unsaved)
{
    step(prefix + QStringLiteral("-results-list"), [this] { resultsPage()->changeToListView(); });
    step(prefix + QStringLiteral("-results-folder-chosen"),
         [this] {
             QTreeView *tree = resultsPage()->outlineView;
             const QModelIndexList rows = allRows(tree->model());
             if (rows.size() > 1)
                 tree->setCurrentIndex(rows[1]);
         });
    step(prefix + QStringLiteral("-results-file-chosen"),
         [this] {
             QTableView *table = resultsPage()->theTableView;
             if (table->model()->rowCount() > 0)
                 table->selectRow(0);
         });
    // As the view switch does: the mode, then the pages of the chosen folder.
    step(prefix + QStringLiteral("-results-thumbnails"), [this] { resultsPage()->changePreViewModel(0); });
    step(prefix + QStringLiteral("-results-cover-flow"), [this] { resultsPage()->changePreViewModel(2); });
    step({}, [this] { resultsPage()->changePreViewModel(1); });
    window(prefix + QStringLiteral("-results-filter-window"), [this] { resultsPage()->actFilterOptions(); });
    addDiskRecovery(prefix);
    if (unsaved) {
        question(prefix + QStringLiteral("-question-save-result"), [this] { resultsPage()->actHome(); }, QStringLiteral("Save"));
        const QString folder = m_fixtures.resultFolder();
        m_run.add({prefix + QStringLiteral("-save-panel"), {}, isFileDialogShown, [folder] { answerFileDialog(folder); },
                   kQuestionTimeoutMs});
    } else {
        step({}, [this] { resultsPage()->actHome(); });
    }
    step({}, {}, [this] { return workersDone() && m_main.btnDel->isVisible(); });
}

// The first file of the chosen folder recovered: its save panel and progress sheet.
void GalleryTour::addDiskRecovery(const QString &prefix)
{
    step({}, [this] {
        QTableView *table = resultsPage()->theTableView;
        if (table->model()->rowCount() > 0)
            table->selectRow(0);
    });
    const QString folder = m_fixtures.resultFolder();
    m_run.add({prefix + QStringLiteral("-recovery-panel"), [this] { resultsPage()->RecoverSelctedItems(); },
               isFileDialogShown, [folder] { answerFileDialog(folder); },
               kQuestionTimeoutMs});
    addRecoverySheet(prefix);
}

// A recovery's progress sheet: whatever dialog the run shows first, taken at once.
void GalleryTour::addRecoverySheet(const QString &prefix)
{
    m_run.add({prefix + QStringLiteral("-recovery-sheet"), {}, dialogShown, [] {},
               kQuestionTimeoutMs, 1});
    question(prefix + QStringLiteral("-recovery-ended"), {}, QStringLiteral("Ok"));
    step({}, {}, [this] { return workersDone() && !dialogShown(); });
}

void GalleryTour::addLostPartitions()
{
    step(QStringLiteral("10-lost-partition-disk-page"), [this] { m_main.actLostPart(); },
         [this] { return diskPage()->view()->isVisible(); });
    step(QStringLiteral("10-lost-partition-drive-chosen"),
         [this] { chooseRow(diskPage()->diskTableView, QStringLiteral("lost.img")); });
    // The search of a small image ends soon: it is held while its sheet is taken.
    step(QStringLiteral("10-lost-partition-search-sheet"),
         [this] {
             diskPage()->actScan();
             pauseOnceRunning([this] { return bool(m_app.GetScanParam()); },
                              [this] { m_app.GetScanParam()->SetPauseScanFlag(1); });
         },
         [this] { return diskPage()->m_progressWindow && diskPage()->m_progressWindow->isVisible(); },
         [this] {
             if (const std::shared_ptr<CScanparam> sink = m_app.GetScanParam())
                 sink->SetPauseScanFlag(0);
         });
    step(QStringLiteral("10-lost-partition-found"), {},
         [this] { return workersDone() && !(diskPage()->m_progressWindow && diskPage()->m_progressWindow->isVisible()); });
    step(QStringLiteral("10-lost-partition-chosen"),
         [this] {
             QTableView *table = diskPage()->lostPartitionTableView;
             if (table->model()->rowCount() > 0)
                 table->selectRow(0);
         });
    addScan(QStringLiteral("10-lost-partition"));
}

void GalleryTour::addSavedResult()
{
    const QString folder = m_fixtures.resultFolder();
    m_run.add({QStringLiteral("11-saved-result-open-panel"), [this] { m_main.actResume(); }, isFileDialogShown,
               [folder] { answerFileDialog(folder, newestResult(folder)); }, kQuestionTimeoutMs});
    step({}, {}, [this] { return resultsPage()->view()->isVisible() && workersDone() && m_app.bScanFinish(); });
    addResults(QStringLiteral("11-saved-result"), false);
}
