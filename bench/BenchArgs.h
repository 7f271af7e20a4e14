#pragma once

#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// What the benchmark programs share: the optional divisor of their sizes (for a quick run)
// and the process's peak resident memory.
namespace benchargs {

inline long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline int divisorOf(int argc, char **argv)
{
    int divisor = 1;
    if (argc > 1) {
        const char *end = argv[1] + std::strlen(argv[1]);
        if (std::from_chars(argv[1], end, divisor).ptr != end || divisor < 1) {
            std::fprintf(stderr, "usage: %s [divisor of the sizes, at least 1]\n", argv[0]);
            std::exit(2);
        }
    }
    return divisor;
}

} // namespace benchargs
