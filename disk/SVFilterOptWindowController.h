#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class SVFileInfoController;

// The scan-options window of a raw scan: file types and sector range.
class SVFilterOptWindowController : public QObject
{
    Q_OBJECT
public:
    SVFilterOptWindowController();
    ~SVFilterOptWindowController() override;

    // YES only while the window's start command runs the disk page's scan command.
    bool scanParamFlag = false;
    int64_t startScanSector = 0;
    int64_t endScanSector = 0;

    SVFileInfoController *GetFileInfoController() const { return fileInfoController.get(); }

    // Opening from the disk page: show, take the partition's sector count, run modally.
    void showWindow();
    void setPartitionLength(uint64_t sectors) { partitionLength = sectors; }
    void showView();
    uint64_t partitionLength = 0;

protected:
    std::shared_ptr<SVFileInfoController> fileInfoController;
};
