/*
 * Rewrites a name in place, and a folder path piece by piece through the same name rule.
 */
#include "path_component.h"

#include <algorithm>
#include <cstdint>

std::wstring cleanPathComponent(std::wstring name)
{
    for (wchar_t& c : name)
        if (c == L'/' || static_cast<uint32_t>(c) < 0x20 || c == 0x7F)
            c = L'_';
    // Only these exact names are replaced: "..." stays as it is.
    if (name.empty() || name == L"." || name == L"..")
        name.assign(std::max<size_t>(name.size(), 1), L'_');
    return name;
}

std::wstring cleanFolderPath(const std::wstring& path)
{
    std::wstring clean;
    size_t start = 0;
    while (start < path.size()) {
        // After the last slash find gives npos, which min turns into the path's end.
        const size_t end = std::min(path.find(L'/', start), path.size());
        if (end > start)
            clean += L"/" + cleanPathComponent(path.substr(start, end - start));
        start = end + 1;
    }
    return clean;
}
