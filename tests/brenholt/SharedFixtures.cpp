/*
 * Creates the fixtures and scans each backup on first use, behind function-local statics. The
 * std::map keeps references from recordsOf valid while later serials are added; an unlisted serial
 * is cached as an empty list.
 */
#include "SharedFixtures.h"

#include <map>

const BackupFixtures &fixtures()
{
    static const BackupFixtures generated;
    return generated;
}

std::vector<IiPhoneDevice *> allBackups() { return enumerateBackups(fixtures().root()); }

const std::vector<IfileInfo *> &recordsOf(const QString &serial)
{
    static std::map<QString, std::vector<IfileInfo *>> scanned;
    auto it = scanned.find(serial);
    if (it == scanned.end()) {
        IiPhoneDevice *device = deviceBySerial(allBackups(), serial);
        it = scanned.emplace(serial, device ? scanBackup(device) : std::vector<IfileInfo *>()).first;
    }
    return it->second;
}
