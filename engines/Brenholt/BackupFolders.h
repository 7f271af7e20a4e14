// Where backups are looked for: every folder named in SALVANE_BACKUP_ROOTS (colon-separated),
// else ~/Library/Application Support/MobileSync/Backup and $XDG_DATA_HOME/MobileSync/Backup
// ($XDG_DATA_HOME defaulting to ~/.local/share). A backup is a sub-folder of a root holding
// Info.plist or Manifest.plist.
#pragma once

#include <string>
#include <vector>

namespace brenholt {

std::vector<std::string> backupRoots();
// Backup folders under the roots, each once, sorted by path.
std::vector<std::string> findBackups(const std::vector<std::string> &roots);

}  // namespace brenholt
