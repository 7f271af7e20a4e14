#pragma once

// Everything the application needs to drive the disk engine library. No operation lets an
// exception out: a failure inside answers EngineFailed.
#include "common/inc/diskrecords.h"
#include "common/inc/engineresult.h"
#include "common/inc/idevice.h"
#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/ifilemanager.h"
#include "common/inc/inotifysink.h"
#include "common/inc/irecoverymanagement.h"
#include "common/inc/iscanoperator.h"
#include "common/inc/iscanparam.h"

// Entry point exported as "InitKsSalvaneLib": fills *out, 0 = success.
extern "C" {
typedef int (*InitKsSalvaneLibFunc)(IRecoveryManagement** out);
}
constexpr const char kInitKsSalvaneLibSymbol[] = "InitKsSalvaneLib";
