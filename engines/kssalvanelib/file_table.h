#pragma once

#include "common/inc/ifilemanager.h"
#include "file_reader.h"
#include "found_file.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// The found files of one scan, with the reader that serves their contents. Files stay
// allocated for the table's whole life, also after a new run replaced them.
class FileTable final : public IFileManager {
public:
    explicit FileTable(const ScanSource& source) : reader_(source) {}

    FoundFile* add(FoundFileData data);
    // Starts a new run: the files found so far leave the list.
    void restart();
    std::vector<FoundFile*> files() const;
    // A folder's number, unique across the table, and its path text shared by its files; the
    // path is kept cleaned, as every found file's name is.
    struct Folder {
        int key;
        std::shared_ptr<const std::wstring> path;
    };
    Folder folder(const std::wstring& folderPath);

private:
    FileReader reader_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<FoundFile>> current_;
    std::vector<std::unique_ptr<FoundFile>> replaced_;
    std::unordered_map<std::wstring, Folder> folders_;
};
