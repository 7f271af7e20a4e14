#pragma once

#include <string>

// One path component as the engine reports it: never a separator, never a climb ("." or
// ".."), no control characters. Each offending character becomes "_".
std::wstring cleanComponent(std::wstring component);

// A folder path "/a/b" rebuilt from its cleaned components; empty components are dropped.
std::wstring cleanFolderPath(const std::wstring& folder);
