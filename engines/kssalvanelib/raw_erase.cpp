/*
 * Picks one of two erase routes: a file without extents goes by its inode, any other by a copy of
 * its runs.
 */
#include "raw_erase.h"

#include "erase_file.h"

int eraseFoundFile(const ScanSource& source, const FoundFileData& file)
{
    if (file.extents.empty())
        return eraseDeletedFile(source.sourcePath, source.offsetBytes, file.inode);
    std::vector<EraseExtent> runs;
    for (const FileExtent& e : file.extents)
        runs.push_back({e.offset, e.length});
    return eraseExtents(source.sourcePath, source.offsetBytes, runs);
}
