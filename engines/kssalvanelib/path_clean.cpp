/*
 * Makes names and folder paths fit to be joined under another folder by overwriting characters
 * rather than removing them, so a component keeps its length.
 */
#include "path_clean.h"

#include <algorithm>

std::wstring cleanComponent(std::wstring component)
{
    for (wchar_t& c : component)
        if (c == L'/' || c < 0x20 || c == 0x7f)
            c = L'_';
    // Dots alone, however many, all become "_"; a name like "..a" keeps its dots.
    if (!component.empty() && std::all_of(component.begin(), component.end(), [](wchar_t c) { return c == L'.'; }))
        std::fill(component.begin(), component.end(), L'_');
    return component;
}

std::wstring cleanFolderPath(const std::wstring& folder)
{
    std::wstring out;
    size_t start = 0;
    while (start <= folder.size()) {
        const size_t end = std::min(folder.find(L'/', start), folder.size());
        if (end > start)
            out += L"/" + cleanComponent(folder.substr(start, end - start));
        start = end + 1;
    }
    return out;
}
