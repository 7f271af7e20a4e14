/*
 * Finds backup folders on disk in two steps: backupRoots decides where to look from the
 * environment, and findBackups scans the direct sub-folders of those roots. File system errors are
 * taken as error codes, so a missing or unreadable root adds nothing and the scan goes on with the
 * next.
 */
#include "BackupFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brenholt {

namespace fs = std::filesystem;

std::vector<std::string> backupRoots()
{
    std::vector<std::string> roots;
    // A non-empty variable replaces the default roots entirely; they are not added to it.
    if (const char *list = std::getenv("SALVANE_BACKUP_ROOTS"); list && *list) {
        std::string all(list);
        size_t start = 0;
        while (start <= all.size()) {
            // A missing colon gives npos, which is cut to the text's length so that the last piece
            // is taken too. "/a::/b" yields "/a" and "/b", the empty piece being skipped.
            const size_t colon = std::min(all.find(':', start), all.size());
            if (colon > start)
                roots.push_back(all.substr(start, colon - start));
            start = colon + 1;
        }
        return roots;
    }
    const char *home = std::getenv("HOME");
    const std::string homeDir = home ? home : "";
    if (!homeDir.empty())
        roots.push_back(homeDir + "/Library/Application Support/MobileSync/Backup");
    const char *xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        roots.push_back(std::string(xdg) + "/MobileSync/Backup");
    else if (!homeDir.empty())
        roots.push_back(homeDir + "/.local/share/MobileSync/Backup");
    return roots;
}

std::vector<std::string> findBackups(const std::vector<std::string> &roots)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const std::string &root : roots) {
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path dir = it->path();
            if (!it->is_directory(ec))
                continue;
            if (fs::is_regular_file(dir / "Info.plist", ec) || fs::is_regular_file(dir / "Manifest.plist", ec)) {
                // Resolves symbolic links and dots, so a backup reached through two roots gives
                // the same string and can be recognised as a duplicate.
                const std::string canonical = fs::weakly_canonical(dir, ec).string();
                if (!ec)
                    found.push_back(canonical);
            }
        }
        ec.clear();
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace brenholt
