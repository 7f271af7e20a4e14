#pragma once

#include "found_file.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

// A result filter text: "|FS:a~b" sizes (strictly between), "|CD:" / "|MD:" first and last
// day (YYYY-MM-DD~YYYY-MM-DD, both included, local time), "|FT:.A.B." suffixes and
// "|FN:text|" a part of the name, both without regard to case.
class ScanFilter {
public:
    static std::optional<ScanFilter> parse(std::wstring_view text);
    bool matches(const FoundFileData& file) const;

private:
    std::optional<std::pair<int64_t, int64_t>> sizeRange_;
    bool dateIsModified_ = false;
    std::optional<std::pair<int, int>> dayRange_;   // yyyymmdd
    std::set<std::wstring> suffixes_;               // case-folded, without the dot
    std::wstring namePart_;                         // case-folded
};
