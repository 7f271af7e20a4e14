#pragma once

// The found files of one scan. The application only hands it on; it calls no operation.
class IFileManager {
protected:
    ~IFileManager() = default;
};
