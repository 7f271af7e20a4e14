#pragma once

// Results of the disk engine's operations that return int (0 = success everywhere).
enum EngineResult : int {
    EngineOk = 0,
    EngineFailed = -1,          // any other failure
    EngineNoPermission = -2,    // the device or file cannot be opened for reading
    EngineNoFileSystem = -3,    // no readable file system on the device
    EngineNotSupported = -4,    // the operation is not available in this engine build
    EngineBadResultFile = -5,   // not a scan result file of this engine, or damaged
    EngineStopped = -6,         // the sink answered -1
    EngineSourceChanged = -7,   // a saved result's device is not listed now, or is another volume
};
