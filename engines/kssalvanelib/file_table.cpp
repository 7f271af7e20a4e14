/*
 * Collects found files and hands out plain pointers to them, while the table keeps ownership. A
 * restart only moves the files to a second list, so pointers given out earlier stay valid. One
 * mutex guards both lists and the folder map.
 */
#include "file_table.h"

#include "path_component.h"

FoundFile* FileTable::add(FoundFileData data)
{
    // The name has to be cleaned before the file is built, because FoundFile keeps its data const.
    data.name = cleanPathComponent(std::move(data.name));
    auto file = std::make_unique<FoundFile>(std::move(data), reader_);
    FoundFile* raw = file.get();
    std::lock_guard lock(mutex_);
    current_.push_back(std::move(file));
    return raw;
}

void FileTable::restart()
{
    std::lock_guard lock(mutex_);
    for (auto& file : current_)
        replaced_.push_back(std::move(file));
    current_.clear();
}

std::vector<FoundFile*> FileTable::files() const
{
    std::lock_guard lock(mutex_);
    std::vector<FoundFile*> out;
    out.reserve(current_.size());
    for (const auto& file : current_)
        out.push_back(file.get());
    return out;
}

FileTable::Folder FileTable::folder(const std::wstring& folderPath)
{
    const std::wstring clean = cleanFolderPath(folderPath);
    std::lock_guard lock(mutex_);
    auto it = folders_.find(clean);
    // Folders are never removed, not even by restart, so size + 1 is a fresh number: the first
    // folder gets 1, the next 2.
    if (it == folders_.end())
        it = folders_.emplace(clean, Folder{static_cast<int>(folders_.size()) + 1, std::make_shared<const std::wstring>(clean)}).first;
    return it->second;
}
