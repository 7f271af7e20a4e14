// One set of generated backups for the whole test program, and the records of each backup
// scanned once.
#pragma once

#include <vector>

#include "Fixtures.h"
#include "LibraryClient.h"

const BackupFixtures &fixtures();
std::vector<IiPhoneDevice *> allBackups();
// The records of the backup with this serial number, scanned on first use.
const std::vector<IfileInfo *> &recordsOf(const QString &serial);
