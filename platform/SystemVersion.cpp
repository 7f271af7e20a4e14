#include "SystemVersion.h"

SystemVersion currentSystemVersion()
{
    return SystemVersion{};
}

int currentSystemVersionPacked()
{
    const SystemVersion v = currentSystemVersion();
    // 0xMMmb: major as two decimal digits in hex, then minor and bug-fix nibbles (10.8.0 -> 0x1080).
    return ((v.major / 10) << 12) | ((v.major % 10) << 8) | (v.minor << 4) | v.bugFix;
}
