#pragma once

// Callback interface the disk engine calls while it scans, searches or saves.
// The application implements it; the engine never owns or deletes a sink.

// Callback codes of OnStateChange.
enum Notify : int {
    NotifyProgress = 4,       // a = percent done
    NotifyFoundFile = 5,      // p = IFileInfo* of a file found in a file system
    NotifyFoundRawFile = 6,   // p = IFileInfo* of a file found by its content
    NotifyScanSector = 8,     // a = current sector, b = total sectors
    NotifyFoundPartition = 9, // p = IDevice* of a found lost partition
    NotifyHomePath = 11,      // p = buffer of at least 512 bytes for the home path
};

class INotifySink {
public:
    // slot 0: 0 = go on, -1 = stop the run.
    virtual int OnStateChange(Notify n, unsigned long long a, unsigned long long b, void* p) = 0;

protected:
    // Not virtual: the owner deletes its sink through its own type.
    ~INotifySink() = default;
};
