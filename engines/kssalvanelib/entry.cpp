#include "recovery_management.h"

#include "common/inc/engineresult.h"

extern "C" __attribute__((visibility("default"))) int InitKsSalvaneLib(IRecoveryManagement** out)
try {
    if (!out)
        return EngineFailed;
    static RecoveryManagement management;
    *out = &management;
    return EngineOk;
} catch (...) {
    return EngineFailed;
}
