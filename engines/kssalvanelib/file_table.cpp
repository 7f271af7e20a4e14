#include "file_table.h"

FoundFile* FileTable::add(FoundFileData data)
{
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

int FileTable::directoryKey(const std::wstring& folderPath)
{
    std::lock_guard lock(mutex_);
    auto [it, inserted] = directoryKeys_.emplace(folderPath, static_cast<int>(directoryKeys_.size()) + 1);
    return it->second;
}
