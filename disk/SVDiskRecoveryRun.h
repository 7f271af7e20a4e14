#pragma once

#include "disk/SVRecoveryNames.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class IFileInfo;
class IScanOperator;
class SVScanInfoListNode;
class SVScanInfoTreeNode;

// One file a run writes, taken from the results tree on the main thread: the folder names
// from the top-level folder down, the entry's name, its engine record and size.
struct SVRecoveryItem
{
    QStringList folders;
    QString name;
    IFileInfo *file = nullptr;
    uint64_t size = 0;
};

// The checked entries in and below the top-level folders, in walk order: a folder that is
// unchecked is skipped with everything below it.
std::vector<SVRecoveryItem> checkedItems(const std::vector<const SVScanInfoTreeNode *> &topFolders);
SVRecoveryItem itemOf(const SVScanInfoListNode &entry);

// What the main thread and the worker share: the pause of the Stop question, the stop answer
// and the bytes written. Outlives the worker.
class SVDiskRecoveryControl
{
public:
    // The Stop question opens: the worker halts at its next wait point.
    void pause();
    // The question is answered: the worker goes on (and stops at its next check when stop).
    void resume(bool stop);
    // Worker: waits while paused.
    void waitPoint();
    // Ends the tree walk before its next file (the page's bStopRecoverFlag).
    void setStopRecoverFlag(bool stop) { bStopRecoverFlag = stop; }

    bool stopRequested() const { return stopWriteData.load() || bStopRecoverFlag.load(); }
    bool paused() const { return StopSaveOut.load(); }
    // Worker is halted at a wait point (tests and the sheet can tell a pause has taken hold).
    bool halted() const { return halted_.load(); }
    uint64_t written() const { return saveDataNumber.load(); }
    void addWritten(uint64_t bytes) { saveDataNumber += bytes; }

private:
    std::mutex mutex;
    std::condition_variable condition;
    std::atomic<bool> StopSaveOut{false};
    std::atomic<bool> stopWriteData{false};
    std::atomic<bool> bStopRecoverFlag{false};
    std::atomic<bool> halted_{false};
    // Starts at 1, so the first percentage and remaining time need no zero guard.
    std::atomic<uint64_t> saveDataNumber{1};
};

struct SVRecoveryFailure
{
    QString path;      // relative to the destination folder
    QString reason;
};

struct SVDiskRecoveryResult
{
    enum End { Finished, Stopped, DestinationLost, DestinationFailed };
    End end = Finished;
    int errorNumber = 0;                 // the errno that ended the run
    int recovered = 0;                   // files written completely
    std::vector<SVRecoveryFailure> failures;
};

// The worker's part of a recovery: re-creates each item's folders under the destination folder
// (relative to its descriptor, never following links), writes the file under a name no
// existing file holds, copying files that still exist by their path and reading deleted ones
// through the engine in chunks. Touches no widget or model.
class SVDiskRecoveryRun
{
public:
    static constexpr uint32_t kChunkSize = 524288;

    SVDiskRecoveryRun(IScanOperator *scanOperator, SVDiskRecoveryControl &control);

    SVDiskRecoveryResult run(const QString &destinationFolder, const std::vector<SVRecoveryItem> &items);

private:
    enum Outcome { Done, Failed, Fatal, StoppedHere };
    Outcome recoverOne(const SVRecoveryItem &item);
    // The item's folder, made level by level below the destination; kept open for the next item.
    int openFolders(const QStringList &folders, int *error);
    void closeFolder();
    bool destinationStillThere() const;
    // Renames an incomplete file to "<name>.partial"; answers the name it now has.
    QByteArray keepAsPartial(int folderFd, const QByteArray &name);
    void fail(const QString &path, const QString &reason);
    Outcome fatal(const QString &path, int error);

    IScanOperator *scanOperator_;
    SVDiskRecoveryControl &control_;
    SVDiskRecoveryResult result_;
    QString destination_;
    int destinationFd_ = -1;
    int folderFd_ = -1;
    QStringList folderNames_;
    QString folderText_;
    SVRecoveryNames::Owner owner_;
    std::vector<char> buffer_;
};

// The progress texts of a run: percent of the bar's maximum, remaining seconds.
struct SVRecoveryProgress
{
    int percent = 0;
    uint64_t remainingSeconds = 0;
};
SVRecoveryProgress recoveryProgress(uint64_t written, uint64_t total, float elapsedSeconds, int barMaximum, bool final);
