#pragma once

// The program reports a fixed system version whose minor number is 8, so that code which
// branches on the minor version takes its modern branch.
struct SystemVersion
{
    int major = 10;
    int minor = 8;
    int bugFix = 0;
};
SystemVersion currentSystemVersion();
int currentSystemVersionPacked();                // 0x1080
