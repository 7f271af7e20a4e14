#pragma once

#include <string>

// Names and folder paths come from the scanned medium, and callers join them under a folder
// of their own: every component the engine reports is one plain name, never one that climbs.

// "/" and control characters become "_"; "", "." and ".." become as many "_" (at least one).
std::wstring cleanPathComponent(std::wstring name);

// "/" followed by each non-empty component of path, cleaned, joined by "/"; "" stays "".
std::wstring cleanFolderPath(const std::wstring& path);
